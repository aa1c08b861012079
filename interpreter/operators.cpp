#include "interpreter/operators.h"

#include <cmath>
#include <string_view>

#include "interpreter/errors.h"
#include "interpreter/numbers.h"
#include "interpreter/run_state.h"

namespace interp {
namespace {

using enum OperatorOutcome;

// The operand's type without TableElementFlag: a statement may pass a table
// element itself as an operand.
constexpr ValueType TypeOfOperand(const Value& v) { return BaseType(v.Type); }
constexpr bool IsNumeric(const Value& v) { return IsNumericType(v.Type); }
constexpr bool IsTextual(const Value& v) { return IsTextualType(v.Type); }
constexpr bool BothIntegers(const Value& left, const Value& right) {
  return TypeOfOperand(left) == IntegerType && TypeOfOperand(right) == IntegerType;
}

double RealOf(const Value& v) {
  return TypeOfOperand(v) == IntegerType ? v.Storage.Integer : v.Storage.Real;
}

// The text of a textual operand; a character is held in `character`.
std::string_view TextOf(const Value& v, char& character) {
  if (TypeOfOperand(v) == LiteralType) return v.Storage.Literal.View();
  character = static_cast<char>(v.Storage.Character);
  return {&character, 1};
}

void SetInteger(Value& result, int x) {
  result.Type = IntegerType;
  result.Storage.Integer = static_cast<std::int16_t>(x);  // the low 16 bits
}

void SetLogical(Value& result, bool x) {
  result.Type = LogicalType;
  result.Storage.Logical = x ? 1 : 0;
}

OperatorOutcome Refuse(RunState& run) {
  run.ReportError(errTypeMismatch);
  return Refused;
}

// An operation without a result: code 13 (or 14 for a zero divisor) with the
// real 0 in place of the result, so the walk can go on.
OperatorOutcome Fail(RunState& run, ErrorNumber error, std::string_view detail, Value& result) {
  run.ReportError(error, detail);
  result.Type = RealType;
  result.Storage.Real = 0.0;
  return Failed;
}

// Code 13 for the operator of `code`.
OperatorOutcome FailOperation(RunState& run, OperatorCode code, Value& result) {
  return Fail(run, errOperation, OperationDetail(RowOf(code).text), result);
}

// Stores a real result; beyond the range of reals it is code 13.
OperatorOutcome RealResult(RunState& run, OperatorCode code, double x, Value& result) {
  if (!FitReal(x)) return FailOperation(run, code, result);
  result.Type = RealType;
  result.Storage.Real = x;
  return Done;
}

// + - * on numbers: two integers give the low 16 bits of `integer`, any other
// pair the real `real`.
template <class IntegerOp, class RealOp>
OperatorOutcome Arithmetic(RunState& run, OperatorCode code, const Value& left, const Value& right,
                           Value& result, IntegerOp integer, RealOp real) {
  if (BothIntegers(left, right)) {
    SetInteger(result, integer(left.Storage.Integer, right.Storage.Integer));
    return Done;
  }
  return RealResult(run, code, real(RealOf(left), RealOf(right)), result);
}

// Left text followed by right text, cut to the longest literal; a character
// counts as a one-character text.
void Concatenate(const Value& left, const Value& right, Value& result) {
  char leftCharacter = 0;
  char rightCharacter = 0;
  const std::string_view leftText = TextOf(left, leftCharacter);
  const std::string_view rightText = TextOf(right, rightCharacter);
  FixedText<kMaxLiteralLength>& text = result.Storage.Literal;
  // When the result is the left literal itself its text is already in place.
  if (&result != &left || TypeOfOperand(left) != LiteralType) text.Assign(leftText);
  text.Append(rightText);
  result.Type = LiteralType;
}

// The order of two numbers or two texts: negative, zero or positive.
int Compare(const Value& left, const Value& right) {
  const auto sign = [](auto a, auto b) { return (a > b) - (a < b); };
  if (BothIntegers(left, right)) return sign(left.Storage.Integer, right.Storage.Integer);
  if (IsNumeric(left)) return sign(RealOf(left), RealOf(right));
  if (TypeOfOperand(left) == CharacterType && TypeOfOperand(right) == CharacterType)
    return sign(left.Storage.Character, right.Storage.Character);
  // By CP866 code, bytes taken unsigned; a prefix is the smaller.
  char leftCharacter = 0;
  char rightCharacter = 0;
  return sign(TextOf(left, leftCharacter).compare(TextOf(right, rightCharacter)), 0);
}

template <class Test>
OperatorOutcome Relation(const Value& left, const Value& right, Value& result, Test test) {
  SetLogical(result, test(Compare(left, right)));
  return Done;
}

template <class Combine>
OperatorOutcome Logical(const Value& left, const Value& right, Value& result, Combine combine) {
  SetLogical(result, combine(left.Storage.Logical != 0, right.Storage.Logical != 0));
  return Done;
}

bool Admits(OperandRule rule, const Value& left, const Value& right) {
  switch (rule) {
    case OperandRule::Numbers: return IsNumeric(left) && IsNumeric(right);
    case OperandRule::NumbersOrTexts:
      return (IsNumeric(left) && IsNumeric(right)) || (IsTextual(left) && IsTextual(right));
    case OperandRule::Logicals:
      return TypeOfOperand(left) == LogicalType && TypeOfOperand(right) == LogicalType;
  }
  return false;
}

constexpr bool RowsFollowTheirCodes() {
  for (std::size_t k = 0; k < std::size(OperatorTable); ++k)
    if (static_cast<std::size_t>(OperatorTable[k].code) != k + 1) return false;
  return static_cast<std::size_t>(OperatorCode::None) == std::size(OperatorTable) + 1;
}
static_assert(RowsFollowTheirCodes(), "OperatorTable is indexed by OperatorCode");

}  // namespace

OperatorOutcome Add(RunState& run, const Value& left, const Value& right, Value& result) {
  if (IsTextual(left) && IsTextual(right)) {
    Concatenate(left, right, result);
    return Done;
  }
  return Arithmetic(
      run, OperatorCode::Plus, left, right, result, [](int a, int b) { return a + b; },
      [](double a, double b) { return a + b; });
}

OperatorOutcome Subtract(RunState& run, const Value& left, const Value& right, Value& result) {
  return Arithmetic(
      run, OperatorCode::Minus, left, right, result, [](int a, int b) { return a - b; },
      [](double a, double b) { return a - b; });
}

OperatorOutcome Multiply(RunState& run, const Value& left, const Value& right, Value& result) {
  return Arithmetic(
      run, OperatorCode::Times, left, right, result, [](int a, int b) { return a * b; },
      [](double a, double b) { return a * b; });
}

OperatorOutcome Divide(RunState& run, const Value& left, const Value& right, Value& result) {
  const double divisor = RealOf(right);
  if (divisor == 0.0) return Fail(run, errDivisionByZero, {}, result);
  return RealResult(run, OperatorCode::Divide, RealOf(left) / divisor, result);
}

OperatorOutcome Power(RunState& run, const Value& left, const Value& right, Value& result) {
  const double base = RealOf(left);
  const double exponent = RealOf(right);
  // A positive base: e ** (right * ln left).
  if (base > 0.0)
    return RealResult(run, OperatorCode::Power, std::exp(exponent * std::log(base)), result);
  // Zero: 0 for a positive exponent, 1 for zero; a negative base only with a whole
  // exponent, signed by its parity.
  if (base == 0.0 && exponent >= 0.0)
    return RealResult(run, OperatorCode::Power, exponent > 0.0 ? 0.0 : 1.0, result);
  if (base < 0.0 && exponent == std::trunc(exponent))
    return RealResult(run, OperatorCode::Power, std::pow(base, exponent), result);
  return FailOperation(run, OperatorCode::Power, result);
}

OperatorOutcome Equal(RunState&, const Value& left, const Value& right, Value& result) {
  return Relation(left, right, result, [](int order) { return order == 0; });
}

OperatorOutcome Greater(RunState&, const Value& left, const Value& right, Value& result) {
  return Relation(left, right, result, [](int order) { return order > 0; });
}

OperatorOutcome Less(RunState&, const Value& left, const Value& right, Value& result) {
  return Relation(left, right, result, [](int order) { return order < 0; });
}

OperatorOutcome GreaterEqual(RunState&, const Value& left, const Value& right, Value& result) {
  return Relation(left, right, result, [](int order) { return order >= 0; });
}

OperatorOutcome LessEqual(RunState&, const Value& left, const Value& right, Value& result) {
  return Relation(left, right, result, [](int order) { return order <= 0; });
}

OperatorOutcome NotEqual(RunState&, const Value& left, const Value& right, Value& result) {
  return Relation(left, right, result, [](int order) { return order != 0; });
}

OperatorOutcome And(RunState&, const Value& left, const Value& right, Value& result) {
  return Logical(left, right, result, [](bool a, bool b) { return a && b; });
}

OperatorOutcome Or(RunState&, const Value& left, const Value& right, Value& result) {
  return Logical(left, right, result, [](bool a, bool b) { return a || b; });
}

OperatorOutcome Not(RunState&, const Value&, const Value& right, Value& result) {
  SetLogical(result, right.Storage.Logical == 0);
  return Done;
}

OperatorCode LookupOperator(std::string_view text) {
  const FixedText<kNameLength> upper = UpperCase(text.substr(0, 3));
  for (const OperatorRow& row : OperatorTable)
    if (row.text == upper.View()) return row.code;
  return OperatorCode::None;
}

OperatorOutcome Operate(RunState& run, OperatorCode code, const Value& left, const Value& right,
                        Value& result) {
  if (code == OperatorCode::None || !OperandsCompatible(left.Type, right.Type)) return Refuse(run);
  const OperatorRow& row = RowOf(code);
  if (!Admits(row.operands, left, right)) return Refuse(run);
  return row.function(run, left, right, result);
}

std::string OperationDetail(std::string_view name) {
  std::string detail = " '";
  detail += name;
  detail += '\'';
  return detail;
}

bool ApplyOperator(RunState& run, OperatorCode code, const Value& left, const Value& right,
                   Value& result) {
  return Operate(run, code, left, right, result) == Done;
}

}  // namespace interp
