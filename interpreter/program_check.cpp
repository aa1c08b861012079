#include "interpreter/program_check.h"

#include <array>
#include <span>

#include "interpreter/checker.h"
#include "interpreter/errors.h"
#include "interpreter/evaluate.h"
#include "interpreter/run_screen.h"
#include "interpreter/run_state.h"
#include "interpreter/statements.h"

namespace interp {
namespace {

using K = TokenKind;
using Tokens = std::span<const Token>;

// A screen that only collects the error reports, each for the line being read.
// It is the screen of every run CheckProgram makes.
class CollectingScreen final : public RunScreen {
 public:
  void Redraw() override {}
  void PostCommand(std::uint16_t) override {}
  void ShowInfo(std::string_view) override {}
  void ShowError(ErrorNumber code, std::string_view extra) override {
    if (collecting && (onlyCode == errNone || code == onlyCode))
      problems.push_back({line, code, std::string(extra)});
  }
  void OpenInputLine(std::uint8_t, std::uint8_t) override {}
  std::string InputText() override { return {}; }
  void CloseInputLine() override {}
  void ShowHelpNotice() override {}

  bool collecting = true;
  ErrorNumber onlyCode = errNone;  // when set, other codes are not problems
  std::uint32_t line = 0;
  std::vector<Problem> problems;
};

// The statement that opened each block a run would have open, innermost last,
// as the block stack holds them: ЕСЛИ and ВЫБОР, then ТО, ИНАЧЕ or ПРИ on top of
// them; ПОКА and ДЛЯ until КЦ; ПОВТОРИТЬ until ДО.
class BlockModel {
 public:
  enum class Outcome { Fits, OutOfPlace, TooDeep };

  // Follows the line beginning with `first`: OutOfPlace where the run reports
  // code 11, TooDeep where it reports code 17.
  Outcome Take(TokenKind first) {
    switch (first) {
      case K::Esli:
      case K::Vybor:
      case K::Poka:
      case K::Dlya:
      case K::Povtorit: return Push(first);
      case K::To: return Top() == K::Esli ? Push(first) : Outcome::OutOfPlace;
      case K::Inache:
        if (Top() == K::Esli || Top() == K::Vybor) return Push(first);
        if (Top() != K::To && Top() != K::Pri) return Outcome::OutOfPlace;
        kinds_[depth_ - 1] = first;
        return Outcome::Fits;
      case K::Pri:
        if (Top() == K::Vybor) return Push(first);
        // After a ПРИ branch the next ПРИ begins the next branch.
        return Top() == K::Pri ? Outcome::Fits : Outcome::OutOfPlace;
      case K::Vse:
        if (Top() == K::To || Top() == K::Inache || Top() == K::Pri) return Pop(2);
        return Top() == K::Esli || Top() == K::Vybor ? Pop(1) : Outcome::OutOfPlace;
      case K::Kts: return Top() == K::Poka || Top() == K::Dlya ? Pop(1) : Outcome::OutOfPlace;
      case K::Do: return Top() == K::Povtorit ? Pop(1) : Outcome::OutOfPlace;
      case K::Nach: depth_ = 0; return Outcome::Fits;
      default: return Outcome::Fits;
    }
  }
  bool Empty() const { return depth_ == 0; }

 private:
  TokenKind Top() const { return depth_ == 0 ? K::None : kinds_[depth_ - 1]; }
  Outcome Push(TokenKind kind) {
    if (depth_ == kMaxBlockDepth) return Outcome::TooDeep;
    kinds_[depth_++] = kind;
    return Outcome::Fits;
  }
  Outcome Pop(std::size_t n) {
    depth_ -= n;
    return Outcome::Fits;
  }

