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
    case RealType: std::snprintf(number, sizeof number, "R%.6g", v.Storage.Real); return number;
    case LogicalType: return std::string("L").append(std::to_string(v.Storage.Logical));
    case LiteralType:
      return std::string("T:").append(charset::Cp866ToUtf8(v.Storage.Literal.View()));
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
    for (int e = 0; e <= 3; ++e)
      Element("a", e).Storage.Integer = static_cast<std::int16_t>(10 + e);
    for (int r = 1; r <= 2; ++r)
      for (int q = 1; q <= 3; ++q)
        Element("m", r, q).Storage.Integer = static_cast<std::int16_t>(10 * r + q);
  }

  Variable& Element(const char* name, int i1 = 0, int i2 = 0) {
    Variable* v =
        FindElement(*run_, name, static_cast<std::uint8_t>(i1), static_cast<std::uint8_t>(i2));
    EXPECT_NE(v, nullptr) << name;
    return *v;
  }

  // Tokenises a UTF-8 expression; the tokens point into line_.
  std::span<const Token> Tokens(const char* utf8) {
    line_ = Cp(utf8);
    Tokenize(*run_, line_, tokens_);
    return tokens_.Tokens();
  }

  Outcome Eval(const char* utf8, ExpressionPlace place = ExpressionPlace::Value) {
    screen_.errors.clear();
    run_->ErrorCode = errNone;
    Value result;
    const bool ok = Evaluate(*run_, Tokens(utf8), result, place);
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
      {"\"я\" > \"z\"", "L1"},  // codes compared unsigned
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
      {"0 ** (0 - 2)", {13}},
      {"(0 - 8) ** 0.5", {13}},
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
      {"0 ** (0 - 2) * \"a\" + 1E", {13, 9, 4, 9}},  // the refused pair stays on the stack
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
      {"2.5 ** 96 + 2.5 ** 96", " '+'"}, {"0 - 2.5 ** 96 - 2.5 ** 96", " '-'"},
      {"2.5 ** 90 * 2.5 ** 10", " '*'"}, {"2.5 ** 96 / 0.5", " '/'"},
      {"2.5 ** 100", " '**'"},           {"0 ** (0 - 2)", " '**'"},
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

// i = 258, k = -3, x = 1.5, s = "ab", c = 'Я' (code 159), b = Истина.
TEST_F(Expressions, StandardFunctionsAndNeGiveTheirValues) {
  const ValueCase cases[] = {
      {"abs(k)", "I3"},
      {"abs(0 - x)", "R1.5"},
      {"abs(-32768)", "I-32768"},  // wraps like every integer
      {"ABS(k) + Sqrt(16)", "R7"},
      {"sqrt(2)", "R1.41421"},
      {"sin(0) + cos(0)", "R1"},
      {"ln(1)", "R0"},
      {"exp(1)", "R2.71828"},
      {"int(x)", "I1"},
      {"int(0 - x)", "I-2"},
      {"int(7)", "I7"},
      {"длин(s)", "I2"},
      {"ДЛИН(c)", "I1"},
      {"длин(s + s + c)", "I5"},
      {"симв(65)", "C:A"},
      {"код(c)", "I159"},
      {"код(симв(200))", "I200"},
      {"код(\"Я\")", "I159"},
      // a = b * div(a, b) + mod(a, b) with 0 <= mod(a, b) < |b|
      {"div(7, 3) * 10 + mod(7, 3)", "I21"},
      {"div(-7, 3)", "I-3"},
      {"mod(-7, 3)", "I2"},
      {"div(7, -3)", "I-2"},
      {"mod(7, -3)", "I1"},
      {"div(-7, -3)", "I3"},
      {"mod(-7, -3)", "I2"},
      {"div(-32768, -1)", "I-32768"},
      {"mod(-32768, -1)", "I0"},
      {"mod(i, 10) + div(i, 10)", "I33"},
      // calls inside calls, indices and operators
      {"sqrt(sqrt(16))", "R2"},
      {"a[mod(5, 3)]", "I12"},
      {"m[div(5, 2), mod(5, 3) + 1]", "I23"},
      {"1 + abs(k) * 2", "I7"},
      {"-abs(k)", "I-3"},
      {"mod(div(100, 3), abs(k) + 1)", "I1"},
      // powers of zero and of negative bases
      {"0 ** 0.5", "R0"},
      {"0 ** 0", "R1"},
      {"(0 - 2) ** 3", "R-8"},
      {"(0 - 2) ** 2", "R4"},
      {"k ** (0 - 1)", "R-0.333333"},
      // outside a condition НЕ is passed over, as it always was
      {"НЕ 5", "I5"},
      {"5 НЕ", "I5"},
  };
  for (const ValueCase& c : cases) {
    const Outcome outcome = Eval(c.expression);
    EXPECT_EQ(outcome.ok ? outcome.value : "error", c.value) << c.expression;
  }
  // In a condition НЕ takes the relation after it and yields to И and ИЛИ.
  const ValueCase conditions[] = {
      {"НЕ b", "L0"},     {"не (i > 0)", "L0"}, {"НЕ i > 300", "L1"},       {"НЕ b ИЛИ b", "L1"},
      {"b И НЕ b", "L0"}, {"НЕ НЕ b", "L1"},    {"НЕ k > 0 И x > 1", "L1"}, {"НЕ 5", "error"},
      {"5 НЕ", "error"},
  };
  for (const ValueCase& c : conditions) {
    const Outcome outcome = Eval(c.expression, ExpressionPlace::Condition);
    EXPECT_EQ(outcome.ok ? outcome.value : "error", c.value) << c.expression;
  }
}

TEST_F(Expressions, BadCallsAndValuesOutsideTheDomainAreReported) {
  const struct {
    const char* expression;
    std::vector<int> errors;
    const char* detail;  // of the first error
  } cases[] = {
      {"sqrt(0 - 1)", {13}, " 'sqrt'"},
      {"ln(0)", {13}, " 'ln'"},
      {"ln(k)", {13}, " 'ln'"},
      {"int(x * 100000)", {13}, " 'int'"},
      {"exp(1000)", {13}, " 'exp'"},
      {"rnd(0)", {13}, " 'rnd'"},
      {"симв(256)", {13}, " 'симв'"},
      {"код(s)", {13}, " 'код'"},
      {"(0 - 2) ** 0.5", {13}, " '**'"},
      {"0 ** (0 - 1)", {13}, " '**'"},
      {"div(5, 0)", {14}, ""},
      {"mod(i, k + 3)", {14}, ""},
      // wrong types and counts of arguments
      {"mod(x, 2)", {9}, ""},
      {"div(2, 1.5)", {9}, ""},
      {"sqrt(s)", {9}, ""},
      {"abs(b)", {9}, ""},
      {"длин(i)", {9}, ""},
      {"симв(c)", {9}, ""},
      {"код(1)", {9}, ""},
      {"sqrt(1, 2)", {9}, ""},
      {"div(1)", {9}, ""},
      {"mod(1, 2, 3)", {9}, ""},
      // malformed calls
      {"sqrt()", {4}, ""},
      {"sqrt(", {4}, ""},
      {"sqrt(1", {4}, ""},
      {"sqrt(1,)", {4}, ""},
      {"div(, 1)", {4}, ""},
      {"sqrt(4)(2)", {4}, ""},
      {"2 sqrt(4)", {4}, ""},
      {"sqrt[1]", {15}, ""},  // not a call: an undeclared name read as a table
      {"sqrt(0 - 1) + div(1, 0)", {13, 14}, " 'sqrt'"},  // the walk goes on
  };
  for (const auto& c : cases) {
    const Outcome outcome = Eval(c.expression);
    EXPECT_FALSE(outcome.ok) << c.expression;
    ASSERT_EQ(outcome.errors, c.errors) << c.expression;
    EXPECT_EQ(screen_.errors[0].extra, Cp(c.detail)) << c.expression;
  }
}

TEST_F(Expressions, NeInAConditionNeedsOneLogicalOperandAfterIt) {
  const ErrorCase cases[] = {
      {"НЕ i", {9}}, {"b НЕ b", {4}}, {"НЕ", {4, 4}},  // no operand, and so no value
  };
  for (const ErrorCase& c : cases)
    EXPECT_EQ(Eval(c.expression, ExpressionPlace::Condition).errors, c.errors) << c.expression;
}

TEST_F(Expressions, RndGivesRepeatableValuesBelowItsLimit) {
  run_->Random.Seed(42);
  std::vector<std::string> first;
  for (int n = 0; n < 200; ++n) {
    Value result;
    ASSERT_TRUE(Evaluate(*run_, Tokens("rnd(i)"), result));
    ASSERT_EQ(result.Type, RealType);
    EXPECT_GE(result.Storage.Real, 0.0);
    EXPECT_LT(result.Storage.Real, 258.0);
    first.push_back(Describe(result));
  }
  run_->Random.Seed(42);
  for (const std::string& value : first) EXPECT_EQ(Eval("rnd(i)").value, value);
  run_->Random.Seed(43);
  EXPECT_NE(Eval("rnd(i)").value, first[0]);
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
      {"div(a + 1, mod(b, 2)) * 3", "a 1 + b 2 mod div 3 *"},
      {"a[abs(i), 1]", "i abs 1 # a"},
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
  } cases[] = {{"И", 1}, {"или", 1}, {"=", 2},  {"<>", 2}, {">=", 2}, {"+", 3}, {"-", 3},
               {"*", 4}, {"/", 4},   {"**", 5}, {"(", 0},  {"]", 0},  {",", 0}, {"", 0}};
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
