/*
 * Runs single source lines through Tokenize and compares the kinds, texts and error codes it
 * yields with fixed expectations, then tests UpperCase and the keyword and operator lookups
 * directly. Lex does the work for the tokenizer tests: it builds a run over an empty program,
 * tokenizes the line, and gathers tokens from the TokenLine and errors from the RecordingScreen.
 * The code under test works on CP866 bytes while the expectations are written in UTF-8, so
 * Cyrillic text must pass through Cp on both sides of a comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter/lexer.h"
#include "interpreter/operators.h"
#include "interpreter/run_state.h"
#include "tests/interpreter/recording_screen.h"

namespace interp {
namespace {

using testing::Cp;
using testing::RecordingScreen;
using K = TokenKind;

struct Lexed {
  std::vector<K> kinds;
  std::vector<std::string> texts;
  std::vector<int> errors;
  std::vector<std::string> errorExtras;
};

// The result owns copies of the token texts and error extras, so it stays valid after the local
// screen, run and token line are gone.
Lexed Lex(const std::string& cp866Line) {
  RecordingScreen screen;
  RunState run("", screen, false);
  TokenLine tokens;
  Tokenize(run, cp866Line, tokens);
  Lexed out;
  for (const Token& t : tokens.Tokens()) {
    out.kinds.push_back(t.kind);
    out.texts.emplace_back(t.text);
  }
  out.errors = screen.ErrorCodes();
  for (const auto& box : screen.errors) out.errorExtras.push_back(box.extra);
  return out;
}

// The less obvious rows: an exponent needs a sign, so 1.5E+3 is one number but 1E5 splits into 1E
// and 5. In 1.2.3 the second point ends the number and is itself reported. A bar outside quotes
// ends the line, so the characters after it give no errors, while a bar inside quotes is plain
// text even when the closing quote is absent.
TEST(Tokenize, ExamplesGiveTheirTokens) {
  const struct {
    const char* line;
    std::vector<K> kinds;
    std::vector<std::string> texts;  // UTF-8
    // Codes in the order reported; a character that begins no token gives 1 and reading goes on
    // after it.
    std::vector<int> errors;
  } cases[] = {
      {"алг", {K::Alg}, {"алг"}, {}},
      {"АЛГ", {K::Alg}, {"АЛГ"}, {}},
      {"Алг", {K::Alg}, {"Алг"}, {}},
      {"AЛГ", {K::Identifier}, {"AЛГ"}, {}},  // Latin A
      {"цел12x_y", {K::Identifier}, {"цел12x_y"}, {}},
      {"_x", {K::Identifier}, {"x"}, {1}},
      {"a:=b", {K::Identifier, K::Assign, K::Identifier}, {"a", ":=", "b"}, {}},
      {"a: =b",
       {K::Identifier, K::Colon, K::RelationalOp, K::Identifier},
       {"a", ":", "=", "b"},
       {}},
      {"x<>y", {K::Identifier, K::RelationalOp, K::Identifier}, {"x", "<>", "y"}, {}},
      {"x<=y", {K::Identifier, K::RelationalOp, K::Identifier}, {"x", "<=", "y"}, {}},
      {"x>=y", {K::Identifier, K::RelationalOp, K::Identifier}, {"x", ">=", "y"}, {}},
      {"x=>y",
       {K::Identifier, K::RelationalOp, K::RelationalOp, K::Identifier},
       {"x", "=", ">", "y"},
       {}},
      {"2**3", {K::Number, K::ArithmeticOp, K::Number}, {"2", "**", "3"}, {}},
      {"2* *3", {K::Number, K::ArithmeticOp, K::ArithmeticOp, K::Number}, {"2", "*", "*", "3"}, {}},
      {"\"\"", {K::StringLiteral}, {""}, {}},
      {"\"abc", {K::StringLiteral}, {"abc"}, {}},
      {"\"a b\"+c", {K::StringLiteral, K::ArithmeticOp, K::Identifier}, {"a b", "+", "c"}, {}},
      {"12 3.5 1.5E+3 2e-1 1.5E+3.2",
       {K::Number, K::Number, K::Number, K::Number, K::Number},
       {"12", "3.5", "1.5E+3", "2e-1", "1.5E+3.2"},
       {}},
      {"1E5", {K::Number, K::Number}, {"1E", "5"}, {}},
      {"1.2.3", {K::Number, K::Number}, {"1.2", "3"}, {1}},
      {"2a", {K::Number, K::Identifier}, {"2", "a"}, {}},
      {"( ) [ ] , :",
       {K::LeftParen, K::RightParen, K::LeftBracket, K::RightBracket, K::Comma, K::Colon},
       {"(", ")", "[", "]", ",", ":"},
       {}},
      {"и ИЛИ не", {K::I, K::Ili, K::Ne}, {"и", "ИЛИ", "не"}, {}},
      {"   ", {}, {}, {}},
      {"\t", {}, {}, {}},
      {"\ta\t:=\t1", {K::Identifier, K::Assign, K::Number}, {"a", ":=", "1"}, {}},
      {"Ёж ;.", {K::Identifier}, {"Ёж"}, {1, 1}},
      {"ёлка сёмга", {K::Identifier, K::Identifier}, {"ёлка", "сёмга"}, {}},
      {"a := 1 | b := 2 \"", {K::Identifier, K::Assign, K::Number}, {"a", ":=", "1"}, {}},
      {"| ; . _", {}, {}, {}},
      {"\"a | b\" | c", {K::StringLiteral}, {"a | b"}, {}},
      {"\"a | b", {K::StringLiteral}, {"a | b"}, {}},
      {"<", {K::RelationalOp}, {"<"}, {}},  // no look-ahead past the end
      {":", {K::Colon}, {":"}, {}},
  };
  for (const auto& c : cases) {
    const Lexed lexed = Lex(Cp(c.line));
    EXPECT_EQ(lexed.kinds, c.kinds) << c.line;
    // Tokens hold CP866 bytes, so the expected texts are converted before the comparison.
    std::vector<std::string> texts;
    for (const auto& t : c.texts) texts.push_back(Cp(t));
    EXPECT_EQ(lexed.texts, texts) << c.line;
    EXPECT_EQ(lexed.errors, c.errors) << c.line;
  }
}

TEST(Tokenize, UnknownCharacterIsReportedWithItself) {
  // The explicit length of 7 keeps the zero byte and the d after it; without it the string would
  // end at c.
  const Lexed lexed = Lex(std::string("a;b\nc\0d", 7));
  EXPECT_EQ(lexed.errors, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(lexed.errorExtras, (std::vector<std::string>{";", "\n", std::string(1, '\0')}));
  EXPECT_EQ(lexed.texts, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(Tokenize, LongWordsKeepEightyCharactersAndCompareBySixteen) {
  const std::string word20 = "abcdefghijklmnopqrst";
  EXPECT_EQ(Lex(word20).texts[0], word20);
  EXPECT_EQ(UpperCase(word20).View(), "ABCDEFGHIJKLMNOP");
  // The two words differ only from the 17th character on, so their upper-case forms are equal.
  EXPECT_EQ(UpperCase("abcdefghijklmnopZZZ").View(), UpperCase(word20).View());
  // Of 200 letters 80 are kept and the other 120 are dropped, not turned into a second token: the
  // next one is y.
  const std::string long_word(200, 'x');
  const Lexed lexed = Lex(long_word + " y");
  EXPECT_EQ(lexed.texts, (std::vector<std::string>{std::string(80, 'x'), "y"}));
  // The closing quote is still found beyond the 80 characters kept, otherwise z would be lost in
  // the literal.
  const Lexed literal = Lex("\"" + std::string(100, 'q') + "\" z");
  EXPECT_EQ(literal.texts, (std::vector<std::string>{std::string(80, 'q'), "z"}));
}

TEST(Tokenize, TheEightyFirstTokenIsReportedOnceAndEndsTheLine) {
  const Lexed eighty = Lex(std::string(80, '+'));
  EXPECT_EQ(eighty.kinds.size(), 80u);
  EXPECT_TRUE(eighty.errors.empty());
  // Of 255 signs 175 are over the limit, yet a single error 18 is expected, so tokenizing must
  // stop at the first of them.
  const Lexed more = Lex(std::string(255, '+') + "\t");
  EXPECT_EQ(more.kinds.size(), 80u);
  EXPECT_EQ(more.errors, (std::vector<int>{18}));  // the tab after is not reached
}

// The alphabet is tested in two halves of 16 letters because UpperCase keeps no more than 16. The
// halves also match CP866, where the small letters lie in two separate ranges and ё stands apart
// from both.
TEST(UpperCase, FollowsTheCodePage) {
  EXPECT_EQ(UpperCase(Cp("абвгдежзийклмноп")).View(), Cp("АБВГДЕЖЗИЙКЛМНОП"));
  EXPECT_EQ(UpperCase(Cp("рстуфхцчшщъыьэюя")).View(), Cp("РСТУФХЦЧШЩЪЫЬЭЮЯ"));
  EXPECT_EQ(UpperCase(Cp("az_09ё")).View(), Cp("AZ_09Ё"));
  EXPECT_NE(UpperCase(Cp("ё")).View(), UpperCase(Cp("е")).View());
}

TEST(Lookup, KeywordsAndOperators) {
  for (const KeywordEntry& entry : KeywordTable) {
    EXPECT_EQ(LookupKeyword(entry.word), entry.kind);
  }
  EXPECT_EQ(LookupKeyword(Cp("повторить")), K::Povtorit);
  // A keyword must match as a whole: one letter more makes it an identifier.
  EXPECT_EQ(LookupKeyword(Cp("повторитьx")), K::Identifier);
  EXPECT_EQ(LookupOperator("**"), OperatorCode::Power);
  EXPECT_EQ(LookupOperator("<>"), OperatorCode::NotEqual);
  EXPECT_EQ(LookupOperator(Cp("и")), OperatorCode::And);
  EXPECT_EQ(LookupOperator(Cp("иЛи")), OperatorCode::Or);
  EXPECT_EQ(LookupOperator(Cp("ИЛИШНИЙ")), OperatorCode::Or);  // cut to 3 characters
  // A bracket is a token but not an operator, so it gives None just as an unknown character does.
  EXPECT_EQ(LookupOperator("("), OperatorCode::None);
  EXPECT_EQ(LookupOperator("#"), OperatorCode::None);
}

}  // namespace
}  // namespace interp
