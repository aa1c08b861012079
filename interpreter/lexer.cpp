#include "interpreter/lexer.h"

#include <array>
#include <bit>

#include "interpreter/errors.h"
#include "interpreter/operators.h"
#include "interpreter/run_state.h"

namespace interp {
namespace {

static_assert(std::size(KeywordTable) == 31);

// The operator symbol written at the start of `rest`, whose first character
// begins one: the longest that matches.
const OperatorRow& SymbolAt(std::string_view rest) {
  const SymbolRows& rows = kSymbolRowsByFirst[static_cast<unsigned char>(rest[0])];
  for (std::uint8_t k = 0; k + 1 < rows.count; ++k)
    if (BeginsWithSymbol(rest, OperatorTable[rows.rows[k]].text))
      return OperatorTable[rows.rows[k]];
  return OperatorTable[rows.rows[rows.count - 1]];  // the one-character symbol
}

// What a character does at the start of a token.
enum class Role : std::uint8_t {
  Unknown,      // begins no token: code 1
  Blank,        // a space or a tab: separates tokens
  Letter,       // begins a word
  Digit,        // begins a number
  Quote,        // begins a string literal
  Operator,     // begins an operator symbol of OperatorTable
  Punctuation,  // a bracket, comma or colon (or ":=")
  Comment,      // ends the tokens of the line
};

constexpr std::array<TokenKind, 256> kPunctuationKinds = [] {
  std::array<TokenKind, 256> kinds{};
  kinds['('] = TokenKind::LeftParen;
  kinds[')'] = TokenKind::RightParen;
  kinds['['] = TokenKind::LeftBracket;
  kinds[']'] = TokenKind::RightBracket;
  kinds[','] = TokenKind::Comma;
  kinds[':'] = TokenKind::Colon;
  return kinds;
}();

constexpr std::array<Role, 256> kCharacterRoles = [] {
  std::array<Role, 256> roles{};
  for (unsigned c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    if (kIdentifierStart.Contains(byte))
      roles[c] = Role::Letter;
    else if (kNumberStart.Contains(byte))
      roles[c] = Role::Digit;
    else if (kSymbolRowsByFirst[c].count > 0)
      roles[c] = Role::Operator;
    else if (kPunctuationKinds[c] != TokenKind::None)
      roles[c] = Role::Punctuation;
  }
  roles[' '] = roles['\t'] = Role::Blank;
  roles['"'] = Role::Quote;
  roles['|'] = Role::Comment;
  return roles;
}();

constexpr bool LongestKeywordIsRight() {
  std::size_t longest = 0;
  for (const KeywordEntry& entry : KeywordTable)
    longest = entry.word.size() > longest ? entry.word.size() : longest;
  return longest == kLongestKeyword;
}
static_assert(LongestKeywordIsRight());

constexpr bool KeywordCodesAreConsecutive() {
  for (std::size_t k = 0; k < std::size(KeywordTable); ++k)
    if (static_cast<std::size_t>(KeywordTable[k].kind) != 20 + k) return false;
  return true;
}
static_assert(KeywordCodesAreConsecutive(), "KeywordTable is indexed by kind code");

constexpr std::array<char, 256> kUpperCaseTable = [] {
  std::array<char, 256> table{};
  for (unsigned c = 0; c < 256; ++c) {
    unsigned upper = c;
    if ((c >= 160 && c <= 175) || (c >= 'a' && c <= 'z'))
      upper = c - 32;  // а-п, a-z
    else if (c >= 224 && c <= 239)
      upper = c - 80;  // р-я
    else if (c == 241)
      upper = 240;  // ё
    table[c] = static_cast<char>(upper);
  }
  return table;
}();

constexpr char UpperCaseChar(char c) { return kUpperCaseTable[static_cast<unsigned char>(c)]; }

// For each upper-case first letter, the positions in KeywordTable of the
// keywords that begin with it, as bits.
static_assert(std::size(KeywordTable) <= 32);
constexpr std::array<std::uint32_t, 256> kKeywordsByStart = [] {
  std::array<std::uint32_t, 256> byStart{};
  for (std::size_t k = 0; k < std::size(KeywordTable); ++k)
    byStart[static_cast<unsigned char>(KeywordTable[k].word[0])] |= std::uint32_t{1} << k;
  return byStart;
}();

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
  bool Append(TokenKind kind, std::string_view text, std::size_t, std::size_t) {
    if (tokens_.Full()) {
      run_.ReportError(errTooManyTokens);
      return false;
    }
    tokens_.Append(Token{kind, text.substr(0, kMaxTokenLength)});
    return true;
  }

  void UnknownCharacter(std::string_view character) {
    run_.ReportError(errUnknownCharacter, character);
  }

