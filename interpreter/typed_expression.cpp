#include "interpreter/typed_expression.h"

#include "interpreter/evaluate.h"
#include "interpreter/fixed_stack.h"
#include "interpreter/numbers.h"
#include "interpreter/run_state.h"

namespace interp {
namespace {

using Op = TypedOp;
using Code = OperatorCode;

// The load of a record of base type `type` as a simple name or an element.
bool LoadOf(ValueType type, bool element, TypedOp& op) {
  switch (type) {
    case IntegerType: op = element ? Op::ElementInteger : Op::LoadInteger; return true;
    case RealType: op = element ? Op::ElementReal : Op::LoadReal; return true;
    case LogicalType: op = element ? Op::ElementLogical : Op::LoadLogical; return true;
    default: return false;
  }
}

bool IsRelation(Code code) { return code >= Code::Equal && code <= Code::NotEqual; }

// The binary operators typed steps take: + - * /, the relations, И and ИЛИ.
bool IsTyped(Code code) {
  return (code >= Code::Plus && code <= Code::Divide) || IsRelation(code) || code == Code::And ||
         code == Code::Or;
}

// The operator step `op` with its right operand folded in from `operand`, the step
// that pushed it; `op` itself when that step is no push of a constant or a load of
// a simple name of the operator's operand type.
TypedOp Folded(TypedOp op, TypedOp operand) {
  const bool integer = op == Op::IntegerArithmetic || op == Op::CompareIntegers;
  const bool constant = operand == (integer ? Op::PushInteger : Op::PushReal);
  const bool variable = operand == (integer ? Op::LoadInteger : Op::LoadReal);
  if (!constant && !variable) return op;
  switch (op) {
    case Op::IntegerArithmetic:
      return constant ? Op::IntegerArithmeticConstant : Op::IntegerArithmeticVariable;
    case Op::CompareIntegers:
      return constant ? Op::CompareIntegersConstant : Op::CompareIntegersVariable;
    case Op::RealArithmetic:
      return constant ? Op::RealArithmeticConstant : Op::RealArithmeticVariable;
    case Op::CompareReals: return constant ? Op::CompareRealsConstant : Op::CompareRealsVariable;
    default: return op;
  }
}

// Appends the operator step `step`, folding the step that pushed its right
// operand into it where it can.
void AppendOperator(std::vector<TypedStep>& steps, const TypedStep& step) {
  const TypedOp folded = Folded(step.op, steps.back().op);
  if (folded == step.op) {
    steps.push_back(step);
    return;
  }
  steps.back().op = folded;  // keeps the operand's constant or variable
  steps.back().code = step.code;
}

// Builds the typed steps of `expression` by following the types of its postfix
// walk. Gives Untyped for anything no typed step takes, NotYet while some name
// has no record.
Typing Build(RunState& run, const CompiledExpression& expression, std::vector<TypedStep>& steps,
             ValueType& resultType) {
  RunCache& cache = *run.Cache;
  const CompiledToken* const tokens = cache.CompiledTokens().data() + expression.first;
  FixedStack<ValueType, kMaxPostfix> types;
  bool indexed = false;  // the last step was an index pair
  for (std::uint32_t k = 0; k < expression.size; ++k) {
    const CompiledToken& token = tokens[k];
    if (indexed && token.step != PostfixStep::Name) return Typing::Untyped;
    switch (token.step) {
      case PostfixStep::Constant: {
        const Value& constant = cache.Constants()[token.constant];
        TypedStep step{constant.Type == IntegerType ? Op::PushInteger : Op::PushReal};
        if (constant.Type != IntegerType && constant.Type != RealType) return Typing::Untyped;
        if (constant.Type == IntegerType)
          step.integer = constant.Storage.Integer;
        else
          step.real = constant.Storage.Real;
        steps.push_back(step);
        types.Push(constant.Type);
        break;
      }
      case PostfixStep::Name: {
        if (!IsDeclared(run, token.token.text)) return Typing::NotYet;
        NameRecords* names = cache.NamesAt(token.token.text);
        if (!names || !names->first || (indexed && names->rows == 0)) return Typing::Untyped;
        TypedStep step{Op::LoadInteger};
        if (!LoadOf(BaseType(names->first->Type), indexed, step.op)) return Typing::Untyped;
        if (indexed)
          step.names = names;
        else
          step.variable = KnownElement(run, token.token.text, 0, 0);
        if (!indexed && !step.variable) return Typing::Untyped;
        steps.push_back(step);
        types.Push(BaseType(names->first->Type));
        indexed = false;
        break;
      }
      case PostfixStep::IndexPair:
        if (types.Size() < 2 || types.Top() != IntegerType || types.Top(1) != IntegerType)
          return Typing::Untyped;
        types.Pop(2);
        indexed = true;  // the element step takes both indices
        break;
      case PostfixStep::Call: return Typing::Untyped;
      case PostfixStep::Operator: {
        if (types.Size() < 2 || !IsTyped(token.code)) return Typing::Untyped;
        const ValueType right = types.Top(), left = types.Top(1);
        types.Pop(2);
        const Code code = token.code;
        const bool integers = left == IntegerType && right == IntegerType;
        const bool numbers = IsNumericType(left) && IsNumericType(right);
        TypedStep step{Op::Logical, code};
        ValueType result = LogicalType;
        if (code == Code::And || code == Code::Or) {
          if (left != LogicalType || right != LogicalType) return Typing::Untyped;
        } else if (!numbers) {
          return Typing::Untyped;
        } else if (integers && code != Code::Divide) {
          step.op = IsRelation(code) ? Op::CompareIntegers : Op::IntegerArithmetic;
          if (!IsRelation(code)) result = IntegerType;
        } else {
          if (left == IntegerType) steps.emplace_back(Op::RealBelow);
          if (right == IntegerType) steps.emplace_back(Op::RealTop);
          step.op = IsRelation(code) ? Op::CompareReals : Op::RealArithmetic;
          if (!IsRelation(code)) result = RealType;
        }
        AppendOperator(steps, step);
        types.Push(result);
        break;
      }
    }
  }
  if (indexed || types.Size() != 1) return Typing::Untyped;
  resultType = types.Top();
  return Typing::Typed;
}

// One slot of the typed stack: an integer (a logical as 0 or 1) or a real.
union Slot {
  int integer;
  double real;
};

// a + b, a - b or a * b by `code`, kept to the low 16 bits.
int IntegerResult(Code code, int a, int b) {
  const int x = code == Code::Plus ? a + b : code == Code::Minus ? a - b : a * b;
  return static_cast<std::int16_t>(x);
}

// a + b, a - b, a * b or a / b by `code` into `x`; false where the operator
// functions would report an error.
bool RealResult(Code code, double a, double b, double& x) {
  switch (code) {
    case Code::Plus: x = a + b; break;
    case Code::Minus: x = a - b; break;
    case Code::Times: x = a * b; break;
    default:
      if (b == 0.0) return false;
      x = a / b;
      break;
  }
  return FitReal(x);
}

template <class Number>
bool Holds(Code code, Number a, Number b) {
  const int order = (a > b) - (a < b);  // as the comparison of values orders them
  switch (code) {
    case Code::Equal: return order == 0;
    case Code::Greater: return order > 0;
    case Code::Less: return order < 0;
    case Code::GreaterEqual: return order >= 0;
    case Code::LessEqual: return order <= 0;
    default: return order != 0;
  }
}

}  // namespace

void TypeExpression(RunState& run, CompiledExpression& expression) {
  if (expression.typing != Typing::NotYet || !expression.evaluable) return;
  std::vector<TypedStep>& steps = run.Cache->TypedSteps();
  const std::size_t first = steps.size();
  ValueType result = 0;
  expression.typing = Build(run, expression, steps, result);
  if (expression.typing != Typing::Typed) {
    steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(first), steps.end());
    return;
  }
  expression.typedFirst = static_cast<std::uint32_t>(first);
  expression.typedSize = static_cast<std::uint32_t>(steps.size() - first);
  expression.typedResult = result;
}

