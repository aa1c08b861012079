/*
 * Finds or builds the postfix form of an expression in the run's cache and evaluates it, trying
 * the typed form first and the general stack walk second. Steps and constants of all expressions
 * share the cache's two vectors, and an expression refers to its steps by offset and size. A
 * refusal at any stage comes back as false, and the caller then evaluates the same tokens from the
 * beginning. A translation with calls also depends on which variables exist, so it is checked
 * again before use when their number has changed.
 */
#include "interpreter/compiled_expression.h"

#include "interpreter/errors.h"
#include "interpreter/evaluate.h"
#include "interpreter/fixed_stack.h"
#include "interpreter/functions.h"
#include "interpreter/operators.h"
#include "interpreter/run_state.h"
#include "interpreter/typed_expression.h"

namespace interp {
namespace {

using ValueStack = FixedStack<Value, kMaxPostfix>;

// Translates `tokens` and keeps the result, evaluable or not.
CompiledExpression& Compile(RunState& run, std::span<const Token> tokens, ExpressionPlace place) {
  RunCache& cache = *run.Cache;
  std::vector<CompiledToken>& compiled = cache.CompiledTokens();
  // An offset, not a pointer, because later expressions append to the same vector and may move its
  // storage.
  const std::uint32_t first = static_cast<std::uint32_t>(compiled.size());
  RunState::Probe probe(run);
  PostfixTokens postfix;
  bool evaluable = ToPostfix(run, tokens, postfix, place);
  bool calls = false;
  for (const Token& token : postfix.Items()) {
    // A step that cannot be translated ends the loop on the next round. The steps already appended
    // stay in the vector, and the expression is kept as not evaluable.
    if (!evaluable) break;
    CompiledToken step{PostfixStep::Operator, OperatorCode::None, nullptr, 0, token};
    if (token.kind == TokenKind::Number || token.kind == TokenKind::StringLiteral) {
      Value& constant = cache.Constants().emplace_back(NewValue(IntegerType));
      LiteralValue(run, token, constant);
      step.step = PostfixStep::Constant;
      step.constant = static_cast<std::uint16_t>(cache.Constants().size() - 1);
    } else if (token.kind == TokenKind::Identifier) {
      step.step = PostfixStep::Name;
    } else if (token.kind == TokenKind::IndexPair) {
      step.step = PostfixStep::IndexPair;
    } else if (token.kind == TokenKind::Call) {
      // rnd gives another value each time, so it must not be called once here and
      // again by the literal engine: such an expression is always evaluated there.
      step.step = PostfixStep::Call;
      step.function = FindFunction(token.text);
      evaluable = step.function && step.function->body != Rnd;
      calls = true;
    } else if (kOperatorKinds.Contains(token.kind)) {
      step.code = OperatorOf(token);
    } else {
      evaluable = false;
    }
    compiled.push_back(step);
  }
  // Constant indices are 16 bits wide, so an index cast above may have wrapped once the pool is
  // larger; refusing the expression here keeps such an index from being used.
  evaluable = evaluable && !probe.Failed() && cache.Constants().size() <= UINT16_MAX;
  CompiledExpression& expression = cache.AddExpression(tokens, first, evaluable, place);
  // Records the variable count for which the names were found to be calls; kNoCalls spares
  // expressions without calls the later test.
  expression.callsCheckedAt = calls ? run.VariableCount : CompiledExpression::kNoCalls;
  return expression;
}

// A name is a call only while no variable has it, so the translation of an
// expression with calls holds until a call's name is declared; it is tested
// again whenever variables have been added since.
bool CallsStillHold(RunState& run, CompiledExpression& expression) {
  if (expression.callsCheckedAt == CompiledExpression::kNoCalls ||
      expression.callsCheckedAt == run.VariableCount)
    return true;
  const CompiledToken* const steps = run.Cache->CompiledTokens().data() + expression.first;
  for (std::uint32_t k = 0; k < expression.size; ++k) {
    if (steps[k].step == PostfixStep::Call && IsDeclared(run, steps[k].token.text)) {
      // The refusal is permanent for this kept expression: later evaluations stop at the
      // `evaluable` test and go to the literal engine.
      expression.evaluable = false;
      return false;
    }
  }
  // Remembers the new count, so a loop that declares nothing searches the names once, not on each
  // pass.
  expression.callsCheckedAt = run.VariableCount;
  return true;
}

// Pushes a copy of `value` (its base type, its content). Only the field of the
// type is read later, so a number is copied alone.
void PushCopy(ValueStack& stack, const Value& value) {
  Value& pushed = stack.PushDefault();
  // With the base type stored, Walk can compare operand types directly with IntegerType, also for
  // table elements.
  pushed.Type = BaseType(value.Type);
  if (pushed.Type == IntegerType)
    pushed.Storage.Integer = value.Storage.Integer;
  else if (pushed.Type == RealType)
    pushed.Storage.Real = value.Storage.Real;
  else
    AssignValue(pushed, value);
}

// Integer + - * and the comparisons of two integers, as the operator functions
// compute them; false for any other operator.
bool IntegerOperator(OperatorCode code, std::int16_t a, std::int16_t b, Value& result) {
  // The operands arrive by value, so `result` may be the left operand's own stack slot, as it is
  // in Walk.
  int integer = 0;
  bool logical = false;
  switch (code) {
    case OperatorCode::Plus: integer = a + b; break;
    case OperatorCode::Minus: integer = a - b; break;
    case OperatorCode::Times: integer = a * b; break;
    case OperatorCode::Equal: logical = a == b; break;
    case OperatorCode::Greater: logical = a > b; break;
    case OperatorCode::Less: logical = a < b; break;
    case OperatorCode::GreaterEqual: logical = a >= b; break;
    case OperatorCode::LessEqual: logical = a <= b; break;
    case OperatorCode::NotEqual: logical = a != b; break;
    default: return false;
  }
  // Relies on the enumeration order: Plus, Minus and Times must come before the six comparisons.
  if (code <= OperatorCode::Times) {
    result.Type = IntegerType;
    // For example, 300 * 300 is 90000 and is stored as 24464.
    result.Storage.Integer = static_cast<std::int16_t>(integer);  // the low 16 bits
  } else {
    result.Type = LogicalType;
    result.Storage.Logical = logical ? 1 : 0;
  }
  return true;
}

// The walk of EvaluatePostfix over a compiled form, stopping at the first step
// that would report an error.
bool Walk(RunState& run, const CompiledExpression& expression, Value& result) {
  RunCache& cache = *run.Cache;
  // Growth of CompiledTokens() would leave this pointer dangling, so nothing called from the loop
  // may compile another expression.
  const CompiledToken* const steps = cache.CompiledTokens().data() + expression.first;
  ValueStack stack;
  // The indices pass from an IndexPair step to the Name step right after it. Every other step sets
  // them back to 0, so a name without indices reads element 0, 0.
  std::uint8_t index1 = 0;
  std::uint8_t index2 = 0;
  for (std::uint32_t k = 0; k < expression.size; ++k) {
    const CompiledToken& step = steps[k];
    switch (step.step) {
      case PostfixStep::Constant:
        PushCopy(stack, cache.Constants()[step.constant]);
        index1 = index2 = 0;
        continue;
      case PostfixStep::Name: {
        const Variable* record = KnownElement(run, step.token.text, index1, index2);
        if (!record) return false;
        PushCopy(stack, *record);
        index1 = index2 = 0;
        continue;
      }
      case PostfixStep::Call: {
        const FunctionRow& function = *step.function;
        // The arguments are the top `arity` values in the order they were pushed. They stay on the
        // stack during the call and are popped only after it succeeds.
        if (stack.Size() < function.arity) return false;
        Value value;
        RunState::Probe probe(run);
        if (!function.body(run, stack.Items().last(function.arity), value) || probe.Failed())
          return false;
        stack.Pop(function.arity);
        PushCopy(stack, value);
        index1 = index2 = 0;
        continue;
      }
      default: break;
    }
    if (step.step == PostfixStep::Operator && step.code != OperatorCode::None &&
        RowOf(step.code).prefix) {
      if (stack.Empty()) return false;
      index1 = index2 = 0;
      // A prefix operator has one operand, passed in both places; the copy keeps it intact while
      // the result goes into its slot.
      const Value operand = stack.Top();
      RunState::Probe probe(run);
      if (Operate(run, step.code, operand, operand, stack.Top()) != OperatorOutcome::Done ||
          probe.Failed())
        return false;
      continue;
    }
    if (stack.Size() < 2) return false;
    index1 = index2 = 0;
    Value& left = stack.Top(1);
    const Value& right = stack.Top();
    if (step.step == PostfixStep::IndexPair) {
      if (left.Type != IntegerType || right.Type != IntegerType) return false;
      // Only the low 8 bits count as an index, so 258 selects 2.
      index1 = static_cast<std::uint8_t>(left.Storage.Integer);
      index2 = static_cast<std::uint8_t>(right.Storage.Integer);
      stack.Pop(2);
      continue;
    }
    // Two integers take the short way; other types, and operators IntegerOperator does not know,
    // such as division, go through Operate.
    if (left.Type != IntegerType || right.Type != IntegerType ||
        !IntegerOperator(step.code, left.Storage.Integer, right.Storage.Integer, left)) {
      RunState::Probe probe(run);
      if (Operate(run, step.code, left, right, left) != OperatorOutcome::Done || probe.Failed())
        return false;
    }
    // The result already stands in the left operand's slot, so only the right operand is dropped.
    stack.Pop();
  }
  // An expression without steps leaves nothing on the stack and is refused.
  if (stack.Empty()) return false;
  result.Type = stack[0].Type;
  AssignValue(result, stack[0]);
  return true;
}

}  // namespace

bool EvaluateCompiled(RunState& run, std::span<const Token> tokens, Value& result,
                      ExpressionPlace place) {
  if (!run.Cache || run.ErrorCode != errNone || !run.Cache->InText(tokens)) return false;
  CompiledExpression* expression = run.Cache->FindExpression(tokens, place);
  // An expression that failed to translate is kept too, so the next evaluation finds it and
  // refuses it without translating again.
  if (!expression) expression = &Compile(run, tokens, place);
  if (!expression->evaluable || !CallsStillHold(run, *expression)) return false;
  TypeExpression(run, *expression);
  // When the typed evaluation gives up, Walk starts again from the first step and does not depend
  // on anything left in `result`.
  if (expression->typing == Typing::Typed && EvaluateTyped(*expression, result)) return true;
  return Walk(run, *expression, result);
}

}  // namespace interp
