// Typed expressions: once every name of a compiled expression denotes a record,
// the type of each operand is fixed (a record never changes its type), so an
// expression of integers, reals and logicals is turned into steps that work on
// plain numbers where they are held, without Value records, type tests, name
// lookups or a stack.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "interpreter/numbers.h"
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

namespace typed_detail {

// `to` := x when x is a real a record can hold; false otherwise.
inline bool StoreReal(double x, double* to) {
  if (!FitReal(x)) return false;
  *to = x;
  return true;
}

// The element an element step reads; nullptr where its table's shape does not
// give it. An index is the low 8 bits of its integer.
inline const Variable* ElementAt(const TypedStep& step) {
  return ElementByShape(*step.names, static_cast<std::uint8_t>(*step.a.integer + step.shiftA),
                        static_cast<std::uint8_t>(*step.b.integer + step.shiftB));
}
inline const Variable* RowAt(const TypedStep& step) {
  return RowByShape(*step.names, static_cast<std::uint8_t>(*step.a.integer + step.shiftA));
}

// `to` := the field of `element`; false when there is no element.
template <class Field>
bool Load(const Variable* element, Field ValueStorage::*field, Field* to) {
  if (!element) return false;
  *to = element->Storage.*field;
  return true;
}

}  // namespace typed_detail

// Runs `count` typed steps. Defined here so that the fast lines, which run one
// or more expressions a line, have it inline.
[[gnu::always_inline]] inline bool RunSteps(const TypedStep* step, std::uint32_t count) {
  const TypedStep* const end = step + count;
  using namespace typed_detail;
  using Op = TypedOp;
  for (; step != end; ++step) {
    const Operand a = step->a, b = step->b, to = step->to;
    switch (step->op) {
      case Op::IntegerPlus: *to.integer = static_cast<std::int16_t>(*a.integer + *b.integer); break;
      case Op::IntegerMinus:
        *to.integer = static_cast<std::int16_t>(*a.integer - *b.integer);
        break;
      case Op::IntegerTimes:
        *to.integer = static_cast<std::int16_t>(*a.integer * *b.integer);
        break;
      case Op::IntegerEqual: *to.logical = *a.integer == *b.integer; break;
      case Op::IntegerGreater: *to.logical = *a.integer > *b.integer; break;
      case Op::IntegerLess: *to.logical = *a.integer < *b.integer; break;
      case Op::IntegerGreaterEqual: *to.logical = *a.integer >= *b.integer; break;
      case Op::IntegerLessEqual: *to.logical = *a.integer <= *b.integer; break;
      case Op::IntegerNotEqual: *to.logical = *a.integer != *b.integer; break;
      case Op::RealPlus:
        if (!StoreReal(*a.real + *b.real, to.real)) return false;
        break;
      case Op::RealMinus:
        if (!StoreReal(*a.real - *b.real, to.real)) return false;
        break;
      case Op::RealTimes:
        if (!StoreReal(*a.real * *b.real, to.real)) return false;
        break;
      case Op::RealDivide:
        if (*b.real == 0.0 || !StoreReal(*a.real / *b.real, to.real)) return false;
        break;
      // The relations as the comparison of values orders two reals: one that
      // is neither greater nor less is equal (no real a record holds is a NaN).
      case Op::RealEqual: *to.logical = !(*a.real > *b.real) && !(*a.real < *b.real); break;
      case Op::RealGreater: *to.logical = *a.real > *b.real; break;
      case Op::RealLess: *to.logical = *a.real < *b.real; break;
      case Op::RealGreaterEqual: *to.logical = !(*a.real < *b.real); break;
      case Op::RealLessEqual: *to.logical = !(*a.real > *b.real); break;
      case Op::RealNotEqual: *to.logical = *a.real > *b.real || *a.real < *b.real; break;
      case Op::And: *to.logical = *a.logical != 0 && *b.logical != 0; break;
      case Op::Or: *to.logical = *a.logical != 0 || *b.logical != 0; break;
      case Op::RealOfInteger: *to.real = *a.integer; break;
      case Op::ElementInteger:
        if (!Load(ElementAt(*step), &ValueStorage::Integer, to.integer)) return false;
        break;
      case Op::ElementReal:
        if (!Load(ElementAt(*step), &ValueStorage::Real, to.real)) return false;
        break;
      case Op::ElementLogical:
        if (!Load(ElementAt(*step), &ValueStorage::Logical, to.logical)) return false;
        break;
      case Op::RowInteger:
        if (!Load(RowAt(*step), &ValueStorage::Integer, to.integer)) return false;
        break;
      case Op::RowReal:
        if (!Load(RowAt(*step), &ValueStorage::Real, to.real)) return false;
        break;
      case Op::RowLogical:
        if (!Load(RowAt(*step), &ValueStorage::Logical, to.logical)) return false;
        break;
    }
  }
  return true;
}

