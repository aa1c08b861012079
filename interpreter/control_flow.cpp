#include "interpreter/control_flow.h"

#include "charset/literal.h"
#include "interpreter/console.h"
#include "interpreter/errors.h"
#include "interpreter/evaluate.h"
#include "interpreter/operators.h"
#include "interpreter/run_state.h"
#include "interpreter/statements.h"
#include "interpreter/typed_expression.h"

namespace interp {
namespace {

using K = TokenKind;

// Removes up to `n` entries from the block stack.
void CloseBlocks(RunState& run, std::uint8_t n) {
  run.BlockDepth = run.BlockDepth > n ? static_cast<std::uint8_t>(run.BlockDepth - n) : 0;
}

// Moves NextLinePos to the next line at the current depth whose first token is
// in `stopSet` (or КОН); gives the kind found.
TokenKind SkipTo(RunState& run, const KindSet& stopSet) {
  std::uint32_t depth = run.BlockDepth;
  return run.ScanForward(stopSet, depth, run.NextLinePos);
}

// Evaluates a condition into `holds`; false after a report (code 9 when the value
// is not logical).
bool Condition(RunState& run, std::span<const Token> tokens, bool& holds) {
  Value value;
  if (!Evaluate(run, tokens, value, ExpressionPlace::Condition)) return false;
  if (value.Type != LogicalType) {
    run.ReportError(errTypeMismatch);
    return false;
  }
  holds = value.Storage.Logical != 0;
  return true;
}

// The condition of an ЕСЛИ or ПОКА line (tokens 2 to the last), once every
// identifier of the line is known; false after a report.
bool LineCondition(RunState& run, std::span<const Token> line, bool& holds) {
  CheckIdentifiers(run, line, 1);
  if (run.ErrorCode != errNone) return false;
  return Condition(run, line.subspan(1), holds);
}

// Leaves the loop whose header has just been executed: skips to its КЦ, closes
// its block and goes on after the КЦ. When КОН comes first (the КЦ is missing)
// the block stays open, so that КОН reports it.
void LeaveLoop(RunState& run) {
  if (SkipTo(run, {K::Kts}) == K::Kon) return;
  CloseBlocks(run, 1);
  run.ReadLine(run.NextLinePos);
}

// Step mode shows a condition and its outcome beside the ЕСЛИ line.
void ShowCondition(RunState& run, std::span<const Token> condition, bool holds) {
  Value shown = NewValue(LiteralType);
  for (const Token& token : condition) shown.Storage.Literal.Append(token.text);
  shown.Storage.Literal.Append(holds ? " ? Да"_cp : " ? Нет"_cp);
  CurrentOutputLine(run).Clear();
  AppendOutput(run, shown);
}

// The condition of a ПРИ line: from token 2, operands and operators up to the colon.
std::span<const Token> ChoiceCondition(std::span<const Token> line) {
  constexpr KindSet kOperands = KindSet::Range(K::ArithmeticOp, K::Comma) |
                                KindSet::Range(K::Number, K::StringLiteral) | kWordOperatorKinds;
  std::size_t end = 2;
  while (kOperands.Contains(KindAt(line, end))) ++end;
  return TokensBetween(line, 2, end - 1);
}

// The first position from `from` on whose token is of `kind`; past the line when
// there is none.
std::size_t Find(std::span<const Token> line, std::size_t from, TokenKind kind) {
  while (from <= line.size() && KindAt(line, from) != kind) ++from;
  return from;
}

// The step expression of a ДЛЯ line whose ШАГ is at `step`: the tokens after it
// up to the first that is no operand, operator or bracket, or to a comma outside
// a call's parentheses.
std::span<const Token> StepExpression(std::span<const Token> line, std::size_t step) {
  constexpr KindSet kStepTokens = KindSet::Range(K::ArithmeticOp, K::RightBracket) |
                                  KindSet::Range(K::Number, K::StringLiteral);
  std::size_t end = step + 1;
  for (int parens = 0;
       kStepTokens.Contains(KindAt(line, end)) || (KindAt(line, end) == K::Comma && parens > 0);
       ++end) {
    if (KindAt(line, end) == K::LeftParen) ++parens;
    if (KindAt(line, end) == K::RightParen) --parens;
  }
  return TokensBetween(line, step + 1, end - 1);
}

// The kept typed integer expression of `tokens` into `expression`; false while it
// is not known yet, and `none` set when it will never be one.
bool IntegerExpression(RunState& run, std::span<const Token> tokens,
                       const CompiledExpression*& expression, bool& none) {
  const Typing typing = TypedExpression(run, tokens, expression);
  if (typing == Typing::NotYet) return false;
  none = typing == Typing::Untyped || expression->typedResult != IntegerType;
  return !none;
}

// Adds `step` to the loop variable; a sum the variable cannot hold is code 9.
bool StoreSum(RunState& run, Variable& variable, const Value& step) {
  Value sum;
  if (!ApplyOperator(run, OperatorCode::Plus, variable, step, sum)) return false;
  if (!CanAssign(BaseType(variable.Type), sum.Type)) {
    run.ReportError(errTypeMismatch);
    return false;
  }
  AssignValue(variable, sum);
  return true;
}

}  // namespace

void ExecuteIf(RunState& run, std::span<const Token> line) {
  bool holds = false;
  if (!LineCondition(run, line, holds)) return;
  OpenBlock(run, K::Esli);
  if (run.ErrorCode != errNone) return;
  if (!holds) SkipTo(run, {K::Inache, K::Vse});
  if (run.StepMode) ShowCondition(run, line.subspan(1), holds);
}

void ExecuteThen(RunState& run) {
  if (BlockHeader(run) == K::Esli)
    OpenBlock(run, K::To);
  else
    run.ReportError(errStatement);
}

void ExecuteElse(RunState& run) {
  switch (BlockHeader(run)) {
    case K::To:  // the true branch has ended
      SkipTo(run, {K::Vse});
      run.RunLine();  // the ВСЕ runs within this step
      break;
    case K::Esli:
    case K::Vybor:  // the condition was false, or no ПРИ held
      OpenBlock(run, K::Inache);
      break;
    case K::Pri:  // a ПРИ branch has ended
      CloseBlocks(run, 1);
      SkipTo(run, {K::Vse});
      run.RunLine();
      break;
    default: run.ReportError(errStatement); break;
  }
}

void ExecuteEndOfBranches(RunState& run) {
  switch (BlockHeader(run)) {
    case K::To:
    case K::Inache:
    case K::Pri: CloseBlocks(run, 2); break;
    case K::Esli:
    case K::Vybor: CloseBlocks(run, 1); break;
    default: run.ReportError(errStatement); break;
  }
}

void ExecuteWhen(RunState& run, std::span<const Token> line) {
  switch (BlockHeader(run)) {
    case K::Vybor: {  // this ПРИ is being tested
      CheckIdentifiers(run, line, 1);
      if (run.ErrorCode != errNone) return;
      bool holds = false;
      if (!Condition(run, ChoiceCondition(line), holds)) return;
      if (holds)
        OpenBlock(run, K::Pri);
      else
        SkipTo(run, {K::Inache, K::Vse, K::Pri});
      break;
    }
    case K::Pri:  // the previous branch has ended
      CloseBlocks(run, 1);
      SkipTo(run, {K::Vse});
      break;
    default: run.ReportError(errStatement); break;
  }
}

void ExecuteWhile(RunState& run, std::span<const Token> line) {
  bool holds = false;
  if (!LineCondition(run, line, holds)) return;
  OpenBlock(run, K::Poka);
  if (run.ErrorCode == errNone && !holds) LeaveLoop(run);
}

void ExecuteLoopEnd(RunState& run) {
  const TokenKind header = BlockHeader(run);
  if (header != K::Poka && header != K::Dlya) {
    run.ReportError(errStatement);
    return;
  }
  run.NextLinePos = run.BlockStarts[run.BlockDepth];
  CloseBlocks(run, 1);
  if (header == K::Dlya) run.ForReentry = true;
}

// ДЛЯ name[indices] ОТ start ДО limit [ШАГ step]. On the first entry the variable
// takes the start value; back from КЦ it takes its step. The loop goes on while
// the variable is not greater than the limit.
void ExecuteFor(RunState& run, std::span<const Token> line) {
  CheckIdentifiers(run, line, 2);
  if (run.ErrorCode != errNone) return;
  const std::size_t from = Find(line, 3, K::Ot);
  const std::size_t to = Find(line, from + 1, K::Do);
  const std::size_t step = Find(line, to + 1, K::Shag);
  const std::string_view name = line[1].text;
  const ValueType type = BaseType(TypeOf(run, name));

  std::uint8_t index1 = 0, index2 = 0;
  if (!TargetIndices(run, TokensBetween(line, 3, from - 1), index1, index2)) return;
  Value start;
  if (!Evaluate(run, TokensBetween(line, from + 1, to - 1), start)) return;
  if (!CanAssign(type, start.Type) || (type != RealType && type != IntegerType)) {
    run.ReportError(errTypeMismatch);
    return;
  }
  Variable* variable = FindElement(run, name, index1, index2);
  if (!variable) return;
  if (!run.ForReentry) {
    AssignValue(*variable, start);
  } else if (step < line.size()) {
    Value stepValue;
    if (!Evaluate(run, StepExpression(line, step), stepValue)) return;
    if (!StoreSum(run, *variable, stepValue)) return;
  } else {
    Value one = NewValue(IntegerType);
    one.Storage.Integer = 1;
    if (!StoreSum(run, *variable, one)) return;
  }

  Value limit;
  if (!Evaluate(run, TokensBetween(line, to + 1, step - 1), limit)) return;
  if (!OperandsCompatible(type, limit.Type)) {
    run.ReportError(errTypeMismatch);
    return;
  }
  OpenBlock(run, K::Dlya);
  if (run.ErrorCode != errNone) return;
  Value passed;
  if (!ApplyOperator(run, OperatorCode::Greater, *variable, limit, passed)) return;
  if (passed.Storage.Logical != 0) LeaveLoop(run);
  run.ForReentry = false;
}

void ExecuteUntil(RunState& run, std::span<const Token> line) {
  if (BlockHeader(run) != K::Povtorit) {
    run.ReportError(errStatement);
    return;
  }
  CheckIdentifiers(run, line, 2);
  if (run.ErrorCode != errNone) return;
  bool holds = false;
  if (!Condition(run, line.subspan(1), holds)) return;
  if (!holds) run.NextLinePos = run.BlockStarts[run.BlockDepth];  // once more
  CloseBlocks(run, 1);
}

void PrepareFastFor(RunState& run, CachedLine& kept, std::span<const Token> line) {
  const std::size_t from = Find(line, 3, K::Ot);
  const std::size_t to = Find(line, from + 1, K::Do);
  const std::size_t step = Find(line, to + 1, K::Shag);
  if (from != 3) {
    kept.fast = FastForm::None;
    return;
  }
  if (kept.declaredFrom > 2) return;
  Variable* variable = KnownElement(run, line[1].text, 0, 0);
  if (!variable || BaseType(TypeOf(run, line[1].text)) != IntegerType) {
    kept.fast = FastForm::None;
    return;
  }
  bool none = false;
  const CompiledExpression *start = nullptr, *limit = nullptr, *increment = nullptr;
  const bool known =
      IntegerExpression(run, TokensBetween(line, from + 1, to - 1), start, none) &&
      IntegerExpression(run, TokensBetween(line, to + 1, step - 1), limit, none) &&
      (step >= line.size() || IntegerExpression(run, StepExpression(line, step), increment, none));
  if (none) kept.fast = FastForm::None;
  if (!known) return;
  kept.fast = FastForm::CountingLoop;
  kept.target = variable;
  kept.value = start;
  kept.limit = limit;
  kept.step = increment;
}

void PrepareFastCondition(RunState& run, CachedLine& kept, std::span<const Token> line) {
  if (kept.declaredFrom > 1) return;
  const CompiledExpression* condition = nullptr;
  const Typing typing =
      TypedExpression(run, line.subspan(1), condition, ExpressionPlace::Condition);
  if (typing == Typing::Typed && condition->typedResult == LogicalType) {
    kept.fast = line[0].kind == K::Esli ? FastForm::Condition : FastForm::LoopCondition;
    kept.value = condition;
  } else if (typing != Typing::NotYet) {
    kept.fast = FastForm::None;
  }
}

TokenKind BlockHeader(RunState& run) {
  if (run.BlockDepth == 0) return K::None;
  if (run.Cache) return run.BlockKinds[run.BlockDepth];
  std::uint16_t pos = run.BlockStarts[run.BlockDepth];
  TokenLine tokens;
  Tokenize(run, run.ReadLine(pos), tokens);
  return KindAt(tokens.Tokens(), 1);
}

}  // namespace interp
