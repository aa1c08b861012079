// Typed expressions: once every name of a compiled expression denotes a record,
// the type of each operand is fixed (a record never changes its type), so an
// expression of integers, reals and logicals is turned into steps that work on
// plain numbers, without Value records, type tests or name lookups.
#pragma once

#include <span>

#include "interpreter/run_cache.h"

namespace interp {

class RunState;

// Gives `expression` its typed form when it has none yet and can have one.
void TypeExpression(RunState& run, CompiledExpression& expression);

// The kept expression of `tokens` standing at `place` into `expression`, typed
// when it can be: Typed when it is, NotYet while that is not known (it has not
// been evaluated once, or a name has no record), Untyped when it never will be.
Typing TypedExpression(RunState& run, std::span<const Token> tokens,
                       const CompiledExpression*& expression,
                       ExpressionPlace place = ExpressionPlace::Value);

// Evaluates a Typed expression. False, with nothing reported, where the operator
// functions would report an error (a zero divisor, a real out of range) or an
// element is not found by its table's shape.
bool EvaluateTyped(const RunCache& cache, const CompiledExpression& expression, Value& result);

}  // namespace interp
