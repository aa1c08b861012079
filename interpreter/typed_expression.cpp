#include "interpreter/typed_expression.h"

#include <algorithm>
#include <memory>

#include "interpreter/evaluate.h"
#include "interpreter/fixed_stack.h"
#include "interpreter/numbers.h"
#include "interpreter/run_state.h"

namespace interp {
namespace {

using Op = TypedOp;
using Code = OperatorCode;

bool IsRelation(Code code) { return code >= Code::Equal && code <= Code::NotEqual; }
bool IsArithmetic(Code code) { return code >= Code::Plus && code <= Code::Divide; }

// An operand of the expression being typed, as its postfix walk leaves it.
struct TypedOperand {
  ValueType type = 0;
  Operand where{};
  bool constant = false;  // `where` is a constant of its own
  // An integer computed by the step `producer` as `base` plus or minus a
  // constant: its low 8 bits are those of `base` with `shift` added.
  std::int32_t producer = -1;
  Operand base{};
  std::uint8_t shift = 0;
};

// Turns the postfix walk of an expression into typed steps.
class Builder {
 public:
  Builder(RunState& run, std::vector<TypedStep>& steps)
      : run_(run), cache_(*run.Cache), steps_(steps) {}

  // Gives Untyped for anything no typed step takes, NotYet while some name has
  // no record.
  Typing Build(const CompiledExpression& expression) {
    const CompiledToken* const tokens = cache_.CompiledTokens().data() + expression.first;
    bool indexed = false;  // the last token was an index pair
    for (std::uint32_t k = 0; k < expression.size; ++k) {
      const CompiledToken& token = tokens[k];
      if (indexed && token.step != PostfixStep::Name) return Typing::Untyped;
      Typing typing = Typing::Typed;
      switch (token.step) {
        case PostfixStep::Constant: typing = Constant(cache_.Constants()[token.constant]); break;
        case PostfixStep::Name:
          typing = Name(token.token.text, indexed);
          indexed = false;
          break;
        case PostfixStep::IndexPair:
          if (operands_.Size() < 2 || operands_.Top().type != IntegerType ||
              operands_.Top(1).type != IntegerType)
            return Typing::Untyped;
          indexed = true;  // the element step takes both indices
          break;
        case PostfixStep::Call: return Typing::Untyped;
        case PostfixStep::Operator: typing = Operator(token.code); break;
      }
      if (typing != Typing::Typed) return typing;
    }
    if (indexed || operands_.Size() != 1) return Typing::Untyped;
    return Typing::Typed;
  }

  const TypedOperand& Result() const { return operands_.Top(); }
  bool MayFail() const { return mayFail_; }

 private:
  Typing Constant(const Value& constant) {
    if (constant.Type != IntegerType && constant.Type != RealType) return Typing::Untyped;
    TypedSlot& slot = cache_.AddTypedConstant();
    TypedOperand& pushed = operands_.PushDefault();
    pushed.type = constant.Type;
    pushed.constant = true;
    if (constant.Type == IntegerType) {
      slot.integer = constant.Storage.Integer;
      pushed.where.integer = &slot.integer;
    } else {
      slot.real = constant.Storage.Real;
      pushed.where.real = &slot.real;
    }
    return Typing::Typed;
  }

  Typing Name(std::string_view name, bool indexed) {
    if (!IsDeclared(run_, name)) return Typing::NotYet;
    NameRecords* names = cache_.NamesAt(name);
    if (!names || !names->first || (indexed && names->rows == 0)) return Typing::Untyped;
    const ValueType type = BaseType(names->first->Type);
    if (type != IntegerType && type != RealType && type != LogicalType) return Typing::Untyped;
    if (!indexed) {
      Variable* variable = KnownElement(run_, name, 0, 0);
      if (!variable) return Typing::Untyped;
      operands_.Push(TypedOperand{type, Field(type, variable->Storage)});
      return Typing::Typed;
    }
    // In a table of one index, the second index is the constant 0.
    const TypedOperand& second = operands_.Top();
    const bool row =
        names->columns == 1 && names->first2 == 0 && second.constant && *second.where.integer == 0;
    TypedStep step;
    step.op = type == IntegerType ? (row ? Op::RowInteger : Op::ElementInteger)
              : type == RealType  ? (row ? Op::RowReal : Op::ElementReal)
                                  : (row ? Op::RowLogical : Op::ElementLogical);
    step.names = names;
    // The second index was computed last.
    step.b = AsIndex(operands_.Top(), step.shiftB);
    step.a = AsIndex(operands_.Top(1), step.shiftA);
    operands_.Pop(2);
    Push(step, type);
    mayFail_ = true;
    return Typing::Typed;
  }

