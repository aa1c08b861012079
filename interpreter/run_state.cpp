#include "interpreter/run_state.h"

#include <algorithm>

#include "charset/literal.h"
#include "interpreter/checker.h"
#include "interpreter/console.h"
#include "interpreter/fast_lines.h"
#include "interpreter/statements.h"

namespace interp {
namespace {

constexpr char kCR = 13;
constexpr std::uint32_t kMaxOffset = 0xFFFF;

constexpr KindSet kBlockOpeners = {TokenKind::Esli, TokenKind::Vybor, TokenKind::Poka,
                                   TokenKind::Dlya, TokenKind::Povtorit};
constexpr KindSet kBlockClosers = {TokenKind::Vse, TokenKind::Kts, TokenKind::Do};

}  // namespace

RunState::RunState(std::string_view text, RunScreen& screen, bool stepMode, std::uint8_t viewWidth,
                   std::uint8_t viewHeight)
    : Screen(screen),
      StepMode(stepMode),
      ViewWidth(viewWidth),
      ViewHeight(std::min<std::uint8_t>(viewHeight, kMaxOutputLines)),
      SourceText(text.substr(0, kMaxOffset)),
      SourceLength(static_cast<std::uint16_t>(SourceText.size())),
      Cache(std::make_unique<RunCache>(SourceText)) {}

void RunState::UseEngine(Engine engine) {
  if (engine == Engine::Reference)
    Cache.reset();
  else if (!Cache)
    Cache = std::make_unique<RunCache>(SourceText);
}

std::string_view RunState::ReadLine(std::uint16_t& pos) const {
  const std::uint32_t start = pos;
  std::uint32_t end = start;
  while (end < SourceLength && SourceText[end] != kCR) ++end;
  // The CR and the byte after it, taken to be LF. Offsets stop at the largest
  // 16-bit value instead of wrapping back to the start of the text.
  pos = static_cast<std::uint16_t>(std::min(end + 2, kMaxOffset));
  if (start >= end) return {};
  return SourceText.substr(start, std::min<std::size_t>(end - start, kMaxLineLength));
}

std::uint32_t RunState::LineNumber(std::uint16_t pos) const {
  std::uint32_t line = 1;
  for (std::uint16_t p = 0; p < pos && p < SourceLength; ++line) ReadLine(p);
  return line;
}

TokenKind RunState::ScanForward(KindSet stopSet, std::uint32_t& depth, std::uint16_t& pos) {
  stopSet.Add(TokenKind::Kon);
  // A skip depends only on the text and its depths; one that reported an error
  // ends the run and is not kept.
  CachedScan scan{stopSet, depth, BlockDepth};
  const std::uint16_t start = pos;
  if (Cache) {
    if (const CachedScan* kept = Cache->FindScan(start, stopSet, depth, BlockDepth)) {
      depth = kept->depthOut;
      pos = kept->posOut;
      return kept->found;
    }
  }
  const auto keep = [&](TokenKind found) {
    if (Cache && ErrorCode == errNone) {
      scan.depthOut = depth;
      scan.posOut = pos;
      scan.found = found;
      Cache->AddScan(start, scan);
    }
    return found;
  };
  TokenLine tokens;
  for (;;) {
    const std::uint16_t lineStart = pos;
    Tokenize(*this, ReadLine(pos), tokens);
    if (!tokens.Tokens().empty()) {
      const TokenKind first = tokens.Tokens()[0].kind;
      const bool found = stopSet.Contains(first) && depth <= BlockDepth;
      // The depth counts structures opened inside the skipped lines, as deep as
      // they nest (a text holds fewer lines than the count can reach).
      if (kBlockOpeners.Contains(first)) ++depth;
      if (kBlockClosers.Contains(first) && depth > 0) --depth;
      if (found) {
        pos = lineStart;
        return keep(first);
      }
    }
    if (pos >= SourceLength) {
      pos = lineStart;
      return keep(TokenKind::None);
    }
  }
}

void RunState::Step() {
  if (Finished || ErrorCode != errNone) return;  // the run is over
  Cycle();
}

std::uint32_t RunState::Steps(std::uint32_t budget) {
  if (Finished || ErrorCode != errNone || budget == 0) return 0;
  // In run mode the fast lines may take the first line already; the screen is
  // redrawn before them. An open input field is closed by the step cycle.
  const bool fastFirst = Cache && !StepMode && !InputLine;
  std::uint32_t taken = 0;
  if (fastFirst) {
    Screen.Redraw();
    taken = RunFastLines(*this, budget);
  }
  bool goesOn = true;
  while (goesOn && taken < budget) {
    goesOn = RunLine(taken == 0 && !fastFirst);
    ++taken;
    if (goesOn && Cache && taken < budget) taken += RunFastLines(*this, budget - taken);
  }
  if (goesOn) Screen.PostCommand(cmNextStep);
  return taken;
}

void RunState::Cycle() {
  if (RunLine()) Screen.PostCommand(cmNextStep);
}

bool RunState::RunLine(bool redraw) {
  if (InputLine) {  // Enter was pressed in the input field
    FinishInput(*this);
    if (InputResume != 0) {  // the ВВОД goes on with its next target
      ResumeInput(*this);
      if (ErrorCode != errNone || InputLine) return false;
    }
  }
  CurrentLinePos = NextLinePos;
  if (redraw) Screen.Redraw();
  TokenLine scratch;
  std::span<const Token> tokens;
  if (!PrepareLine(scratch, tokens)) return false;
  Execute(CurrentKept, tokens);
  return LineDone();
}

void RunState::Execute(CachedLine* kept, std::span<const Token> tokens) {
  ExecuteLine(*this, tokens);
  // The line's own kept form, also when an ИНАЧЕ has moved on to its ВСЕ.
  if (kept && kept->checked && kept->fast == FastForm::NotYet && ErrorCode == errNone)
    PrepareFastForm(*this, *kept);
}

bool RunState::LineDone() {
  if (ErrorCode != errNone) return false;
  if (CurrentLinePos + 1 > SourceLength || EndReached) {
    FinishRun();
    return false;
  }
  return !StepMode && !InputLine;  // otherwise the next step comes from the user
}

bool RunState::PrepareLine(TokenLine& scratch, std::span<const Token>& tokens) {
  CachedLine*& kept = CurrentKept;
  kept = Cache ? Cache->LineAt(NextLinePos) : nullptr;
  if (kept) {
    NextLinePos = kept->next;
    tokens = kept->Tokens();
    if (kept->checked) return true;
  } else {
    const std::uint16_t start = NextLinePos;
    Tokenize(*this, ReadLine(NextLinePos), scratch);
    if (ErrorCode != errNone) return false;
    tokens = scratch.Tokens();
    if (Cache && start < SourceLength) {
      kept = &Cache->AddLine(start, tokens, NextLinePos);
      tokens = kept->Tokens();
    }
  }
  // In the body the verdict depends on the line alone: no line allowed there
  // changes the section or the sets of allowed first kinds.
  const bool body = Section == AlgorithmPart::Body;
  CheckLine(*this, tokens);
  if (ErrorCode != errNone) return false;
  if (kept && body && Section == AlgorithmPart::Body) kept->checked = true;
  return true;
}

void RunState::FinishRun() {
  if (Finished) return;
  Finished = true;
  HighlightCurrent = false;
  Screen.Redraw();
  Screen.ShowInfo("   Исполнение алгоритма завершено"_cp);
  Screen.PostCommand(cmRunFinished);
}

void RunState::ReportError(ErrorNumber code, std::string_view extra) {
  if (probing_) {
    probeFailed_ = true;
    return;
  }
  ErrorCode = code;
  Screen.ShowError(code, extra.substr(0, kMaxLineLength));
  Screen.PostCommand(cmRunFinished);
}

void OpenBlock(RunState& run, TokenKind kind) {
  if (run.BlockDepth == kMaxBlockDepth) {
    run.ReportError(errTooDeeplyNested);
    return;
  }
  run.BlockStarts[++run.BlockDepth] = run.CurrentLinePos;
  run.BlockKinds[run.BlockDepth] = kind;
}

}  // namespace interp
