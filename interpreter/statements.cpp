#include "interpreter/statements.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "interpreter/checker.h"
#include "interpreter/console.h"
#include "interpreter/control_flow.h"
#include "interpreter/errors.h"
#include "interpreter/evaluate.h"
#include "interpreter/functions.h"
#include "interpreter/run_state.h"
#include "interpreter/typed_expression.h"

namespace interp {
namespace {

using K = TokenKind;

constexpr char kLeftArrow = 27;  // shown between a name and its new value

bool IsInputType(ValueType type) { return IsNumericType(type) || IsTextualType(type); }

// The position of the token that ends an index run starting at `from`: a comma
// at bracket depth 1 outside parentheses (when `commaEnds`), or the bracket that
// closes the target's own '['; past the tokens when neither comes.
std::size_t IndexEnd(std::span<const Token> tokens, std::size_t from, bool commaEnds) {
  int depth = 1;
  int parens = 0;  // a call's commas are inside its parentheses
  std::size_t p = from;
  for (; p <= tokens.size(); ++p) {
    const TokenKind kind = KindAt(tokens, p);
    if (kind == K::LeftBracket) {
      ++depth;
    } else if (kind == K::RightBracket) {
      if (depth == 1) break;
      --depth;
    } else if (kind == K::LeftParen) {
      ++parens;
    } else if (kind == K::RightParen) {
      --parens;
    } else if (kind == K::Comma && commaEnds && depth == 1 && parens <= 0) {
      break;
    }
  }
  return p;
}

// The index runs of a target's tokens (not empty, beginning with '['): the first
// up to a comma at bracket depth 1 or to the closing bracket, and after such a
// comma the second.
struct IndexRuns {
  std::span<const Token> first;
  std::span<const Token> second;
  bool two = false;
};

IndexRuns IndexRunsOf(std::span<const Token> tokens) {
  IndexRuns runs;
  const std::size_t end1 = IndexEnd(tokens, 2, true);
  runs.first = TokensBetween(tokens, 2, end1 - 1);
  runs.two = KindAt(tokens, end1) == K::Comma;
  if (runs.two)
    runs.second = TokensBetween(tokens, end1 + 1, IndexEnd(tokens, end1 + 1, false) - 1);
  return runs;
}

// Evaluates one index: an integer, cut to its low 8 bits.
bool IndexValue(RunState& run, std::span<const Token> tokens, std::uint8_t& index) {
  Value value;
  if (!Evaluate(run, tokens, value)) return false;
  if (value.Type != IntegerType) {
    run.ReportError(errTypeMismatch);
    return false;
  }
  index = static_cast<std::uint8_t>(value.Storage.Integer);
  return true;
}

// The text as a literal Value, cut to the literal length.
Value TextValue(std::string_view text) {
  Value value = NewValue(LiteralType);
  value.Storage.Literal.Assign(text);
  return value;
}

// Step mode shows the assigned name as written, an arrow and the stored value.
void ShowAssignment(RunState& run, std::string_view name, const Variable& target) {
  CurrentOutputLine(run).Clear();
  Value shown = TextValue(name);
  shown.Storage.Literal.Append(kLeftArrow);
  AppendOutput(run, shown);
  AppendOutput(run, target);
}

void ExecuteAssignment(RunState& run, std::span<const Token> line) {
  CheckIdentifiers(run, line, 1);
  std::size_t assign = 2;
  while (KindAt(line, assign) != K::Assign) ++assign;  // the checker saw one
  if (run.ErrorCode != errNone) return;
  Value value;
  if (!Evaluate(run, TokensBetween(line, assign + 1, line.size()), value)) return;
  std::uint8_t index1 = 0, index2 = 0;
  if (!TargetIndices(run, TokensBetween(line, 2, assign - 1), index1, index2)) return;
  const std::string_view name = line[0].text;
  if (!CanAssign(BaseType(TypeOf(run, name)), value.Type)) {
    run.ReportError(errTypeMismatch);
    return;
  }
  Variable* target = FindElement(run, name, index1, index2);
  if (!target) return;
  AssignValue(*target, value);
  if (run.StepMode) ShowAssignment(run, name, *target);
}

// The record or constant that a postfix operand step pushes when no index pair
// precedes it, if it is a text; nullptr otherwise.
const Value* TextOperand(RunState& run, const CompiledToken& step) {
  const Value* operand = nullptr;
  if (step.step == PostfixStep::Constant)
    operand = &run.Cache->Constants()[step.constant];
  else if (step.step == PostfixStep::Name)
    operand = KnownElement(run, step.token.text, 0, 0);
  return operand && IsTextualType(operand->Type) ? operand : nullptr;
}

// Whether `name := name + text` (a simple ЛИТ variable, a text constant or
// variable) has its fast form, which appends the text in place; sets it up if so.
bool PrepareAppend(RunState& run, CachedLine& kept, std::span<const Token> line) {
  const CompiledExpression* value =
      run.Cache->FindExpression(TokensBetween(line, 3, line.size()), ExpressionPlace::Value);
  if (!value || !value->evaluable || value->size != 3) return false;
  const CompiledToken* const steps = run.Cache->CompiledTokens().data() + value->first;
  const std::string_view name = line[0].text;
  Variable* target = KnownElement(run, name, 0, 0);
  if (!target || BaseType(TypeOf(run, name)) != LiteralType ||
      BaseType(target->Type) != LiteralType || steps[0].step != PostfixStep::Name ||
      KnownElement(run, steps[0].token.text, 0, 0) != target ||
      steps[2].step != PostfixStep::Operator || steps[2].code != OperatorCode::Plus)
    return false;
  const Value* appended = TextOperand(run, steps[1]);
  if (!appended) return false;
  kept.fast = FastForm::Append;
  kept.target = target;
  kept.appended = appended;
  return true;
}

// Hands the ВВОД targets from position `p` on to StartInput, until one of them
// opens an input field; the statement then waits there for Enter.
void TakeInputTargets(RunState& run, std::span<const Token> line, std::size_t p) {
  const std::size_t count = line.size();  // the closing parenthesis
  while (p < count && run.ErrorCode == errNone) {
    const std::string_view name = line[p - 1].text;
    const ValueType type = TypeOf(run, name);
    const std::size_t end = ArgumentEnd(line, p + 1, count);
    if (!IsInputType(type)) {
      run.ReportError(errTypeMismatch);
      return;
    }
    std::uint8_t index1 = 0, index2 = 0;
    if ((type & TableElementFlag) &&
        !TargetIndices(run, TokensBetween(line, p + 1, end - 1), index1, index2))
      return;
    Variable* target = FindElement(run, name, index1, index2);
    if (!target) return;
    p = end + 1;
    StartInput(run, *target);
    if (run.InputLine) {
      run.InputResume = static_cast<std::uint8_t>(p < count ? p : 0);
      return;
    }
  }
}

// An unknown name stops ВВОД and ВЫВОД only before their first target or
// argument: the rows are prepared and, for ВЫВОД, left as for any other.
void ExecuteInput(RunState& run, std::span<const Token> line) {
  CheckIdentifiers(run, line, 1);
  if (!run.StepMode) ScrollOutput(run, 0);
  TakeInputTargets(run, line, 3);
}

void ExecuteOutput(RunState& run, std::span<const Token> line) {
  CheckIdentifiers(run, line, 1);
  if (run.StepMode)
    CurrentOutputLine(run).Clear();
  else
    ScrollOutput(run, 0);
  const std::size_t count = line.size();  // the closing parenthesis
  for (std::size_t p = 3; p < count && run.ErrorCode == errNone;) {
    const std::size_t end = ArgumentEnd(line, p, count);
    Value value;
    if (Evaluate(run, TokensBetween(line, p, end - 1), value)) AppendOutput(run, value);
    p = end + 1;
  }
  AdvanceOutputRow(run);
}

// КОН: the end of the algorithm, which no open block may outlast.
void ExecuteEnd(RunState& run) {
  if (run.BlockDepth != 0)
    run.ReportError(errUnexpectedEnd);
  else
    run.EndReached = true;
}

}  // namespace

void PrepareFastAssignment(RunState& run, CachedLine& kept, std::span<const Token> line) {
  std::size_t assign = 2;
  while (KindAt(line, assign) != K::Assign) ++assign;  // the checker saw one
  const bool element = assign > 2;
  if (element && KindAt(line, 2) != K::LeftBracket) {
    kept.fast = FastForm::None;
    return;
  }
  if (kept.declaredFrom > 1) return;
  const std::string_view name = line[0].text;
  if (!element && PrepareAppend(run, kept, line)) return;
  const IndexRuns runs = element ? IndexRunsOf(TokensBetween(line, 2, assign - 1)) : IndexRuns{};
  const CompiledExpression *value = nullptr, *index1 = nullptr, *index2 = nullptr;
  const Typing typings[] = {
      TypedExpression(run, TokensBetween(line, assign + 1, line.size()), value),
      element ? TypedExpression(run, runs.first, index1) : Typing::Typed,
      runs.two ? TypedExpression(run, runs.second, index2) : Typing::Typed,
  };
  for (const Typing typing : typings) {
    if (typing == Typing::NotYet) return;
    if (typing == Typing::Untyped) kept.fast = FastForm::None;
  }
  NameRecords* table = run.Cache->NamesAt(name);
  Variable* target = element ? nullptr : KnownElement(run, name, 0, 0);
  const bool integerIndices = !element || (index1->typedResult == IntegerType &&
                                           (!index2 || index2->typedResult == IntegerType));
  if (kept.fast == FastForm::None || !integerIndices || (!element && !target) ||
      (element && (!table || !table->first || table->rows == 0)) ||
      !CanAssign(BaseType(TypeOf(run, name)), value->typedResult)) {
    kept.fast = FastForm::None;
    return;
  }
  kept.fast = element ? FastForm::ElementAssignment : FastForm::Assignment;
  kept.target = target;
  kept.table = table;
  kept.value = value;
  kept.index1 = index1;
  kept.index2 = index2;
  kept.integerTerms = value->terms.left.at && BaseType(TypeOf(run, name)) == IntegerType;
  if (!element && !kept.integerTerms && value->typedSize > 0 &&
      value->typedResult == BaseType(target->Type))
    kept.storing = StepsInto(*value, *target);
}

void PrepareFastOutput(RunState& run, CachedLine& kept, std::span<const Token> line) {
  if (kept.declaredFrom > 1) return;
  std::vector<PrintedItem> items;
  const std::size_t count = line.size();  // the closing parenthesis
  for (std::size_t p = 3; p < count;) {
    const std::size_t end = ArgumentEnd(line, p, count);
    const CompiledExpression* expression = nullptr;
    const Typing typing = TypedExpression(run, TokensBetween(line, p, end - 1), expression);
    if (typing == Typing::NotYet) return;
    PrintedItem& item = items.emplace_back();
    if (typing == Typing::Typed) {
      item.typed = expression;
    } else if (expression->evaluable && expression->size == 1) {
      // A text constant or the text variable a name denotes, not a table's.
      const CompiledToken& step = run.Cache->CompiledTokens()[expression->first];
      if (step.step != PostfixStep::Name || !(TypeOf(run, step.token.text) & TableElementFlag))
        item.text = TextOperand(run, step);
    }
    if (!item.typed && !item.text) {
      kept.fast = FastForm::None;
      return;
    }
    p = end + 1;
  }
  kept.printed = std::make_unique<PrintedItem[]>(items.size());
  std::copy(items.begin(), items.end(), kept.printed.get());
  kept.printedCount = static_cast<std::uint8_t>(items.size());
  kept.fast = FastForm::Output;
}

std::span<const Token> TokensBetween(std::span<const Token> line, std::size_t first,
                                     std::size_t last) {
  if (first < 1 || first > last || last > line.size()) return {};
  return line.subspan(first - 1, last - first + 1);
}

std::size_t ArgumentEnd(std::span<const Token> line, std::size_t from, std::size_t limit) {
  int depth = 1;
  int parens = 0;  // a call's commas are inside its parentheses
  for (std::size_t p = from; p < limit; ++p) {
    const TokenKind kind = KindAt(line, p);
    if (kind == K::LeftBracket)
      ++depth;
    else if (kind == K::RightBracket)
      --depth;
    else if (kind == K::LeftParen)
      ++parens;
    else if (kind == K::RightParen)
      --parens;
    else if (kind == K::Comma && depth <= 1 && parens <= 0)
      return p;
  }
  return limit;
}

void CheckIdentifiers(RunState& run, std::span<const Token> line, std::size_t first) {
  CachedLine* const kept = run.CurrentKept;
  const bool keptLine = kept && line.data() == kept->tokens.get();
  if (keptLine && first >= kept->declaredFrom) return;
  bool declared = true;
  for (std::size_t p = first; p <= line.size(); ++p) {
    const Token& token = line[p - 1];
    if (token.kind == K::Identifier && !IsDeclared(run, token.text) && !CallAt(run, line, p)) {
      run.ReportError(errUnknownIdentifier, token.text);
      declared = false;
    }
  }
  if (keptLine && declared) kept->declaredFrom = static_cast<std::uint8_t>(first);
}

bool TargetIndices(RunState& run, std::span<const Token> tokens, std::uint8_t& index1,
                   std::uint8_t& index2) {
  index1 = index2 = 0;
  if (tokens.empty()) return true;
  const IndexRuns runs = IndexRunsOf(tokens);
  if (!IndexValue(run, runs.first, index1)) return false;
  return !runs.two || IndexValue(run, runs.second, index2);
}

void ResumeInput(RunState& run) {
  const std::size_t resume = run.InputResume;
  run.InputResume = 0;
  std::uint16_t pos = run.CurrentLinePos;
  TokenLine tokens;
  Tokenize(run, run.ReadLine(pos), tokens);
  TakeInputTargets(run, tokens.Tokens(), resume);
}

void ExecuteLine(RunState& run, std::span<const Token> line) {
  switch (KindAt(line, 1)) {
    case K::Identifier: ExecuteAssignment(run, line); break;
    case K::Alg: ExecuteHeader(run, line); break;
    case K::Veshch:
    case K::Tsel:
    case K::Log:
    case K::Lit:
    case K::Sim: ExecuteDeclaration(run, line); break;
    case K::Nach: run.BlockDepth = 0; break;
    case K::Kon: ExecuteEnd(run); break;
    case K::Vvod: ExecuteInput(run, line); break;
    case K::Vyvod: ExecuteOutput(run, line); break;
    case K::Esli: ExecuteIf(run, line); break;
    case K::To: ExecuteThen(run); break;
    case K::Inache: ExecuteElse(run); break;
    case K::Vse: ExecuteEndOfBranches(run); break;
    case K::Vybor:
    case K::Povtorit: OpenBlock(run, KindAt(line, 1)); break;
    case K::Pri: ExecuteWhen(run, line); break;
    case K::Poka: ExecuteWhile(run, line); break;
    case K::Kts: ExecuteLoopEnd(run); break;
    case K::Dlya: ExecuteFor(run, line); break;
    case K::Do: ExecuteUntil(run, line); break;
    default: break;  // ДАНО, НАДО, НЦ, ЗНАЧ and empty lines do nothing
  }
}

}  // namespace interp