  Typing Operator(Code code) {
    const bool logical = code == Code::And || code == Code::Or;
    if (operands_.Size() < 2 || !(IsArithmetic(code) || IsRelation(code) || logical))
      return Typing::Untyped;
    const ValueType left = operands_.Top(1).type, right = operands_.Top().type;
    TypedStep step;
    ValueType result = LogicalType;
    if (logical) {
      if (left != LogicalType || right != LogicalType) return Typing::Untyped;
      step.op = code == Code::And ? Op::And : Op::Or;
    } else if (!IsNumericType(left) || !IsNumericType(right)) {
      return Typing::Untyped;
    } else if (left == IntegerType && right == IntegerType && code != Code::Divide) {
      step.op = Shifted(IsRelation(code) ? Op::IntegerEqual : Op::IntegerPlus, code);
      if (!IsRelation(code)) result = IntegerType;
    } else {
      MakeReal(operands_.Top(1), operands_.Size() - 2);
      MakeReal(operands_.Top(), operands_.Size() - 1);
      step.op = Shifted(IsRelation(code) ? Op::RealEqual : Op::RealPlus, code);
      if (!IsRelation(code)) result = RealType;
      if (!IsRelation(code)) mayFail_ = true;
    }
    const TypedOperand lhs = operands_.Top(1), rhs = operands_.Top();
    step.b = rhs.where;
    step.a = lhs.where;
    operands_.Pop(2);
    Push(step, result);
    const bool plus = step.op == Op::IntegerPlus, minus = step.op == Op::IntegerMinus;
    if ((plus || minus) && rhs.constant) MarkShifted(lhs, *rhs.where.integer, minus);
    if (plus && lhs.constant && !rhs.constant) MarkShifted(rhs, *lhs.where.integer, false);
    return Typing::Typed;
  }

  // Marks the operand just pushed as `base` plus (or minus) `constant`.
  void MarkShifted(const TypedOperand& base, std::int16_t constant, bool minus) {
    TypedOperand& pushed = operands_.Top();
    pushed.producer = static_cast<std::int32_t>(steps_.size() - 1);
    pushed.base = base.where;
    pushed.shift = static_cast<std::uint8_t>(minus ? -constant : constant);
  }

  // Where an element step reads an index from: the operand itself, or the
  // base of a shifted one whose step was the last, which then goes.
  Operand AsIndex(const TypedOperand& index, std::uint8_t& shift) {
    shift = 0;
    if (index.producer < 0 || index.producer + 1 != static_cast<std::int32_t>(steps_.size()))
      return index.where;
    steps_.pop_back();
    shift = index.shift;
    return index.base;
  }

  // The step for `code` in the group of steps that begins with `first`, in the
  // order of the operator codes.
  static Op Shifted(Op first, Code code) {
    const Code base =
        first == Op::IntegerEqual || first == Op::RealEqual ? Code::Equal : Code::Plus;
    return static_cast<Op>(static_cast<int>(first) + static_cast<int>(code) -
                           static_cast<int>(base));
  }

  static Operand Field(ValueType type, ValueStorage& storage) {
    Operand where{};
    if (type == IntegerType)
      where.integer = &storage.Integer;
    else if (type == RealType)
      where.real = &storage.Real;
    else
      where.logical = &storage.Logical;
    return where;
  }

  // Makes `operand`, at `depth` of the stack, a real: a constant is converted
  // here, anything else by a step into the scratch slot of its depth.
  void MakeReal(TypedOperand& operand, std::size_t depth) {
    if (operand.type != IntegerType) return;
    operand.type = RealType;
    if (operand.constant) {
      TypedSlot& slot = cache_.AddTypedConstant();
      slot.real = *operand.where.integer;
      operand.where.real = &slot.real;
      return;
    }
    TypedStep step;
    step.op = Op::RealOfInteger;
    step.a = operand.where;
    step.to.real = &cache_.Scratch(depth).real;
    steps_.push_back(step);
    operand.where = step.to;
  }

  // Appends `step`, whose result of type `type` goes to the scratch slot of the
  // depth it is pushed at.
  void Push(TypedStep& step, ValueType type) {
    TypedSlot& slot = cache_.Scratch(operands_.Size());
    step.to = type == IntegerType ? Operand{.integer = &slot.integer}
              : type == RealType  ? Operand{.real = &slot.real}
                                  : Operand{.logical = &slot.logical};
    steps_.push_back(step);
    operands_.Push(TypedOperand{type, step.to});
  }

