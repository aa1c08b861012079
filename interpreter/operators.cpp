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

// The detail of code 13: the operator between quotes.
std::string_view OperationDetail(OperatorCode code) {
  constexpr std::string_view details[] = {" '+'", " '-'", " '*'", " '/'", " '**'"};
  return details[static_cast<std::size_t>(code) - 1];
}

// An operation without a result: code 13 (or 14 for a zero divisor) with the
// real 0 in place of the result, so the walk can go on.
OperatorOutcome Fail(RunState& run, std::uint8_t error, std::string_view detail, Value& result) {
  run.ReportError(error, detail);
  result.Type = RealType;
  result.Storage.Real = 0.0;
  return Failed;
}

// Stores a real result; beyond the range of reals it is code 13.
OperatorOutcome RealResult(RunState& run, OperatorCode code, double x, Value& result) {
  if (!FitReal(x)) return Fail(run, errOperation, OperationDetail(code), result);
  result.Type = RealType;
  result.Storage.Real = x;
  return Done;
}

// + - * on numbers: two integers give the low 16 bits of `integer`, any other
// pair the real `real`.
template <class IntegerOp, class RealOp>
OperatorOutcome Arithmetic(RunState& run, OperatorCode code, const Value& left, const Value& right,
                           Value& result, IntegerOp integer, RealOp real) {
  if (!IsNumeric(left) || !IsNumeric(right)) return Refuse(run);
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
  FixedText<MaxLiteralLength>& text = result.Storage.Literal;
  // When the result is the left literal itself its text is already in place.
  if (&result != &left || TypeOfOperand(left) != LiteralType) text.Assign(leftText);
  text.Append(rightText);
  result.Type = LiteralType;
}

// The order of two operands that may be compared: negative, zero or positive.
// False for a pair that has no comparison (logicals).
bool Compare(const Value& left, const Value& right, int& order) {
  const auto sign = [](auto a, auto b) { return (a > b) - (a < b); };
  if (BothIntegers(left, right)) {
    order = sign(left.Storage.Integer, right.Storage.Integer);
  } else if (IsNumeric(left) && IsNumeric(right)) {
    order = sign(RealOf(left), RealOf(right));
  } else if (TypeOfOperand(left) == CharacterType && TypeOfOperand(right) == CharacterType) {
    order = sign(left.Storage.Character, right.Storage.Character);
  } else if (IsTextual(left) && IsTextual(right)) {
    // By CP866 code, bytes taken unsigned; a prefix is the smaller.
    char leftCharacter = 0;
    char rightCharacter = 0;
    order = sign(TextOf(left, leftCharacter).compare(TextOf(right, rightCharacter)), 0);
  } else {
    return false;
  }
  return true;
}

template <class Test>
OperatorOutcome Relation(RunState& run, const Value& left, const Value& right, Value& result,
                         Test test) {
  int order = 0;
  if (!Compare(left, right, order)) return Refuse(run);
  SetLogical(result, test(order));
  return Done;
}

template <class Combine>
OperatorOutcome Logical(RunState& run, const Value& left, const Value& right, Value& result,
                        Combine combine) {
  if (TypeOfOperand(left) != LogicalType || TypeOfOperand(right) != LogicalType)
    return Refuse(run);
  SetLogical(result, combine(left.Storage.Logical != 0, right.Storage.Logical != 0));
  return Done;
}

// Indexed by OperatorCode - 1.
constexpr OperatorFunction OperatorFunctions[] = {
    Add,  Subtract, Multiply, Divide,   Power,     Equal, Greater,
    Less, GreaterEqual, LessEqual, NotEqual, And, Or,
};
static_assert(std::size(OperatorFunctions) == std::size(OperatorTable));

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
  if (!IsNumeric(left) || !IsNumeric(right)) return Refuse(run);
  const double divisor = RealOf(right);
  if (divisor == 0.0) return Fail(run, errDivisionByZero, {}, result);
  return RealResult(run, OperatorCode::Divide, RealOf(left) / divisor, result);
}

OperatorOutcome Power(RunState& run, const Value& left, const Value& right, Value& result) {
  if (!IsNumeric(left) || !IsNumeric(right)) return Refuse(run);
  const double base = RealOf(left);
  // Computed as e ** (right * ln left), so only a positive base has a power.
  if (base <= 0.0) return Fail(run, errOperation, OperationDetail(OperatorCode::Power), result);
  return RealResult(run, OperatorCode::Power, std::exp(RealOf(right) * std::log(base)), result);
}

OperatorOutcome Equal(RunState& run, const Value& left, const Value& right, Value& result) {
  return Relation(run, left, right, result, [](int order) { return order == 0; });
}

OperatorOutcome Greater(RunState& run, const Value& left, const Value& right, Value& result) {
  return Relation(run, left, right, result, [](int order) { return order > 0; });
}

OperatorOutcome Less(RunState& run, const Value& left, const Value& right, Value& result) {
  return Relation(run, left, right, result, [](int order) { return order < 0; });
}

OperatorOutcome GreaterEqual(RunState& run, const Value& left, const Value& right,
                             Value& result) {
  return Relation(run, left, right, result, [](int order) { return order >= 0; });
}

OperatorOutcome LessEqual(RunState& run, const Value& left, const Value& right, Value& result) {
  return Relation(run, left, right, result, [](int order) { return order <= 0; });
}

OperatorOutcome NotEqual(RunState& run, const Value& left, const Value& right, Value& result) {
  return Relation(run, left, right, result, [](int order) { return order != 0; });
}

OperatorOutcome And(RunState& run, const Value& left, const Value& right, Value& result) {
  return Logical(run, left, right, result, [](bool a, bool b) { return a && b; });
}

OperatorOutcome Or(RunState& run, const Value& left, const Value& right, Value& result) {
  return Logical(run, left, right, result, [](bool a, bool b) { return a || b; });
}

OperatorOutcome Operate(RunState& run, OperatorCode code, const Value& left, const Value& right,
                        Value& result) {
  if (code == OperatorCode::None || !OperandsCompatible(left.Type, right.Type))
    return Refuse(run);
  return OperatorFunctions[static_cast<std::size_t>(code) - 1](run, left, right, result);
}

bool ApplyOperator(RunState& run, OperatorCode code, const Value& left, const Value& right,
                   Value& result) {
  return Operate(run, code, left, right, result) == Done;
}

}  // namespace interp
