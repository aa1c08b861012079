#include "interpreter/lexer.h"

#include "interpreter/errors.h"
#include "interpreter/run_state.h"

namespace interp {
namespace {

static_assert(std::size(KeywordTable) == 31);
static_assert(std::size(OperatorTable) == 13);

constexpr bool KeywordCodesAreConsecutive() {
  for (std::size_t k = 0; k < std::size(KeywordTable); ++k)
    if (static_cast<std::size_t>(KeywordTable[k].kind) != 20 + k) return false;
  return true;
}
static_assert(KeywordCodesAreConsecutive(), "KeywordTable is indexed by kind code");

constexpr unsigned char UpperCaseChar(unsigned char c) {
  if (c >= 160 && c <= 175) return static_cast<unsigned char>(c - 32);  // а-п
  if (c >= 224 && c <= 239) return static_cast<unsigned char>(c - 80);  // р-я
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  return c;
}

// Appends tokens to a TokenLine, refusing the one past its capacity.
class TokenSink {
 public:
  TokenSink(RunState& run, TokenLine& tokens) : run_(run), tokens_(tokens) { tokens_.count = 0; }

  // False when the line is full; the caller stops tokenising.
  bool Append(TokenKind kind, std::string_view text) {
    if (tokens_.count == MaxTokens) {
      run_.ReportError(errTooManyTokens);
      return false;
    }
    tokens_.tokens[tokens_.count++] = Token{kind, text.substr(0, MaxTokenLength)};
    return true;
  }

 private:
  RunState& run_;
  TokenLine& tokens_;
};

}  // namespace

FixedText<NameLength> UpperCase(std::string_view text) {
  FixedText<NameLength> upper;
  const std::size_t n = text.size() < NameLength ? text.size() : NameLength;
  for (std::size_t i = 0; i < n; ++i)
    upper.Append(static_cast<char>(UpperCaseChar(static_cast<unsigned char>(text[i]))));
  return upper;
}

TokenKind LookupKeyword(std::string_view word) {
  const FixedText<NameLength> upper = UpperCase(word);
  for (const KeywordEntry& entry : KeywordTable)
    if (entry.word == upper.View()) return entry.kind;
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
      if (kind == TokenKind::None) run.ReportError(errUnknownCharacter, line.substr(start, 1));
      else appended = sink.Append(kind, line.substr(start, length));
    }
    if (!appended) return;
  }
}

}  // namespace interp
