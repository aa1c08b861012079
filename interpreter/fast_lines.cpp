#include "interpreter/fast_lines.h"

#include <array>

#include "interpreter/console.h"
#include "interpreter/control_flow.h"
#include "interpreter/loop_body.h"
#include "interpreter/run_state.h"
#include "interpreter/statements.h"
#include "interpreter/typed_expression.h"

namespace interp {
namespace {

using K = TokenKind;

// The fast form a line has by its first token alone; NotYet for the lines whose
// fast form depends on their names and values.
FastForm FormOfLine(TokenKind first) {
  switch (first) {
    case K::Identifier:
    case K::Esli:
    case K::Poka:
    case K::Dlya: return FastForm::NotYet;
    case K::To: return FastForm::Then;
    case K::Inache: return FastForm::Else;
    case K::Vse: return FastForm::EndOfBranches;
    case K::Kts: return FastForm::LoopEnd;
    case K::Nts:
    case K::Dano:
    case K::Nado:
    case K::Znach:
    case K::None: return FastForm::Nothing;
    default: return FastForm::None;
  }
}

// The run of fast lines: every function taking a line returns false (or no
// steps), with the run untouched, where the step cycle must take it instead. The positions, the
// block stack and ForReentry are held here while the lines run (nothing a fast
// line does reads them from the run) and stored back at the end: then no store
// of a byte can make the compiler read them, or anything else, again. The larger
// lines are forced inline (the compiler would call them, and this object would
// live in memory) so that the loop is one function whose state stays in registers.
class FastLines {
 public:
  explicit FastLines(RunState& run)
      : run_(run),
        cache_(*run.Cache),
        current_(run.CurrentLinePos),
        next_(run.NextLinePos),
        depth_(run.BlockDepth),
        forReentry_(run.ForReentry),
        starts_(run.BlockStarts),
        kinds_(run.BlockKinds) {}

  std::uint32_t Run(std::uint32_t budget) {
    std::uint32_t taken = 0;
    // The run may stand anywhere; from here on the lines give the positions.
    if (!cache_.LineAt(next_)) return 0;
    while (taken < budget) {
      // Only a checked line is given a fast form.
      CachedLine* const line = cache_.KeptAt(next_);
      const std::uint32_t steps = line ? Take(*line, budget - taken) : 0;
      if (steps == 0) break;
      taken += steps;
    }
    run_.CurrentLinePos = current_;
    run_.NextLinePos = next_;
    run_.BlockDepth = depth_;
    run_.ForReentry = forReentry_;
    run_.BlockStarts = starts_;
    run_.BlockKinds = kinds_;
    return taken;
  }

 private:
  TokenKind Header() const { return depth_ == 0 ? K::None : kinds_[depth_]; }
  // Makes `line` the current line. (CurrentKept is the step cycle's own.)
  void Enter(const CachedLine& line) {
    current_ = next_;
    next_ = line.next;
  }
  void Open(TokenKind kind) {
    ++depth_;
    starts_[depth_] = current_;
    kinds_[depth_] = kind;
  }
  void Close(std::uint8_t n) { depth_ = depth_ > n ? static_cast<std::uint8_t>(depth_ - n) : 0; }

  // The kept skip that a line ending at `line.next` takes to the first line of
  // `stopSet` once the block stack is `depth` deep; nullptr while it is not
  // known. The last one found is kept with the line. A skip also stops at КОН.
  const CachedScan* Skip(CachedLine& line, const KindSet& stopSet, std::uint8_t depth) {
    const CachedScan* scan = line.skip;
    if (scan && scan->depthIn == depth && scan->blockDepth == depth) return scan;
    scan = cache_.FindScan(line.next, stopSet, depth, depth);
    if (scan) line.skip = scan;
    return scan;
  }

  // Where a loop whose header has found its end goes, with its block `depth`
  // deep: after its КЦ, with the block closed, or to a КОН that comes first.
  bool LeaveLoop(const CachedScan& scan) {
    next_ = scan.posOut;
    if (scan.found == K::Kon) return true;
    Close(1);
    run_.ReadLine(next_);
    return true;
  }

