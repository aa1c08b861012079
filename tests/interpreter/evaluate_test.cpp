#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "charset/utf8.h"
#include "interpreter/evaluate.h"
#include "interpreter/operators.h"
#include "interpreter/run_state.h"
#include "tests/interpreter/recording_screen.h"

namespace interp {
namespace {

using testing::Cp;
using testing::Program;
using testing::RecordingScreen;
using testing::RunSteps;

// A value as the tests write it (UTF-8): I7, R3.5, L1, T:abc, C:Я.
std::string Describe(const Value& v) {
  char number[64];
  switch (v.Type) {
    case IntegerType: return std::string("I").append(std::to_string(v.Storage.Integer));
    case RealType:
      std::snprintf(number, sizeof number, "R%.6g", v.Storage.Real);
      return number;
    case LogicalType: return std::string("L").append(std::to_string(v.Storage.Logical));
    case LiteralType: return std::string("T:").append(charset::Cp866ToUtf8(v.Storage.Literal.View()));
    case CharacterType:
      return std::string("C:").append(
          charset::Cp866ToUtf8(std::string(1, static_cast<char>(v.Storage.Character))));
    default: return std::string("type ").append(std::to_string(v.Type));
  }
}

struct Outcome {
  bool ok;
  std::string value;  // Describe of the result when ok
  std::vector<int> errors;
};

// A run whose variables are declared and hold known values:
// i = 258, k = -3, x = 1.5, s = "ab", c = 'Я', b = Истина,
// a[0..3] = 10, 11, 12, 13 and m[r, q] = 10 r + q for r in 1..2, q in 1..3.
class Expressions : public ::testing::Test {
 protected:
  void SetUp() override {
    text_ = Program(
        "АЛГ т()\nНАЧ\nЦЕЛ i, k\nВЕЩ x\nЛИТ s\nСИМ c\nЛОГ b\nЦЕЛ ТАБ a[0:3]\n"
        "ЦЕЛ ТАБ m[1:2, 1:3]");
    run_ = std::make_unique<RunState>(text_, screen_, false);
    RunSteps(*run_, screen_);
    ASSERT_TRUE(screen_.errors.empty());
    Element("i").Storage.Integer = 258;
    Element("k").Storage.Integer = -3;
    Element("x").Storage.Real = 1.5;
    Element("s").Storage.Literal.Assign("ab");
    Element("c").Storage.Character = static_cast<std::uint8_t>(Cp("Я")[0]);
    Element("b").Storage.Logical = 1;
    for (int e = 0; e <= 3; ++e) Element("a", e).Storage.Integer = static_cast<std::int16_t>(10 + e);
    for (int r = 1; r <= 2; ++r)
      for (int q = 1; q <= 3; ++q)
        Element("m", r, q).Storage.Integer = static_cast<std::int16_t>(10 * r + q);
  }

  Variable& Element(const char* name, int i1 = 0, int i2 = 0) {
    Variable* v = FindElement(*run_, name, static_cast<std::uint8_t>(i1),
                              static_cast<std::uint8_t>(i2));
    EXPECT_NE(v, nullptr) << name;
    return *v;
  }

  // Tokenises a UTF-8 expression; the tokens point into line_.
  std::span<const Token> Tokens(const char* utf8) {
    line_ = Cp(utf8);
    Tokenize(*run_, line_, tokens_);
    return tokens_.Tokens();
  }

  Outcome Eval(const char* utf8) {
    screen_.errors.clear();
    run_->ErrorCode = errNone;
    Value result;
    const bool ok = Evaluate(*run_, Tokens(utf8), result);
    EXPECT_EQ(ok, screen_.errors.empty()) << utf8;
    return {ok, ok ? Describe(result) : "", screen_.ErrorCodes()};
  }

  // The postfix form of a UTF-8 expression, token texts joined by spaces (UTF-8).
  std::string Postfix(const char* utf8) {
    PostfixTokens postfix;
    if (!ToPostfix(*run_, Tokens(utf8), postfix)) return "error";
    std::string joined;
    for (const Token& t : postfix.Items()) joined.append(joined.empty() ? "" : " ").append(t.text);
    return charset::Cp866ToUtf8(joined);
  }

