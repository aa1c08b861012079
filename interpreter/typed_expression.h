// Typed expressions: once every name of a compiled expression denotes a record,
// the type of each operand is fixed (a record never changes its type), so an
// expression of integers, reals and logicals is turned into steps that work on
// plain numbers, without Value records, type tests or name lookups.
#pragma once

#include "interpreter/run_cache.h"

namespace interp {

class RunState;

// Gives `expression` its typed form when it has none yet and can have one.
void TypeExpression(RunState& run, CompiledExpression& expression);

// Evaluates a Typed expression. False, with nothing reported, where the operator
// functions would report an error (a zero divisor, a real out of range) or an
// element is not found by its table's shape.
bool EvaluateTyped(const RunCache& cache, const CompiledExpression& expression, Value& result);

}  // namespace interp