  void Comment(std::size_t, std::size_t) {}

 private:
  RunState& run_;
  TokenLine& tokens_;
};

// Hands where each token and the comment stand in the line to a function, for
// as many tokens as come.
class SpanSink {
 public:
  explicit SpanSink(const TokenSpanFunction& found) : found_(found) {}

  bool Append(TokenKind kind, std::string_view, std::size_t start, std::size_t end) {
    found_(TokenSpan{kind, start, end - start, false});
    return true;
  }

  void UnknownCharacter(std::string_view) {}

  void Comment(std::size_t start, std::size_t end) {
    found_(TokenSpan{TokenKind::None, start, end - start, true});
  }

 private:
  const TokenSpanFunction& found_;
};

// The lexer proper: splits `line` into tokens and hands each to `sink` with the
// place [start, end) it takes in the line (a string literal's quotes included),
// each character that begins no token to sink.UnknownCharacter, and the place
// of a comment (to the end of the line) to sink.Comment; stops when the sink
// refuses a token.
template <class Sink>
void ScanLine(std::string_view line, Sink& sink) {
  const std::size_t n = line.size();
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(line[k]); };

  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = at(i);
    if (c == ' ' || c == '\t') {  // blanks: the most frequent characters
      ++i;
      continue;
    }
    const std::size_t start = i;
    bool appended = true;
    switch (kCharacterRoles[c]) {
      case Role::Blank: break;  // taken above
      case Role::Letter: {
        while (i < n && IdentifierChars.Contains(at(i))) ++i;
        const std::string_view word = line.substr(start, i - start);
        appended = sink.Append(LookupKeyword(word), word, start, i);
        break;
      }
      case Role::Digit: {
        CharSet accepted = kInitialNumberChars;
        while (i < n && accepted.Contains(at(i))) {
          const char d = line[i];
          if (d == '.')
            accepted = accepted.Without('.');
          else if (d == 'E' || d == 'e')
            accepted = kNumberCharsAfterExponent;
          else if (d == '+' || d == '-')
            accepted = kNumberCharsAfterSign;
          ++i;
        }
        appended = sink.Append(TokenKind::Number, line.substr(start, i - start), start, i);
        break;
      }
      case Role::Quote: {
        const std::size_t first = ++i;
        while (i < n && line[i] != '"') ++i;
        const std::string_view text = line.substr(first, i - first);
        if (i < n) ++i;  // the closing quote
        appended = sink.Append(TokenKind::StringLiteral, text, start, i);
        break;
      }
      case Role::Operator: {
        const OperatorRow& row = SymbolAt(line.substr(i));
        i += row.text.size();
        appended = sink.Append(row.kind, row.text, start, i);
        break;
      }
      case Role::Punctuation: {
        std::size_t length = 1;
        TokenKind kind = kPunctuationKinds[c];
        if (kind == TokenKind::Colon && i + 1 < n && line[i + 1] == '=') {
          kind = TokenKind::Assign;
          length = 2;
        }
        i += length;
        appended = sink.Append(kind, line.substr(start, length), start, i);
        break;
      }
      case Role::Comment: sink.Comment(start, n); return;
      case Role::Unknown:
        ++i;
        sink.UnknownCharacter(line.substr(start, 1));
        break;
    }
    if (!appended) return;
  }
}

}  // namespace

FixedText<kNameLength> UpperCase(std::string_view text) {
  char upper[kNameLength];
  const std::size_t n = text.size() < kNameLength ? text.size() : kNameLength;
  for (std::size_t i = 0; i < n; ++i) upper[i] = UpperCaseChar(text[i]);
  return FixedText<kNameLength>({upper, n});
}

TokenKind LookupKeyword(std::string_view word) {
  if (word.empty() || word.size() > kLongestKeyword) return TokenKind::Identifier;
  char upper[kLongestKeyword];
  for (std::size_t i = 0; i < word.size(); ++i) upper[i] = UpperCaseChar(word[i]);
  const std::string_view text(upper, word.size());
  // Only the keywords of the word's first letter and length are compared.
  for (std::uint32_t candidates = kKeywordsByStart[static_cast<unsigned char>(upper[0])];
       candidates != 0; candidates &= candidates - 1) {
    const KeywordEntry& entry = KeywordTable[std::countr_zero(candidates)];
    if (entry.word.size() == text.size() && SameBytes(entry.word, text)) return entry.kind;
  }
  return TokenKind::Identifier;
}

void Tokenize(RunState& run, std::string_view line, TokenLine& tokens) {
  TokenSink sink(run, tokens);
  ScanLine(line, sink);
}

void ScanTokenSpans(std::string_view line, const TokenSpanFunction& found) {
  SpanSink sink(found);
  ScanLine(line, sink);
}

}  // namespace interp