// Computes a Typed expression, whose value is then where its `result` points.
// False, with nothing reported, where the operator functions would report an
// error (a zero divisor, a real out of range) or an element is not found by its
// table's shape. A constant or a simple name takes no step at all.
inline bool RunTyped(const CompiledExpression& expression) {
  return expression.typedSize == 0 || RunSteps(expression.typedSteps.get(), expression.typedSize);
}

// The steps of a Typed expression of at least one step with the last one
// storing its value straight into `target`, a record of the value's own type:
// an assignment then leaves no copy to make. The last step stores only when it
// succeeds, so the steps fail as the expression's do, with `target` untouched.
std::unique_ptr<TypedStep[]> StepsInto(const CompiledExpression& expression, Value& target);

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

// The value of an integer term; false where its element is not found.
[[gnu::always_inline]] inline bool ReadTerm(const IntegerTerm& term, std::int16_t& value) {
  if (!term.row) {
    value = *term.at;
    return true;
  }
  return typed_detail::Load(RowByShape(*term.row, static_cast<std::uint8_t>(*term.at + term.shift)),
                            &ValueStorage::Integer, &value);
}

// Whether a Typed logical expression holds; false where it fails.
[[gnu::always_inline]] inline bool Holds(const CompiledExpression& expression, bool& holds) {
  const TermRelation& relation = expression.relation;
  if (relation.holdsWhen == 0) {
    if (!RunTyped(expression)) return false;
    holds = *expression.result.logical != 0;
    return true;
  }
  std::int16_t left = 0, right = 0;
  if (!ReadTerm(relation.left, left) || !ReadTerm(relation.right, right)) return false;
  const int order = (left > right) - (left < right) + 1;  // 0, 1 or 2
  holds = (relation.holdsWhen >> order) & 1u;
  return true;
}

// The value of an integer of terms; false where an element is not found.
[[gnu::always_inline]] inline bool ReadTerms(const TermValue& terms, std::int16_t& value) {
  std::int16_t left = 0, right = 0;
  if (!ReadTerm(terms.left, left)) return false;
  if (!terms.two) {
    value = left;
    return true;
  }
  if (!ReadTerm(terms.right, right)) return false;
  // The low 16 bits.
  switch (terms.op) {
    case TypedOp::IntegerMinus: value = static_cast<std::int16_t>(left - right); break;
    case TypedOp::IntegerTimes: value = static_cast<std::int16_t>(left * right); break;
    default: value = static_cast<std::int16_t>(left + right); break;
  }
  return true;
}

// The value of a Typed integer expression; false where it fails.
[[gnu::always_inline]] inline bool IntegerValue(const CompiledExpression& expression,
                                                std::int16_t& value) {
  if (expression.terms.left.at) return ReadTerms(expression.terms, value);
  if (!RunTyped(expression)) return false;
  value = *expression.result.integer;
  return true;
}

// Computes a Typed expression into `result`.
bool EvaluateTyped(const CompiledExpression& expression, Value& result);

}  // namespace interp