Typing TypedExpression(RunState& run, std::span<const Token> tokens,
                       const CompiledExpression*& expression, ExpressionPlace place) {
  CompiledExpression* kept = run.Cache->FindExpression(tokens, place);
  if (!kept) return Typing::NotYet;
  TypeExpression(run, *kept);
  expression = kept;
  return kept->evaluable ? kept->typing : Typing::Untyped;
}

bool EvaluateSteps(const RunCache& cache, const CompiledExpression& expression, Value& result) {
  const TypedStep* const steps = cache.TypedSteps().data() + expression.typedFirst;
  Slot stack[kMaxPostfix];
  Slot* end = stack;  // past the slot on top: end[-1] is the top, end[-2] below it
  for (std::uint32_t k = 0; k < expression.typedSize; ++k) {
    const TypedStep& step = steps[k];
    switch (step.op) {
      case Op::PushInteger: (end++)->integer = step.integer; break;
      case Op::PushReal: (end++)->real = step.real; break;
      case Op::LoadInteger: (end++)->integer = step.variable->Storage.Integer; break;
      case Op::LoadReal: (end++)->real = step.variable->Storage.Real; break;
      case Op::LoadLogical: (end++)->integer = step.variable->Storage.Logical; break;
      case Op::ElementInteger:
      case Op::ElementReal:
      case Op::ElementLogical: {
        // An index is the low 8 bits of its integer.
        const Variable* element =
            ElementByShape(*step.names, static_cast<std::uint8_t>(end[-2].integer),
                           static_cast<std::uint8_t>(end[-1].integer));
        if (!element) return false;
        Slot& slot = *(--end - 1);
        if (step.op == Op::ElementInteger)
          slot.integer = element->Storage.Integer;
        else if (step.op == Op::ElementReal)
          slot.real = element->Storage.Real;
        else
          slot.integer = element->Storage.Logical;
        break;
      }
      case Op::RealBelow: end[-2].real = end[-2].integer; break;
      case Op::RealTop: end[-1].real = end[-1].integer; break;
      case Op::IntegerArithmetic:
        --end;
        end[-1].integer = IntegerResult(step.code, end[-1].integer, end[0].integer);
        break;
      case Op::IntegerArithmeticConstant:
        end[-1].integer = IntegerResult(step.code, end[-1].integer, step.integer);
        break;
      case Op::IntegerArithmeticVariable:
        end[-1].integer = IntegerResult(step.code, end[-1].integer, step.variable->Storage.Integer);
        break;
      case Op::RealArithmetic:
        --end;
        if (!RealResult(step.code, end[-1].real, end[0].real, end[-1].real)) return false;
        break;
      case Op::RealArithmeticConstant:
        if (!RealResult(step.code, end[-1].real, step.real, end[-1].real)) return false;
        break;
      case Op::RealArithmeticVariable:
        if (!RealResult(step.code, end[-1].real, step.variable->Storage.Real, end[-1].real))
          return false;
        break;
      case Op::CompareIntegers:
        --end;
        end[-1].integer = Holds(step.code, end[-1].integer, end[0].integer);
        break;
      case Op::CompareIntegersConstant:
        end[-1].integer = Holds(step.code, end[-1].integer, int{step.integer});
        break;
      case Op::CompareIntegersVariable:
        end[-1].integer = Holds(step.code, end[-1].integer, int{step.variable->Storage.Integer});
        break;
      case Op::CompareReals:
        --end;
        end[-1].integer = Holds(step.code, end[-1].real, end[0].real);
        break;
      case Op::CompareRealsConstant:
        end[-1].integer = Holds(step.code, end[-1].real, step.real);
        break;
      case Op::CompareRealsVariable:
        end[-1].integer = Holds(step.code, end[-1].real, step.variable->Storage.Real);
        break;
      case Op::Logical: {
        const bool a = end[-2].integer != 0, b = end[-1].integer != 0;
        (--end)[-1].integer = step.code == Code::And ? a && b : a || b;
        break;
      }
    }
  }
  result.Type = expression.typedResult;
  ValueStorage& storage = result.Storage;
  const Slot& top = end[-1];
  if (result.Type == IntegerType)
    storage.Integer = static_cast<std::int16_t>(top.integer);
  else if (result.Type == RealType)
    storage.Real = top.real;
  else
    storage.Logical = static_cast<std::uint8_t>(top.integer);
  return true;
}

}  // namespace interp