  // Takes `line` and, where `room` allows, the line that comes after it as often
  // as not, each its own step: the НЦ after a loop header, the ТО, ИНАЧЕ or ВСЕ
  // after an ЕСЛИ, the header a КЦ goes back to. Going straight on to the line
  // whose kind is all but known spares the dispatch of one line in two. Returns
  // the steps taken, 0 when `line` is left to the step cycle.
  std::uint32_t Take(CachedLine& line, std::uint32_t room) {
    switch (line.fast) {
      case FastForm::Nothing: Enter(line); return 1;
      case FastForm::Assignment: return Entered(line, Assign(line));
      case FastForm::ElementAssignment: return Entered(line, AssignElement(line));
      case FastForm::Append: return Entered(line, Append(line));
      case FastForm::Output: return Entered(line, Print(line));
      case FastForm::CountingLoop: return CountingLoop(line) ? 1 + AfterHeader(room - 1) : 0;
      case FastForm::Condition: return Condition(line, false) ? 1 + AfterCondition(room - 1) : 0;
      case FastForm::LoopCondition: return Condition(line, true) ? 1 + AfterHeader(room - 1) : 0;
      case FastForm::Then: return Then(line) ? 1 : 0;
      case FastForm::Else: return Else(line) ? 1 : 0;
      case FastForm::EndOfBranches: return EndOfBranches(line) ? 1 : 0;
      case FastForm::LoopEnd: return LoopEnd(line) ? 1 + AfterLoopEnd(room - 1) : 0;
      default: return 0;
    }
  }

  // The line at NextLinePos when there is room for it.
  CachedLine* Following(std::uint32_t room) { return room == 0 ? nullptr : cache_.KeptAt(next_); }

  // The НЦ of a loop that goes on (or the line after a loop left).
  std::uint32_t AfterHeader(std::uint32_t room) {
    CachedLine* const next = Following(room);
    if (!next || next->fast != FastForm::Nothing) return 0;
    Enter(*next);
    return 1;
  }

  // The ТО of a true condition, the ИНАЧЕ or ВСЕ a false one skipped to.
  std::uint32_t AfterCondition(std::uint32_t room) {
    CachedLine* const next = Following(room);
    if (!next) return 0;
    switch (next->fast) {
      case FastForm::Then: return Then(*next) ? 1 : 0;
      case FastForm::Else: return Else(*next) ? 1 : 0;
      case FastForm::EndOfBranches: return EndOfBranches(*next) ? 1 : 0;
      default: return 0;
    }
  }

  // The header a КЦ goes back to: whole passes through the loop's body while
  // there is room for them, else the header and the НЦ after it.
  std::uint32_t AfterLoopEnd(std::uint32_t room) {
    CachedLine* const next = Following(room);
    if (!next || (next->fast != FastForm::CountingLoop && next->fast != FastForm::LoopCondition))
      return 0;
    if (const LoopBody* body = BodyOf(*next)) {
      if (const std::uint32_t steps = Passes(*next, *body, room)) return steps;
    }
    return LoopHeader(*next) ? 1 + AfterHeader(room - 1) : 0;
  }

  [[gnu::always_inline]] bool LoopHeader(CachedLine& line) {
    return line.fast == FastForm::CountingLoop ? CountingLoop(line) : Condition(line, true);
  }

  // The body of the loop whose header is at NextLinePos, worked out again when
  // the loop stands at another depth or the cache has grown since a body that
  // stops where it need not; nullptr when it is not usable.
  const LoopBody* BodyOf(CachedLine& header) {
    const LoopBody* body = header.body.get();
    if (!body || body->depth != depth_ ||
        (!body->complete && body->generation != cache_.Generation())) {
      header.body = BuildLoopBody(cache_, header, next_, depth_);
      body = header.body.get();
    }
    return body->usable ? body : nullptr;
  }

  // Passes through `body`, each from its header (at NextLinePos, to be taken
  // again) to its КЦ, while `room` holds the most steps a pass can take. Each
  // line is a step as it is one by one; where a line cannot be taken here, the
  // positions and the block stack are made what they are before it and the
  // passes stop. Returns the steps taken.
  std::uint32_t Passes(CachedLine& header, const LoopBody& body, std::uint32_t room) {
    const std::uint16_t headerPos = next_;
    std::uint32_t taken = 0;
    while (room - taken >= body.mostSteps) {
      if (!LoopHeader(header)) break;
      ++taken;
      if (next_ != header.next) break;  // the loop is over
      taken += body.entrySteps;
      const BodyLine& reached = Pass(body, taken);
      if (reached.step != BodyStep::PassEnd) {
        StandBefore(reached, body);
        break;
      }
      // The КЦ closes the loop's block and goes back to the header.
      ++taken;
      current_ = reached.pos;
      next_ = headerPos;
      depth_ = body.depth;
      if (header.fast == FastForm::CountingLoop) forReentry_ = true;
    }
    return taken;
  }