  RunState& run_;
  RunCache& cache_;
  std::vector<TypedStep>& steps_;
  FixedStack<TypedOperand, kMaxPostfix> operands_;
  bool mayFail_ = false;
};

// The integer at `where` as a term: a name or a constant itself, or what the
// last step of `steps` to store there stores when it reads a one-index element;
// `at` nullptr when it is neither. The callers take a term only where `steps`
// are all its terms' own, so an element's index is then a name or a constant.
IntegerTerm TermOf(const RunCache& cache, std::span<const TypedStep> steps, Operand where) {
  IntegerTerm term;
  if (!cache.IsScratch(where.integer)) {
    term.at = where.integer;
    return term;
  }
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    if (step->to.integer != where.integer) continue;
    if (step->op == Op::RowInteger) {
      term.at = step->a.integer;
      term.row = step->names;
      term.shift = step->shiftA;
    }
    break;
  }
  return term;
}

// The operands of the last of `steps` as two integer terms, whose own steps
// are all the others; false when they are not.
bool LastOperandsAsTerms(const RunCache& cache, std::span<const TypedStep> steps, IntegerTerm& left,
                         IntegerTerm& right) {
  const std::span<const TypedStep> before = steps.first(steps.size() - 1);
  left = TermOf(cache, before, steps.back().a);
  right = TermOf(cache, before, steps.back().b);
  const std::size_t elements = (left.row ? 1 : 0) + (right.row ? 1 : 0);
  return left.at && right.at && elements == before.size();
}

// An integer expression of `steps`, whose value is at `where`, as one or two
// integer terms; left.at nullptr when it is neither.
TermValue TermsOf(const RunCache& cache, std::span<const TypedStep> steps, Operand where) {
  TermValue terms;
  if (steps.size() <= 1) {
    terms.left = TermOf(cache, steps, where);
    if (terms.left.at) return terms;
  }
  const Op op = steps.empty() ? Op::And : steps.back().op;
  if (op != Op::IntegerPlus && op != Op::IntegerMinus && op != Op::IntegerTimes) return terms;
  IntegerTerm left, right;
  if (!LastOperandsAsTerms(cache, steps, left, right)) return terms;
  terms = {left, right, op, true};
  return terms;
}

// `steps` as a relation of two integer terms; holdsWhen 0 when they are not.
TermRelation RelationOf(const RunCache& cache, std::span<const TypedStep> steps) {
  static constexpr std::uint8_t kHoldsWhen[] = {
      0b010,  // IntegerEqual
      0b100,  // IntegerGreater
      0b001,  // IntegerLess
      0b110,  // IntegerGreaterEqual
      0b011,  // IntegerLessEqual
      0b101,  // IntegerNotEqual
  };
  TermRelation relation;
  if (steps.empty()) return relation;
  const Op op = steps.back().op;
  if (op < Op::IntegerEqual || op > Op::IntegerNotEqual) return relation;
  if (LastOperandsAsTerms(cache, steps, relation.left, relation.right))
    relation.holdsWhen = kHoldsWhen[static_cast<int>(op) - static_cast<int>(Op::IntegerEqual)];
  return relation;
}

}  // namespace

void TypeExpression(RunState& run, CompiledExpression& expression) {
  if (expression.typing != Typing::NotYet || !expression.evaluable) return;
  std::vector<TypedStep> steps;
  Builder builder(run, steps);
  expression.typing = builder.Build(expression);
  if (expression.typing != Typing::Typed) return;
  // Each expression holds its own steps, where they never move.
  expression.typedSteps = std::make_unique<TypedStep[]>(steps.size());
  std::copy(steps.begin(), steps.end(), expression.typedSteps.get());
  expression.typedSize = static_cast<std::uint32_t>(steps.size());
  expression.typedResult = builder.Result().type;
  expression.result = builder.Result().where;
  expression.mayFail = builder.MayFail();
  if (expression.typedResult == IntegerType)
    expression.terms = TermsOf(*run.Cache, steps, expression.result);
  expression.relation = RelationOf(*run.Cache, steps);
}

Typing TypedExpression(RunState& run, std::span<const Token> tokens,
                       const CompiledExpression*& expression, ExpressionPlace place) {
  CompiledExpression* kept = run.Cache->FindExpression(tokens, place);
  if (!kept) return Typing::NotYet;
  TypeExpression(run, *kept);
  expression = kept;
  return kept->evaluable ? kept->typing : Typing::Untyped;
}

std::unique_ptr<TypedStep[]> StepsInto(const CompiledExpression& expression, Value& target) {
  const std::uint32_t count = expression.typedSize;
  auto steps = std::make_unique<TypedStep[]>(count);
  std::copy(expression.typedSteps.get(), expression.typedSteps.get() + count, steps.get());
  Operand& to = steps[count - 1].to;
  switch (expression.typedResult) {
    case IntegerType: to.integer = &target.Storage.Integer; break;
    case RealType: to.real = &target.Storage.Real; break;
    default: to.logical = &target.Storage.Logical; break;
  }
  return steps;
}

bool EvaluateTyped(const CompiledExpression& expression, Value& result) {
  if (!RunTyped(expression)) return false;
  result.Type = expression.typedResult;
  const Operand where = expression.result;
  if (result.Type == IntegerType)
    result.Storage.Integer = *where.integer;
  else if (result.Type == RealType)
    result.Storage.Real = *where.real;
  else
    result.Storage.Logical = *where.logical;
  return true;
}

}  // namespace interp
