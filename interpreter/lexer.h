// The lexer: token kinds, the keyword and operator tables, the character classes
// and the upper-casing rule of the language, and Tokenize, which splits one source
// line into tokens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "charset/literal.h"
#include "interpreter/byte_set.h"
#include "interpreter/fixed_stack.h"
#include "interpreter/fixed_text.h"

namespace interp {

class RunState;

// Kind of a token. Codes 9, 10 and 15-19 are never produced; IndexPair and Call
// exist only inside expression evaluation. None (0) is the kind of a position past the end of
// a line: no kind set contains it.
enum class TokenKind : std::uint8_t {
  None = 0,
  ArithmeticOp = 1,  // + - * / **
  RelationalOp = 2,  // = < > <= >= <>
  LeftParen = 3,
  RightParen = 4,
  LeftBracket = 5,
  RightBracket = 6,
  Comma = 7,
  Colon = 8,
  Assign = 11,  // :=
  Number = 12,
  Identifier = 13,
  StringLiteral = 14,
  // Keywords, in the order of KeywordTable.
  Alg = 20,        // АЛГ
  Dano = 21,       // ДАНО
  Nado = 22,       // НАДО
  Nach = 23,       // НАЧ
  Kon = 24,        // КОН
  Veshch = 25,     // ВЕЩ
  Tsel = 26,       // ЦЕЛ
  Log = 27,        // ЛОГ
  Lit = 28,        // ЛИТ
  Sim = 29,        // СИМ
  Tab = 30,        // ТАБ
  Vvod = 31,       // ВВОД
  Vyvod = 32,      // ВЫВОД
  Esli = 33,       // ЕСЛИ
  To = 34,         // ТО
  Inache = 35,     // ИНАЧЕ
  Vse = 36,        // ВСЕ
  Poka = 37,       // ПОКА
  Nts = 38,        // НЦ
  Kts = 39,        // КЦ
  Vybor = 40,      // ВЫБОР
  Pri = 41,        // ПРИ
  Dlya = 42,       // ДЛЯ
  Ot = 43,         // ОТ
  Do = 44,         // ДО
  Shag = 45,       // ШАГ
  Znach = 46,      // ЗНАЧ
  I = 47,          // И
  Ili = 48,        // ИЛИ
  Ne = 49,         // НЕ
  Povtorit = 50,   // ПОВТОРИТЬ
  IndexPair = 52,  // "#": reads a table element (expression evaluation only)
  Call = 53,  // a call of a standard function, after its arguments (expression evaluation only)
};

using KindSet = ByteSet<TokenKind>;
using CharSet = ByteSet<unsigned char>;

// Capacities of one line.
inline constexpr std::size_t kMaxLineLength = 255;
inline constexpr std::size_t kMaxTokenLength = 80;
inline constexpr std::size_t kMaxTokens = 80;
// Names and keywords are significant to this many characters.
inline constexpr std::size_t kNameLength = 16;
// The longest keyword (ПОВТОРИТЬ); a longer word is always a name.
inline constexpr std::size_t kLongestKeyword = 9;

// One lexical unit. The text points into the line it was read from (or into a
// constant), in the letter case of the source, cut to kMaxTokenLength; for a
// string literal it is the characters between the quotes.
struct Token {
  TokenKind kind = TokenKind::None;
  std::string_view text;
};

// A tokenised line: at most kMaxTokens tokens, counted from 1. Its room is left
// unset until tokens are appended: every step tokenises a line, and only the
// counted tokens are ever read.
class TokenLine {
 public:
  std::span<const Token> Tokens() const { return tokens_.Items(); }
  bool Full() const { return tokens_.Full(); }
  void Clear() { tokens_.Clear(); }
  // Appends `token`; the line must not be full.
  void Append(const Token& token) { tokens_.Push(token); }