  // Takes the body lines of one pass, adding their steps to `taken`, up to
  // its КЦ or to the line it stops before, which it returns.
  [[gnu::always_inline]] const BodyLine& Pass(const LoopBody& body, std::uint32_t& taken) {
    const BodyLine* line = &body.lines[body.entry];
    for (;;) {
      bool done = false;
      std::uint16_t to = line->next;
      std::uint32_t steps = line->steps;
      switch (line->step) {
        case BodyStep::Assignment: done = Assign(*line->line); break;
        case BodyStep::ElementAssignment: done = AssignElement(*line->line); break;
        case BodyStep::Append: done = Append(*line->line); break;
        case BodyStep::Output: done = Print(*line->line); break;
        case BodyStep::Condition: {
          bool holds = false;
          done = Holds(*line->line->value, holds);
          if (done && !holds) {
            to = line->alt;
            steps = line->altSteps;
            done = to != kStopBefore;
          }
          break;
        }
        case BodyStep::Stop:
        case BodyStep::PassEnd: return *line;
      }
      if (!done) return *line;
      taken += steps;
      line = &body.lines[to];
    }
  }

  // The positions and the block stack as they are just before `line`.
  void StandBefore(const BodyLine& line, const LoopBody& body) {
    current_ = line.before;
    next_ = line.pos;
    depth_ = line.depth;
    const BlockFrame* frame = &body.frames[line.frames];
    for (std::uint8_t depth = body.depth + 1; depth <= line.depth; ++depth, ++frame) {
      starts_[depth] = frame->start;
      kinds_[depth] = frame->kind;
    }
  }

  // Makes `line`, which has just been taken when `taken`, the current line.
  std::uint32_t Entered(const CachedLine& line, bool taken) {
    if (taken) Enter(line);
    return taken ? 1 : 0;
  }

  [[gnu::always_inline]] bool Assign(CachedLine& line) {
    if (line.integerTerms) return ReadTerms(line.value->terms, line.target->Storage.Integer);
    if (line.storing) return RunSteps(line.storing.get(), line.value->typedSize);
    if (!RunTyped(*line.value)) return false;
    StoreTyped(*line.target, *line.value);
    return true;
  }

  [[gnu::always_inline]] bool AssignElement(CachedLine& line) {
    // Nothing is done before the store, so the element may be found before the
    // value is computed; each index is read before the next expression runs, as
    // they may use the same scratch space.
    std::uint8_t index1 = 0, index2 = 0;
    if (!Index(*line.index1, index1) || (line.index2 && !Index(*line.index2, index2))) return false;
    Variable* const target = ElementByShape(*line.table, index1, index2);
    if (!target) return false;
    if (line.integerTerms) return ReadTerms(line.value->terms, target->Storage.Integer);
    if (!RunTyped(*line.value)) return false;
    StoreTyped(*target, *line.value);
    return true;
  }

  // An index is the low 8 bits of its integer.
  static bool Index(const CompiledExpression& expression, std::uint8_t& index) {
    std::int16_t value = 0;
    if (!IntegerValue(expression, value)) return false;
    index = static_cast<std::uint8_t>(value);
    return true;
  }

  bool Append(CachedLine& line) {
    // What the sum of the two texts, cut to the longest literal, then stored gives.
    FixedText<kMaxLiteralLength>& text = line.target->Storage.Literal;
    const Value& appended = *line.appended;
    if (BaseType(appended.Type) == LiteralType)
      text.Append(appended.Storage.Literal.View());
    else
      text.Append(static_cast<char>(appended.Storage.Character));
    return true;
  }

  // ВЫВОД in run mode. A value that may fail is tried before anything is
  // shown, and the line is then left to the step cycle untouched; nothing the
  // line does changes what the values read, so each is then computed again as
  // it is shown.
  bool Print(const CachedLine& line) {
    const std::span<const PrintedItem> items(line.printed.get(), line.printedCount);
    for (const PrintedItem& item : items) {
      if (item.typed && item.typed->mayFail && !RunTyped(*item.typed)) return false;
    }
    ScrollOutput(run_, 0);
    OutputLine& shownLine = CurrentOutputLine(run_);
    Value shown;
    for (const PrintedItem& item : items) {
      if (item.typed) EvaluateTyped(*item.typed, shown);
      AppendValue(shownLine, item.typed ? shown : *item.text);
      run_.Screen.Redraw();
    }
    AdvanceOutputRow(run_);
    return true;
  }

