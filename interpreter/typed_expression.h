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

// Evaluates a Typed expression of more than one step; EvaluateTyped takes the rest.
bool EvaluateSteps(const RunCache& cache, const CompiledExpression& expression, Value& result);

// Evaluates a Typed expression. False, with nothing reported, where the operator
// functions would report an error (a zero divisor, a real out of range) or an
// element is not found by its table's shape. An expression of one step, a
// constant or a simple name (a loop's bounds, most indices), is read here
// without a pass over a stack.
inline bool EvaluateTyped(const RunCache& cache, const CompiledExpression& expression,
                          Value& result) {
  if (expression.typedSize != 1) return EvaluateSteps(cache, expression, result);
  const TypedStep& step = cache.TypedSteps()[expression.typedFirst];
  ValueStorage& storage = result.Storage;
  result.Type = expression.typedResult;
  switch (step.op) {
    case TypedOp::PushInteger: storage.Integer = step.integer; return true;
    case TypedOp::PushReal: storage.Real = step.real; return true;
    case TypedOp::LoadInteger: storage.Integer = step.variable->Storage.Integer; return true;
    case TypedOp::LoadReal: storage.Real = step.variable->Storage.Real; return true;
    case TypedOp::LoadLogical: storage.Logical = step.variable->Storage.Logical; return true;
    default: return EvaluateSteps(cache, expression, result);
  }
}

}  // namespace interp