  std::array<TokenKind, kMaxBlockDepth> kinds_{};
  std::size_t depth_ = 0;
};

// Translates one expression and evaluates it over the variables as declared,
// keeping only code-4 reports from the evaluation: an operator or a function
// without its operands, an expression that leaves no value, a literal number
// that cannot be read. Those do not depend on what the variables hold; the
// other errors of an evaluation (a division by zero, an index out of range) do.
void CheckExpression(RunState& run, Tokens tokens, ExpressionPlace place = ExpressionPlace::Value) {
  PostfixTokens postfix;
  if (!ToPostfix(run, tokens, postfix, place)) return;
  auto& screen = static_cast<CollectingScreen&>(run.Screen);
  screen.onlyCode = errExpression;
  Value ignored;
  EvaluatePostfix(run, postfix.Items(), ignored);
  screen.onlyCode = errNone;
}

// The indices written after a target's name (`indexTokens`, from its "["), read
// as the statement reads them, with the same filter as an expression.
void CheckTargetIndices(RunState& run, Tokens indexTokens) {
  auto& screen = static_cast<CollectingScreen&>(run.Screen);
  screen.onlyCode = errExpression;
  std::uint8_t index1 = 0, index2 = 0;
  TargetIndices(run, indexTokens, index1, index2);
  screen.onlyCode = errNone;
}

// Checks each comma-separated argument from position `from` to `limit` - 1.
void CheckArguments(RunState& run, Tokens line, std::size_t from, std::size_t limit) {
  for (std::size_t p = from; p < limit;) {
    const std::size_t end = ArgumentEnd(line, p, limit);
    CheckExpression(run, TokensBetween(line, p, end - 1));
    p = end + 1;
  }
}

// The first position from `from` on whose token is of `kind`; past the line when
// there is none.
std::size_t Find(Tokens line, std::size_t from, TokenKind kind) {
  while (from <= line.size() && KindAt(line, from) != kind) ++from;
  return from;
}

// The expressions of a checked statement line.
void CheckExpressions(RunState& run, Tokens line) {
  const std::size_t count = line.size();
  switch (line[0].kind) {
    case K::Identifier: {
      const std::size_t assign = Find(line, 2, K::Assign);
      CheckTargetIndices(run, TokensBetween(line, 2, assign - 1));
      CheckExpression(run, TokensBetween(line, assign + 1, count));
      break;
    }
    case K::Vvod:
    case K::Vyvod: CheckArguments(run, line, 3, count); break;
    case K::Esli:
    case K::Poka:
    case K::Do:
      CheckExpression(run, TokensBetween(line, 2, count), ExpressionPlace::Condition);
      break;
    case K::Pri:
      CheckExpression(run, TokensBetween(line, 2, Find(line, 2, K::Colon) - 1),
                      ExpressionPlace::Condition);
      break;
    case K::Dlya: {
      const std::size_t from = Find(line, 3, K::Ot);
      const std::size_t to = Find(line, from + 1, K::Do);
      const std::size_t step = Find(line, to + 1, K::Shag);
      CheckTargetIndices(run, TokensBetween(line, 3, from - 1));
      CheckExpression(run, TokensBetween(line, from + 1, to - 1));
      CheckExpression(run, TokensBetween(line, to + 1, step - 1));
      if (step < count) CheckExpression(run, TokensBetween(line, step + 1, count));
      break;
    }
    default: break;
  }
}

// What a line that passed CheckLine does when checked: declarations declare,
// statements have their names and expressions checked.
void CheckPassedLine(RunState& run, Tokens line) {
  switch (line[0].kind) {
    case K::Alg: ExecuteHeader(run, line); break;
    case K::Veshch:
    case K::Tsel:
    case K::Log:
    case K::Lit:
    case K::Sim: ExecuteDeclaration(run, line); break;
    case K::Dano:
    case K::Nado:
    case K::Nach:
    case K::Znach: break;
    default:
      CheckIdentifiers(run, line, 1);
      CheckExpressions(run, line);
      break;
  }
}

// The line's first token in each line of the text (None for an empty line).
std::vector<TokenKind> FirstKinds(RunState& run, CollectingScreen& screen) {
  screen.collecting = false;
  std::vector<TokenKind> kinds;
  TokenLine tokens;
  for (std::uint16_t pos = 0; pos < run.SourceLength;) {
    Tokenize(run, run.ReadLine(pos), tokens);
    kinds.push_back(KindAt(tokens.Tokens(), 1));
  }
  screen.collecting = true;
  return kinds;
}

// After a line that may not begin a line in the current Section: a header or a
// НАЧ that is missing (none comes later) is taken as if it had been there, so
// that the lines after it are checked in their own Section.
void SkipMissingSection(RunState& run, std::span<const TokenKind> later, TokenKind first) {
  const TokenKind opener = run.Section == AlgorithmPart::Header ? K::Alg : K::Nach;
  for (const TokenKind kind : later)
    if (kind == opener) return;
  for (const AlgorithmPart part : {AlgorithmPart::Declarations, AlgorithmPart::Body})
    if (part > run.Section && kInitialAllowedFirst[PartIndex(part)].Contains(first)) {
      run.Section = part;
      return;
    }
}

}  // namespace

std::vector<Problem> CheckProgram(std::string_view text) {
  CollectingScreen screen;
  RunState run(text, screen, false);
  const std::vector<TokenKind> firstKinds = FirstKinds(run, screen);
  BlockModel blocks;
  bool blocksKnown = true;  // false once the structure is deeper than a run holds
  TokenLine tokens;
  std::uint16_t pos = 0;
  std::uint32_t lastLine = 0;  // the last line with tokens
  bool konSeen = false;        // a КОН inside blocks was reported
  for (std::size_t index = 0; index < firstKinds.size(); ++index) {
    screen.line = static_cast<std::uint32_t>(index + 1);
    run.ErrorCode = errNone;
    Tokenize(run, run.ReadLine(pos), tokens);
    const Tokens line = tokens.Tokens();
    if (line.empty()) continue;
    lastLine = screen.line;
    const TokenKind first = line[0].kind;
    if (run.ErrorCode == errNone) {
      const AlgorithmPart section = run.Section;
      CheckLine(run, line);
      if (run.ErrorCode == errSyntax && section < AlgorithmPart::Body && first != K::Alg) {
        SkipMissingSection(run, std::span(firstKinds).subspan(index + 1), first);
        run.ErrorCode = errNone;
        if (run.Section != section)
          CheckLine(run, line);
        else
          run.ErrorCode = errSyntax;
      }
      if (run.ErrorCode == errNone)
        CheckPassedLine(run, line);
      else if (first == K::Alg && section == AlgorithmPart::Header)
        run.Section = AlgorithmPart::Declarations;  // still the header
    }
    if (run.Section < AlgorithmPart::Body) continue;  // no structure before the body
    if (blocksKnown) {
      const BlockModel::Outcome outcome = blocks.Take(first);
      if (outcome == BlockModel::Outcome::OutOfPlace) run.ReportError(errStatement);
      if (outcome == BlockModel::Outcome::TooDeep) {
        run.ReportError(errTooDeeplyNested);
        blocksKnown = false;
      }
    }
    if (first == K::Kon) {
      // A run ends at a КОН with no block open; one inside blocks is an error
      // (or passed over inside a skipped branch), and the text goes on.
      if (!blocksKnown || blocks.Empty()) return std::move(screen.problems);
      run.ReportError(errUnexpectedEnd);
      konSeen = true;
    }
  }
  // A text without КОН: the blocks still open are reported on its last line.
  screen.line = lastLine;
  if (blocksKnown && !blocks.Empty() && !konSeen) run.ReportError(errUnexpectedEnd);
  return std::move(screen.problems);
}

}  // namespace interp