  // ДЛЯ over integers: the start is computed on every pass, as it may fail on
  // any, but only the first stores it; the variable moves before the limit is
  // computed, which may read it.
  [[gnu::always_inline]] bool CountingLoop(CachedLine& line) {
    if (depth_ == kMaxBlockDepth) return false;
    const CompiledExpression& start = *line.value;
    const bool reentry = forReentry_;
    std::int16_t first = 0, increment = 1, limit = 0;
    if ((!reentry || start.mayFail) && !IntegerValue(start, first)) return false;
    if (reentry && line.step && !IntegerValue(*line.step, increment)) return false;
    std::int16_t& variable = line.target->Storage.Integer;
    const std::int16_t before = variable;
    // The low 16 bits of the sum.
    variable = reentry ? static_cast<std::int16_t>(variable + increment) : first;
    const bool known = IntegerValue(*line.limit, limit);
    const bool passed = known && variable > limit;
    const CachedScan* const leave =
        passed ? Skip(line, kToLoopEnd, static_cast<std::uint8_t>(depth_ + 1)) : nullptr;
    if (!known || (passed && !leave)) {
      variable = before;
      return false;
    }
    Enter(line);
    Open(K::Dlya);
    if (leave) LeaveLoop(*leave);
    forReentry_ = false;
    return true;
  }

  // ЕСЛИ, or ПОКА (`loop`): a false condition skips to the branch or past the loop.
  [[gnu::always_inline]] bool Condition(CachedLine& line, bool loop) {
    bool holds = false;
    if (depth_ == kMaxBlockDepth || !Holds(*line.value, holds)) return false;
    const CachedScan* const skip =
        holds ? nullptr
              : Skip(line, loop ? kToLoopEnd : kToBranch, static_cast<std::uint8_t>(depth_ + 1));
    if (!holds && !skip) return false;
    Enter(line);
    Open(loop ? K::Poka : K::Esli);
    if (!skip) return true;
    if (loop) return LeaveLoop(*skip);
    next_ = skip->posOut;
    return true;
  }

  bool Then(const CachedLine& line) {
    if (Header() != K::Esli || depth_ == kMaxBlockDepth) return false;
    Enter(line);
    Open(K::To);
    return true;
  }

  // ИНАЧЕ after the false condition opens its branch; after the true branch it
  // skips to the ВСЕ, which runs within the same step.
  [[gnu::always_inline]] bool Else(CachedLine& line) {
    const TokenKind header = Header();
    if (ElseOpensBranch(header)) {
      if (depth_ == kMaxBlockDepth) return false;
      Enter(line);
      Open(K::Inache);
      return true;
    }
    if (header != K::To) return false;
    const CachedScan* skip = Skip(line, kToEndOfBranches, depth_);
    CachedLine* end = skip && skip->found == K::Vse ? cache_.KeptAt(skip->posOut) : nullptr;
    if (!end || end->fast != FastForm::EndOfBranches) return false;
    Enter(line);
    next_ = skip->posOut;
    Enter(*end);
    Close(2);
    return true;
  }

  bool EndOfBranches(const CachedLine& line) {
    const std::uint8_t ended = BlocksEndedByVse(Header());
    if (ended == 0) return false;
    Enter(line);
    Close(ended);
    return true;
  }

  [[gnu::always_inline]] bool LoopEnd(const CachedLine& line) {
    const TokenKind header = Header();
    if (!IsLoopBlock(header)) return false;
    Enter(line);
    next_ = starts_[depth_];
    Close(1);
    if (header == K::Dlya) forReentry_ = true;
    return true;
  }

  RunState& run_;
  RunCache& cache_;
  std::uint16_t current_, next_;
  std::uint8_t depth_;
  bool forReentry_;
  std::array<std::uint16_t, kMaxBlockDepth + 1> starts_;
  std::array<TokenKind, kMaxBlockDepth + 1> kinds_;
};

}  // namespace

void PrepareFastForm(RunState& run, CachedLine& kept) {
  const std::span<const Token> line = kept.Tokens();
  const TokenKind first = KindAt(line, 1);
  switch (first) {
    case K::Identifier: PrepareFastAssignment(run, kept, line); break;
    case K::Esli:
    case K::Poka: PrepareFastCondition(run, kept, line); break;
    case K::Dlya: PrepareFastFor(run, kept, line); break;
    case K::Vyvod: PrepareFastOutput(run, kept, line); break;
    default: kept.fast = FormOfLine(first); break;
  }
  if (kept.fast != FastForm::NotYet) run.Cache->Grown();
}

std::uint32_t RunFastLines(RunState& run, std::uint32_t budget) {
  return FastLines(run).Run(budget);
}

}  // namespace interp
