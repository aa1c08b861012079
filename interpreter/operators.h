// The operators of expressions, one function per OperatorCode. Each decides its
// result type from its operands' types: integers wrap at 16 bits, "/" and "**"
// always give reals, a real result beyond the range of reals is an error (13),
// comparisons compare numbers, texts or characters, И and ИЛИ take logicals.
#pragma once

#include <cstdint>

#include "interpreter/lexer.h"
#include "interpreter/values.h"

namespace interp {

class RunState;

// What an operator did with its operands.
enum class OperatorOutcome : std::uint8_t {
  Done,     // `result` holds the value
  Refused,  // no such operand pair (code 9 reported); `result` is untouched
  Failed,   // code 13 or 14 reported; `result` is 0 of the operator's result type
};

// An operator function. `result` may be `left` itself, never `right`; it gets
// the result's type, so it is a Value and never a variable's own record.
using OperatorFunction = OperatorOutcome (*)(RunState& run, const Value& left,
                                             const Value& right, Value& result);

OperatorOutcome Add(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Subtract(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Multiply(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Divide(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Power(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Equal(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Greater(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Less(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome GreaterEqual(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome LessEqual(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome NotEqual(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome And(RunState& run, const Value& left, const Value& right, Value& result);
OperatorOutcome Or(RunState& run, const Value& left, const Value& right, Value& result);

// The operator of `code` applied to two operands: operands that may not meet
// (OperandsCompatible) are refused with code 9 before the operator sees them.
// `code` None is refused with code 9 as well.
OperatorOutcome Operate(RunState& run, OperatorCode code, const Value& left, const Value& right,
                        Value& result);

// Operate for the statements: true when `result` holds the value.
bool ApplyOperator(RunState& run, OperatorCode code, const Value& left, const Value& right,
                   Value& result);

}  // namespace interp