 private:
  FixedStack<Token, kMaxTokens> tokens_;
};

// The kind of the token at `position` (counted from 1) of a run of tokens;
// None for a position outside the run.
constexpr TokenKind KindAt(std::span<const Token> run, std::size_t position) {
  return position >= 1 && position <= run.size() ? run[position - 1].kind : TokenKind::None;
}

struct KeywordEntry {
  TokenKind kind;
  std::string_view word;  // upper case, CP866
};

inline constexpr KeywordEntry KeywordTable[] = {
    {TokenKind::Alg, "АЛГ"_cp},
    {TokenKind::Dano, "ДАНО"_cp},
    {TokenKind::Nado, "НАДО"_cp},
    {TokenKind::Nach, "НАЧ"_cp},
    {TokenKind::Kon, "КОН"_cp},
    {TokenKind::Veshch, "ВЕЩ"_cp},
    {TokenKind::Tsel, "ЦЕЛ"_cp},
    {TokenKind::Log, "ЛОГ"_cp},
    {TokenKind::Lit, "ЛИТ"_cp},
    {TokenKind::Sim, "СИМ"_cp},
    {TokenKind::Tab, "ТАБ"_cp},
    {TokenKind::Vvod, "ВВОД"_cp},
    {TokenKind::Vyvod, "ВЫВОД"_cp},
    {TokenKind::Esli, "ЕСЛИ"_cp},
    {TokenKind::To, "ТО"_cp},
    {TokenKind::Inache, "ИНАЧЕ"_cp},
    {TokenKind::Vse, "ВСЕ"_cp},
    {TokenKind::Poka, "ПОКА"_cp},
    {TokenKind::Nts, "НЦ"_cp},
    {TokenKind::Kts, "КЦ"_cp},
    {TokenKind::Vybor, "ВЫБОР"_cp},
    {TokenKind::Pri, "ПРИ"_cp},
    {TokenKind::Dlya, "ДЛЯ"_cp},
    {TokenKind::Ot, "ОТ"_cp},
    {TokenKind::Do, "ДО"_cp},
    {TokenKind::Shag, "ШАГ"_cp},
    {TokenKind::Znach, "ЗНАЧ"_cp},
    {TokenKind::I, "И"_cp},
    {TokenKind::Ili, "ИЛИ"_cp},
    {TokenKind::Ne, "НЕ"_cp},
    {TokenKind::Povtorit, "ПОВТОРИТЬ"_cp},
};

// Character classes of the lexer (CP866 codes). Ё and ё (240, 241) are letters.
inline constexpr CharSet kIdentifierStart = CharSet::Range('A', 'Z') | CharSet::Range('a', 'z') |
                                            CharSet::Range(128, 175) | CharSet::Range(224, 241);
inline constexpr CharSet IdentifierChars =
    kIdentifierStart | CharSet::Range('0', '9') | CharSet{'_'};
inline constexpr CharSet kNumberStart = CharSet::Range('0', '9');
// The number automaton: the set of characters a number accepts next starts as
// kInitialNumberChars and is narrowed by each '.', 'E'/'e' or sign it accepts.
inline constexpr CharSet kInitialNumberChars = CharSet::Range('0', '9') | CharSet{'.', 'E', 'e'};
inline constexpr CharSet kNumberCharsAfterExponent = CharSet{'+', '-'};
inline constexpr CharSet kNumberCharsAfterSign = CharSet::Range('0', '9') | CharSet{'.'};

// Splits `line` (at most kMaxLineLength characters) into `tokens`. Spaces and tabs
// separate tokens; a '|' outside a string literal starts a comment that runs to the
// end of the line. Each character that begins no token is reported with code 1 and
// tokenising goes on; a line with more than kMaxTokens tokens is reported with code
// 18 and tokenising stops there. The token texts point into `line`.
void Tokenize(RunState& run, std::string_view line, TokenLine& tokens);

// Where one token or the comment stands in its line: the characters [start,
// start + length), the quotes of a string literal included. A comment, from its
// '|' to the end of the line, has the kind None.
struct TokenSpan {
  TokenKind kind = TokenKind::None;
  std::size_t start = 0;
  std::size_t length = 0;
  bool comment = false;
};
using TokenSpanFunction = std::function<void(const TokenSpan&)>;

// Splits `line` (any length) exactly as Tokenize does, without a run and without
// a limit on the number of tokens, and calls `found` with the place of each token
// and of the comment. Characters that begin no token are passed over. The editor
// colours with it.
void ScanTokenSpans(std::string_view line, const TokenSpanFunction& found);

// The CP866 upper-case form of `text`, cut to its first kNameLength characters.
FixedText<kNameLength> UpperCase(std::string_view text);

// The keyword kind of `word` in any letter case, or Identifier.
TokenKind LookupKeyword(std::string_view word);

}  // namespace interp
