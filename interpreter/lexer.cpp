#include "interpreter/lexer.h"

#include <array>

#include "interpreter/errors.h"
#include "interpreter/run_state.h"

namespace interp {
namespace {

static_assert(std::size(KeywordTable) == 31);
static_assert(std::size(OperatorTable) == 13);

constexpr bool LongestKeywordIsRight() {
  std::size_t longest = 0;
  for (const KeywordEntry& entry : KeywordTable)
    longest = entry.word.size() > longest ? entry.word.size() : longest;
  return longest == LongestKeyword;
}
static_assert(LongestKeywordIsRight());

constexpr bool KeywordCodesAreConsecutive() {
  for (std::size_t k = 0; k < std::size(KeywordTable); ++k)
    if (static_cast<std::size_t>(KeywordTable[k].kind) != 20 + k) return false;
  return true;
}
static_assert(KeywordCodesAreConsecutive(), "KeywordTable is indexed by kind code");

constexpr std::array<char, 256> UpperCaseTable = [] {
  std::array<char, 256> table{};
  for (unsigned c = 0; c < 256; ++c) {
    unsigned upper = c;
    if (c >= 160 && c <= 175) upper = c - 32;       // а-п
    else if (c >= 224 && c <= 239) upper = c - 80;  // р-я
    else if (c >= 'a' && c <= 'z') upper = c - 32;
    table[c] = static_cast<char>(upper);
  }
  return table;
}();

constexpr char UpperCaseChar(char c) { return UpperCaseTable[static_cast<unsigned char>(c)]; }

// Byte-wise equality of two short texts of the same length.
constexpr bool SameBytes(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Appends tokens to a TokenLine, refusing the one past its capacity.
class TokenSink {
 public:
  TokenSink(RunState& run, TokenLine& tokens) : run_(run), tokens_(tokens) { tokens_.Clear(); }

  // False when the line is full; the caller stops tokenising.
  bool Append(TokenKind kind, std::string_view text) {
    if (tokens_.Full()) {
      run_.ReportError(errTooManyTokens);
      return false;
    }
    tokens_.Append(Token{kind, text.substr(0, MaxTokenLength)});
    return true;
  }

  void UnknownCharacter(std::string_view character) {
    run_.ReportError(errUnknownCharacter, character);
  }

 private:
  RunState& run_;
  TokenLine& tokens_;
};

// Records where each token stands in its line, for as many tokens as come.
class SpanSink {
 public:
  SpanSink(std::string_view line, const TokenSpanFunction& found) : line_(line), found_(found) {}

  bool Append(TokenKind kind, std::string_view text) {
    std::size_t start = static_cast<std::size_t>(text.data() - line_.data());
    std::size_t end = start + text.size();
    if (kind == TokenKind::StringLiteral) {  // the quotes belong to the literal
      --start;
      if (end < line_.size()) ++end;
    }
    found_(TokenSpan{kind, start, end - start});
    return true;
  }

  void UnknownCharacter(std::string_view) {}

 private:
  std::string_view line_;
  const TokenSpanFunction& found_;
};

// The lexer proper: splits `line` into tokens and hands each to `sink`, and each
// character that begins no token to sink.UnknownCharacter; stops when the sink
// refuses a token.
template <class Sink>
void ScanLine(std::string_view line, Sink& sink) {
  const std::size_t n = line.size();
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(line[k]); };
  // The character after position k, when it lies within the line.
  const auto followedBy = [&](std::size_t k, char c) { return k + 1 < n && line[k + 1] == c; };

  std::size_t i = 0;
  while (i < n) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    const unsigned char c = at(i);
    const std::size_t start = i;
    bool appended = true;
    if (IdentifierStart.Contains(c)) {
      while (i < n && IdentifierChars.Contains(at(i))) ++i;
      const std::string_view word = line.substr(start, i - start);
      appended = sink.Append(LookupKeyword(word), word);
    } else if (NumberStart.Contains(c)) {
      CharSet accepted = InitialNumberChars;
      while (i < n && accepted.Contains(at(i))) {
        const char d = line[i];
        if (d == '.') accepted = accepted.Without('.');
        else if (d == 'E' || d == 'e') accepted = NumberCharsAfterExponent;
        else if (d == '+' || d == '-') accepted = NumberCharsAfterSign;
        ++i;
      }
      appended = sink.Append(TokenKind::Number, line.substr(start, i - start));
    } else if (c == '"') {
      const std::size_t first = ++i;
      while (i < n && line[i] != '"') ++i;
      appended = sink.Append(TokenKind::StringLiteral, line.substr(first, i - first));
      if (i < n) ++i;  // the closing quote
    } else {
      TokenKind kind = TokenKind::None;
      std::size_t length = 1;
      switch (c) {
        case '*':
          kind = TokenKind::ArithmeticOp;
          if (followedBy(i, '*')) length = 2;
          break;
        case '+': case '-': case '/':
          kind = TokenKind::ArithmeticOp;
          break;
        case '<':
          kind = TokenKind::RelationalOp;
          if (followedBy(i, '=') || followedBy(i, '>')) length = 2;
          break;
        case '>':
          kind = TokenKind::RelationalOp;
          if (followedBy(i, '=')) length = 2;
          break;
        case '=': kind = TokenKind::RelationalOp; break;
        case ':':
          kind = TokenKind::Colon;
          if (followedBy(i, '=')) {
            kind = TokenKind::Assign;
            length = 2;
          }
          break;
        case '(': kind = TokenKind::LeftParen; break;
        case ')': kind = TokenKind::RightParen; break;
        case '[': kind = TokenKind::LeftBracket; break;
        case ']': kind = TokenKind::RightBracket; break;
        case ',': kind = TokenKind::Comma; break;
        default: break;
      }
      i += length;
      if (kind == TokenKind::None) sink.UnknownCharacter(line.substr(start, 1));
      else appended = sink.Append(kind, line.substr(start, length));
    }
    if (!appended) return;
  }
}

}  // namespace

FixedText<NameLength> UpperCase(std::string_view text) {
  char upper[NameLength];
  const std::size_t n = text.size() < NameLength ? text.size() : NameLength;
  for (std::size_t i = 0; i < n; ++i) upper[i] = UpperCaseChar(text[i]);
  return FixedText<NameLength>({upper, n});
}

TokenKind LookupKeyword(std::string_view word) {
  if (word.empty() || word.size() > LongestKeyword) return TokenKind::Identifier;
  char upper[LongestKeyword];
  for (std::size_t i = 0; i < word.size(); ++i) upper[i] = UpperCaseChar(word[i]);
  const std::string_view text(upper, word.size());
  for (const KeywordEntry& entry : KeywordTable)
    if (entry.word.size() == text.size() && entry.word[0] == text[0] && SameBytes(entry.word, text))
      return entry.kind;
  return TokenKind::Identifier;
}

OperatorCode LookupOperator(std::string_view text) {
  const FixedText<NameLength> upper = UpperCase(text.substr(0, 3));
  for (std::size_t k = 0; k < std::size(OperatorTable); ++k)
    if (OperatorTable[k] == upper.View()) return static_cast<OperatorCode>(k + 1);
  return OperatorCode::None;
}

void Tokenize(RunState& run, std::string_view line, TokenLine& tokens) {
  TokenSink sink(run, tokens);
  ScanLine(line, sink);
}

void ScanTokenSpans(std::string_view line, const TokenSpanFunction& found) {
  SpanSink sink(line, found);
  ScanLine(line, sink);
}

}  // namespace interp