  std::string text_;
  std::string line_;
  TokenLine tokens_;
  RecordingScreen screen_;
  std::unique_ptr<RunState> run_;
};

struct ValueCase {
  const char* expression;
  const char* value;
};

TEST_F(Expressions, ComputeTheValuesOfTheOperatorTable) {
  const ValueCase cases[] = {
      // priorities, brackets, leading signs, left-associative **
      {"1 + 2 * 3", "I7"},
      {"(1 + 2) * 3", "I9"},
      {"1 - 2 - 3", "I-4"},
      {"2 ** 3 ** 2", "R64"},
      {"-2 ** 2", "R-4"},
      {"2 * -3", "I-6"},
      {"- - 3", "I3"},
      {"+k", "I-3"},
      {"-k * 2 + 1", "I7"},
      {"2 ** 0.5", "R1.41421"},
      {"2 ** 0", "R1"},
      // 16-bit integers, reals, "/" always real
      {"32767 + 1", "I-32768"},
      {"256 * 256", "I0"},
      {"300 * 300", "I24464"},
      {"0 - 32767 - 2", "I32767"},
      {"7 / 2", "R3.5"},
      {"6 / 3", "R2"},
      {"x + 1", "R2.5"},
      {"x * 2", "R3"},
      {"1 - x", "R-0.5"},
      {"0.5 ** 200", "R0"},  // below the smallest real
      // numbers of the source
      {"2.0", "I2"},
      {"2.5", "R2.5"},
      {"1.", "I1"},
      {"1.5E+1", "I15"},
      {"1E-1", "R0.1"},
      {"70000", "I4464"},
      {"1.5E-40", "I0"},
      {"1E-400", "I0"},
      {"0000000000070000", "I4464"},
      // texts
      {"\"ab\" + \"c\"", "T:abc"},
      {"s + c", "T:abЯ"},
      {"c + s", "T:Яab"},
      {"c + c", "T:ЯЯ"},
      {"\"\"", "T:"},
      {"\"\" + \"\"", "T:"},
      {"\"Я\"", "C:Я"},
      {"\"ab\" + 1 > 0", "error"},
      // comparisons by type
      {"\"abc\" < \"abd\"", "L1"},
      {"\"ab\" < \"abc\"", "L1"},
      {"\"abc\" >= \"ab\"", "L1"},
      {"\"Б\" > \"А\"", "L1"},
      {"\"я\" > \"z\"", "L1"},    // codes compared unsigned
      {"\"яя\" > \"zz\"", "L1"},
      {"c = \"Я\"", "L1"},
      {"s <> \"ab\"", "L0"},
      {"s = \"a\" + \"b\"", "L1"},
      {"1 < 2.5", "L1"},
      {"k < 0", "L1"},
      {"-1 <= k", "L0"},
      {"x = 1.5", "L1"},
      {"i > 0 И k < 0", "L1"},
      {"i < 0 или k < 0", "L1"},
      {"i < 0 И k < 0 ИЛИ b", "L1"},
      {"b И 1 > 2", "L0"},
      // table elements
      {"a[1]", "I11"},
      {"a[i]", "I12"},  // 258 keeps its low 8 bits
      {"a[a[1] - 10] + a", "I21"},
      {"m[2, 3]", "I23"},
      {"m[1, i - 256] * 2", "I24"},
      {"i[0]", "I258"},
      {"ТО 1 + 2", "I3"},  // other kinds leave no trace
  };
  for (const ValueCase& c : cases) {
    const Outcome outcome = Eval(c.expression);
    EXPECT_EQ(outcome.ok ? outcome.value : "error", c.value) << c.expression;
  }
}

struct ErrorCase {
  const char* expression;
  std::vector<int> errors;
};

TEST_F(Expressions, ReportEveryErrorAndGoOnWalking) {
  const ErrorCase cases[] = {
      // translation stops at its first error, and nothing is evaluated
      {"(1 + 2", {4}},
      {"1 + 2)", {4}},
      {"()", {4}},
      {"1 2", {4}},
      {"* 2", {4}},
      {"(1 / 0", {4}},
      {"", {4}},
      {"ТО", {4}},
      {"a[1, 2, 3]", {4}},
      {"a[1", {4}},
      {"a[1,", {4}},
      {"[1]", {4}},
      {"1 + [1]", {4}},
      {"a[1)]", {4}},
      {"(a[1)]", {4}},
      {"a[(1]", {4}},
      {"a(1)", {4}},
      {"(a)[1]", {4}},
      // operators without operands
      {"1 +", {4}},
      {"a[]", {4}},
      // numbers that are no numbers or too large
      {"1E", {4}},
      {"1E+", {4}},
      {"1E+5.5", {4}},
      {"1E + 1", {4}},
      {"4294967296", {4}},
      {"1E+10", {4}},
      {"1.5E+39", {4}},
      {"1E+400", {4}},
      // type mismatches: no row in the operator table
      {"1 = \"1\"", {9}},
      {"1 И 2", {9}},
      {"1 ИЛИ 2", {9}},
      {"\"a\" И \"b\"", {9}},
      {"b = b", {9}},
      {"b + b", {9}},
      {"\"a\" - \"b\"", {9}},
      {"s * 2", {9}},
      {"c / c", {9}},
      {"a[1.5]", {9}},
      {"a[\"1\"]", {9}},
      // zero divisors and powers without a value
      {"5 / 0", {14}},
      {"5 / 0.0", {14}},
      {"x / (x - 1.5)", {14}},
      {"0 ** 2", {13}},
      {"(0 - 8) ** 2", {13}},
      {"2.5 ** 100", {13}},
      // missing elements
      {"a[4]", {15}},
      {"m", {15}},
      {"i[1]", {15}},
      // several errors from one expression
      {"5 / 0 + 1 / 0", {14, 14}},
      {"a[9] + 1 / 0", {15, 14}},
      {"(1 И 2) + a[9]", {9, 15}},
      {"1 / 0 + \"a\"", {14, 9}},
      {"0 ** 2 * \"a\" + 1E", {13, 9, 4, 9}},  // the refused pair stays on the stack
  };
  for (const ErrorCase& c : cases) {
    const Outcome outcome = Eval(c.expression);
    EXPECT_FALSE(outcome.ok) << c.expression;
    EXPECT_EQ(outcome.errors, c.errors) << c.expression;
  }
}

TEST_F(Expressions, RealResultsBeyondTheRangeNameTheirOperator) {
  const struct {
    const char* expression;
    const char* detail;
  } cases[] = {
      {"2.5 ** 96 + 2.5 ** 96", " '+'"},
      {"0 - 2.5 ** 96 - 2.5 ** 96", " '-'"},
      {"2.5 ** 90 * 2.5 ** 10", " '*'"},
      {"2.5 ** 96 / 0.5", " '/'"},
      {"2.5 ** 100", " '**'"},
      {"0 ** 2", " '**'"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Eval(c.expression);
    ASSERT_EQ(outcome.errors, std::vector<int>{errOperation}) << c.expression;
    EXPECT_EQ(screen_.errors[0].extra, c.detail) << c.expression;
    EXPECT_EQ(screen_.errors[0].text, Cp("Ошибка при выполнении операции ") + c.detail);
  }
  // The failed operation leaves a real 0, so the walk goes on and meets the
  // mismatch of its result with a literal.
  EXPECT_EQ(Eval("2.5 ** 100 + s").errors, (std::vector<int>{13, 9}));
  EXPECT_EQ(Eval("(2.5 ** 100) * 0 + 1 / 0").errors, (std::vector<int>{13, 14}));
}

TEST_F(Expressions, TranslateIntoPostfixOrder) {
  const struct {
    const char* expression;
    const char* postfix;
  } cases[] = {
      {"a + b * c", "a b c * +"},
      {"(a + b) * c", "a b + c *"},
      {"a - b + c", "a b - c +"},
      {"2 ** 3 ** 2", "2 3 ** 2 **"},
      {"-x", "0 x -"},
      {"-2 ** 2", "0 2 2 ** -"},
      {"2 * -3", "2 0 3 - *"},
      {"a[i]", "i 0 # a"},
      {"m[i, j + 1]", "i j 1 + # m"},
      {"a[b[1]]", "1 0 # b 0 # a"},
      {"m[1, b[2]]", "1 2 0 # b # m"},
      {"x > 0 И y < 5", "x 0 > y 5 < И"},
      {"x = 1 или y <> 2", "x 1 = y 2 <> или"},
  };
  for (const auto& c : cases) EXPECT_EQ(Postfix(c.expression), c.postfix) << c.expression;
}

TEST_F(Expressions, PostfixSequencesHoldEightyTokens) {
  // Every leading sign adds a 0: 39 signs and a number make 79 postfix tokens,
  // 40 make 81.
  std::string signs;
  for (int n = 0; n < 39; ++n) signs += "- ";
  EXPECT_EQ(Eval((signs + "1").c_str()).value, "I-1");
  EXPECT_EQ(Eval((signs + "- 1").c_str()).errors, std::vector<int>{errExpression});
  // Seventy-nine open brackets fill the operator stack without overflowing it.
  std::string deep(79, '(');
  EXPECT_EQ(Eval((deep + "1").c_str()).errors, std::vector<int>{errExpression});
}

TEST(OperatorPriority, FollowsTheTable) {
  const struct {
    const char* text;
    int priority;
  } cases[] = {{"И", 1}, {"или", 1}, {"=", 2}, {"<>", 2}, {">=", 2}, {"+", 3}, {"-", 3},
               {"*", 4}, {"/", 4},   {"**", 5}, {"(", 0},  {"]", 0},  {",", 0},  {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(OperatorPriority(Cp(c.text)), c.priority) << c.text;
}

TEST_F(Expressions, ApplyOperatorTakesTableElementsAsOperands) {
  Value one = NewValue(IntegerType);
  one.Storage.Integer = 1;
  Value sum;
  ASSERT_TRUE(ApplyOperator(*run_, OperatorCode::Plus, Element("a", 3), one, sum));
  EXPECT_EQ(Describe(sum), "I14");
  ASSERT_TRUE(ApplyOperator(*run_, OperatorCode::Greater, Element("a", 3), one, sum));
  EXPECT_EQ(Describe(sum), "L1");
  EXPECT_FALSE(ApplyOperator(*run_, OperatorCode::Plus, Element("s"), one, sum));
  EXPECT_EQ(screen_.ErrorCodes(), std::vector<int>{errTypeMismatch});
}

}  // namespace
}  // namespace interp
