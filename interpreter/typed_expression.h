// Typed expressions: once every name of a compiled expression denotes a record,
// the type of each operand is fixed (a record never changes its type), so an
// expression of integers, reals and logicals is turned into steps that work on
// plain numbers where they are held, without Value records, type tests, name
// lookups or a stack.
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

// Runs the steps of a Typed expression that has some.
bool RunSteps(const RunCache& cache, const CompiledExpression& expression);

// Computes a Typed expression, whose value is then where its `result` points.
// False, with nothing reported, where the operator functions would report an
// error (a zero divisor, a real out of range) or an element is not found by its
// table's shape. A constant or a simple name takes no step at all.
inline bool RunTyped(const RunCache& cache, const CompiledExpression& expression) {
  return expression.typedSize == 0 || RunSteps(cache, expression);
}

// Stores the value of a Typed expression just computed in `target`, whose base
// type can hold it (an integer into a real target becomes a real).
inline void StoreTyped(Value& target, const CompiledExpression& expression) {
  ValueStorage& to = target.Storage;
  const Operand from = expression.result;
  switch (BaseType(target.Type)) {
    case RealType:
      to.Real = expression.typedResult == IntegerType ? *from.integer : *from.real;
      break;
    case IntegerType: to.Integer = *from.integer; break;
    case LogicalType: to.Logical = *from.logical; break;
    default: break;
  }
}

// Computes a Typed expression into `result`.
bool EvaluateTyped(const RunCache& cache, const CompiledExpression& expression, Value& result);

}  // namespace interp
