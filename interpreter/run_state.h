// The state of one run of an algorithm and its step cycle. The run reads its lines
// straight from the program text, one line per step, and reaches the screen only
// through RunScreen. One RunState exists per run; it owns every variable.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "interpreter/errors.h"
#include "interpreter/fixed_text.h"
#include "interpreter/lexer.h"
#include "interpreter/output_rows.h"
#include "interpreter/random_source.h"
#include "interpreter/run_cache.h"
#include "interpreter/run_screen.h"
#include "interpreter/values.h"

namespace interp {

inline constexpr std::size_t kMaxBlockDepth = 16;
inline constexpr std::size_t kMaxPendingInput = 255;

// The size of the run view in the run and step dialogs.
inline constexpr std::uint8_t kDefaultViewWidth = 78;
inline constexpr std::uint8_t kDefaultViewHeight = 20;

// The part of the algorithm a run's lines are in; the checker moves it on at АЛГ and НАЧ.
enum class AlgorithmPart : std::uint8_t { Header = 1, Declarations = 2, Body = 3 };
// The index of a part's set in AllowedFirst and kInitialAllowedFirst.
constexpr std::size_t PartIndex(AlgorithmPart part) { return static_cast<std::size_t>(part) - 1; }

// The kinds that may begin a line, for each Section at the start of a run.
inline constexpr std::array<KindSet, 3> kInitialAllowedFirst = {
    KindSet{TokenKind::Alg},
    KindSet{TokenKind::Dano, TokenKind::Nado, TokenKind::Nach},
    KindSet{TokenKind::Identifier, TokenKind::Kon,     TokenKind::Veshch, TokenKind::Tsel,
            TokenKind::Log,        TokenKind::Lit,     TokenKind::Sim,    TokenKind::Vvod,
            TokenKind::Vyvod,      TokenKind::Esli,    TokenKind::To,     TokenKind::Inache,
            TokenKind::Vse,        TokenKind::Poka,    TokenKind::Nts,    TokenKind::Kts,
            TokenKind::Vybor,      TokenKind::Pri,     TokenKind::Dlya,   TokenKind::Do,
            TokenKind::Znach,      TokenKind::Povtorit},
};

// How a run executes its lines. The compiled engine keeps what each line's text
// gives (RunCache) and reuses it; the literal engine reads, tokenises, checks and
// translates every line afresh each time, and is kept as the reference the
// compiled one must agree with in every output, error and step.
enum class Engine : std::uint8_t { Compiled, Reference };

class RunState {
 public:
  // `text` is the program (CP866, lines ended by CR LF); it must outlive the run.
  // Offsets are 16-bit, so a text is read up to its 65535th byte at most.
  // `stepMode` runs one line per cmNextStep from the user; otherwise every step
  // posts the next. `viewWidth` and `viewHeight` are the run view's size.
  RunState(std::string_view text, RunScreen& screen, bool stepMode,
           std::uint8_t viewWidth = kDefaultViewWidth,
           std::uint8_t viewHeight = kDefaultViewHeight);
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  // Chooses the engine; only before the first step. The compiled one is the default.
  void UseEngine(Engine engine);

  // One step for cmNextStep (or "Старт"): a Cycle, unless the run is over.
  void Step();
  // Up to `budget` steps, as that many Steps would take them one after another,
  // each on the cmNextStep the one before posted, but without going back to the
  // event loop in between: the screen is redrawn before the first step only and
  // the next step is posted after the last only. Stops early where the run
  // would wait: it has ended, an input field is open, or step mode (one step).
  // Returns the number of steps taken, 0 when the run was over already.
  std::uint32_t Steps(std::uint32_t budget);
  // One cycle: read the line at NextLinePos, tokenise, check and execute it, then
  // finish the run or schedule the next step. An ИНАЧЕ that ends a branch takes
  // one within its own step (RunLine), also after the skip before it reported an
  // error: the cycle then moves to the line found, tokenises it and stops.
  void Cycle();
  // A cycle without scheduling the next step; true when the run goes on by
  // itself (no error, not ended, no input field, run mode). `redraw` false
  // leaves out the redraw at the start, for the steps inside Steps.
  bool RunLine(bool redraw = true);
  // The line starting at `pos` (at most kMaxLineLength characters, pointing into the
  // text); advances `pos` past its CR and the byte after it.
  std::string_view ReadLine(std::uint16_t& pos) const;
  // Skips lines from `pos` to the first line whose first token is in `stopSet` or
  // is КОН while `depth` is at most BlockDepth; structures opened and closed in
  // between change `depth`. Leaves `pos` at the start of that line (or of the last
  // line read when the text ends first) and returns the kind of its first token
  // (None when the text ended without such a line).
  TokenKind ScanForward(KindSet stopSet, std::uint32_t& depth, std::uint16_t& pos);
  // The 1-based number of the line that starts at `pos`, counted as the run
  // reads lines.
  std::uint32_t LineNumber(std::uint16_t pos) const;
  // Ends the run normally with the completion message (once per run).
  void FinishRun();
  // Records `code`, shows the error dialog and posts cmRunFinished. The caller
  // goes on and returns on its own; the step stops at its next test of ErrorCode.
  void ReportError(ErrorNumber code, std::string_view extra = {});

  // While a Probe exists, ReportError only notes that an error would have been
  // reported: the compiled engine tries a computation that has no other effect,
  // and on failure does it again through the literal engine, which reports.
  class Probe {
   public:
    explicit Probe(RunState& run) : run_(run), outer_(run.probing_), failed_(run.probeFailed_) {
      run.probing_ = true;
      run.probeFailed_ = false;
    }
    ~Probe() {
      run_.probing_ = outer_;
      // An enclosing probe fails with the inner one; outside any, nothing is left.
      run_.probeFailed_ = outer_ && (failed_ || run_.probeFailed_);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    bool Failed() const { return run_.probeFailed_; }

   private:
    RunState& run_;
    bool outer_;
    bool failed_;
  };

  RunScreen& Screen;
  const bool StepMode;  // the source panel is shown and each step waits for the user
  const std::uint8_t ViewWidth;
  const std::uint8_t ViewHeight;  // output rows in use: 0 to ViewHeight - 1

  std::string_view SourceText;
  std::uint16_t SourceLength = 0;
  std::uint16_t CurrentLinePos = 0;    // the line being executed
  std::uint16_t NextLinePos = 0;       // where the next step reads; jumps set it
  OutputRows OutputLines{ViewHeight};  // by output row, from 0
  std::uint8_t OutputRow = 0;          // the row output and input go to
  bool HighlightCurrent = true;        // the current source line is marked
  AlgorithmPart Section = AlgorithmPart::Header;
  ErrorNumber ErrorCode = errNone;                // the error reported in this run
  std::array<Variable, kMaxVariables> Variables;  // used from 0 to VariableCount - 1
  // Offsets of the lines that opened the blocks in progress, used from 1 to
  // BlockDepth (entry 0 stays 0), and the kinds of their first tokens.
  std::array<std::uint16_t, kMaxBlockDepth + 1> BlockStarts{};
  std::array<TokenKind, kMaxBlockDepth + 1> BlockKinds{};
  std::uint8_t VariableCount = 0;
  std::uint8_t BlockDepth = 0;
  bool ForReentry = false;                   // a КЦ sends control back to a ДЛЯ header
  bool InputLine = false;                    // an input field is open
  FixedText<kMaxPendingInput> PendingInput;  // typed text not yet consumed
  Variable* InputTarget = nullptr;           // receives the next typed value
  // The token position where a ВВОД suspended for input goes on with its next
  // target; 0 when no ВВОД waits.
  std::uint8_t InputResume = 0;
  std::array<KindSet, 3> AllowedFirst = kInitialAllowedFirst;  // by Section - 1
  bool EndReached = false;                                     // КОН was executed
  bool Finished = false;                                       // the completion message was shown
  RandomSource Random;                                         // the values of rnd
  // The kept forms of the program's lines; nullptr under the literal engine.
  std::unique_ptr<RunCache> Cache;
  CachedLine* CurrentKept = nullptr;  // the kept form of the line being executed

 private:
  // Reads, tokenises and checks the line at NextLinePos (or takes it as kept) and
  // moves NextLinePos past it. False after an error; `scratch` holds the tokens
  // of a line that is not kept.
  bool PrepareLine(TokenLine& scratch, std::span<const Token>& tokens);
  // Executes the line whose kept form, if any, is `kept`, and works out its fast
  // form once it can be known.
  void Execute(CachedLine* kept, std::span<const Token> tokens);
  // What a cycle does after executing its line: ends the run at its end; true
  // when the run goes on by itself.
  bool LineDone();

  bool probing_ = false;
  bool probeFailed_ = false;
};

// Pushes the current line, whose first token is of `kind`, onto the block
// stack; reports code 17 when 16 blocks are already open.
void OpenBlock(RunState& run, TokenKind kind);

}  // namespace interp
