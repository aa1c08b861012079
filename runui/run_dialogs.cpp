/*
 * Lays out the two run dialogs, drives the run view inside them and reports how the run ended.
 * Show builds a dialog for the desktop's size, lets the caller prepare it, executes it and reads
 * the outcome. Starting removes the start button and calls the subclass's Start, which takes the
 * first step; from then on each cmNextStep goes straight to the run view. The step dialog adds a
 * button for the next line, stop lines and a target to run to on opening.
 */
#include "runui/run_dialogs.h"

#include <algorithm>
#include <functional>

#include "charset/literal.h"
#include "runui/run_commands.h"

namespace runui {
namespace {

constexpr std::uint8_t kSeparatorChar = 196;  // ─

// The parts' places, from the dialog's size (80 x 25 gives the standard layout:
// buttons on row 22, the separator on row 21, the run view 78 x 20).
fw::Rect ButtonBounds(fw::Point size, int fromRight) {
  // A button is 11 columns by 2 rows. On 80 columns the offsets 14, 26 and 38 give columns 66-76,
  // 54-64 and 42-52, one column apart.
  return {size.x - fromRight, size.y - 3, size.x - fromRight + 11, size.y - 1};
}
fw::Rect HelpButtonBounds(fw::Point size) { return ButtonBounds(size, 14); }
fw::Rect ExitButtonBounds(fw::Point size) { return ButtonBounds(size, 26); }
fw::Rect StartButtonBounds(fw::Point size) { return ButtonBounds(size, 38); }  // "Далее" too
int SeparatorRow(fw::Point size) { return size.y - 4; }
fw::Rect RunnerBounds(fw::Point size) { return {1, 1, size.x - 1, SeparatorRow(size)}; }
fw::Rect SideScrollBarBounds(fw::Point size) { return {size.x - 1, 1, size.x, SeparatorRow(size)}; }

// The start of each 1-based line in `lines` (lines past the text are left out).
std::vector<std::uint16_t> LineStarts(const interp::RunState& run, const std::vector<int>& lines) {
  std::vector<std::uint16_t> starts;
  std::uint16_t pos = 0;
  int line = 1;
  std::vector<int> wanted = lines;
  std::sort(wanted.begin(), wanted.end());
  for (const int n : wanted) {
    while (line < n && pos < run.SourceLength) {
      run.ReadLine(pos);
      ++line;
    }
    if (line == n) starts.push_back(pos);
  }
  return starts;
}

template <class Dialog>
RunOutcome Show(fw::Application& app, const RunRequest& request, std::string_view title,
                const std::function<void(Dialog&)>& prepare = {}) {
  Dialog dialog(RunDialogBoundsFor(request.desktopSize), title, request.text);
  if (prepare) prepare(dialog);
  app.ExecView(dialog);
  // The outcome is a copy, taken while the dialog and its run still exist.
  return dialog.Outcome();
}

}  // namespace

// ---- Both dialogs ---------------------------------------------------------------

fw::Rect RunDialogBoundsFor(fw::Point desktopSize) {
  // On 80 x 25 the desktop has 23 rows (1 to 23), and the standard bounds reach
  // 4 rows below its end; a lower desktop gives the dialog its own rows.
  constexpr int kBelowDesktop = 4;
  // A desktop of 120 x 40 gives {0, 2, 120, 44}, and one of 80 x 20 gives {0, 1, 80, 21}, since 20
  // + 4 is less than 27. The width never drops below the standard 80.
  const int width = std::max(desktopSize.x, kRunDialogBounds.Width());
  if (desktopSize.y + kBelowDesktop < kRunDialogBounds.b.y) return {0, 1, width, 1 + desktopSize.y};
  return {0, kRunDialogBounds.a.y, width, desktopSize.y + kBelowDesktop};
}

RunDialogBase::RunDialogBase(const fw::Rect& bounds, std::string_view title, std::string_view text,
                             RunMode mode)
    : fw::Dialog(bounds, title.substr(0, 80)) {
  const fw::Point size = Size();
  Insert(
      std::make_unique<fw::Button>(HelpButtonBounds(size), "Помощь"_cp, cmRunHelp, fw::bfNormal));
  Insert(
      std::make_unique<fw::Button>(ExitButtonBounds(size), "Выход"_cp, fw::cmCancel, fw::bfNormal));
  StartButton = Insert(
      std::make_unique<fw::Button>(StartButtonBounds(size), "Старт"_cp, cmStart, fw::bfDefault));
  Runner = Insert(std::make_unique<RunView>(RunnerBounds(size), text, mode));
}

RunOutcome RunDialogBase::Outcome() const {
  const interp::RunState& run = Runner->Run();
  RunOutcome outcome;
  // The error is tested first, so a run that is both failed and finished counts as failed. With
  // neither, the ending keeps its default, Stopped.
  if (run.ErrorCode != interp::errNone) {
    outcome.ending = RunEnding::Failed;
    outcome.errorCode = Runner->FirstError().code;
    outcome.errorText = Runner->FirstError().text;
    outcome.errorLine = static_cast<int>(run.LineNumber(run.CurrentLinePos));
  } else if (run.Finished) {
    outcome.ending = RunEnding::Finished;
  }
  return outcome;
}

void RunDialogBase::Draw() {
  fw::Dialog::Draw();
  DrawSeparator();
}

void RunDialogBase::SetState(std::uint16_t flag, bool enable) {
  fw::Dialog::SetState(flag, enable);
  // The frame repaints its whole inside when the dialog is activated or dragged.
  if (flag & (fw::sfActive | fw::sfDragging)) DrawSeparator();
}

void RunDialogBase::DrawSeparator() {
  WriteChar(1, SeparatorRow(Size()), kSeparatorChar, fw::dpFrameActive, Size().x - 2);
}

void RunDialogBase::StartOnce() {
  if (!StartButton) return;
  Destroy(StartButton);
  // The null pointer marks the run as started, so it is set before Start and a second call returns
  // at once.
  StartButton = nullptr;
  Start();
}

void RunDialogBase::HandleEvent(fw::Event& event) {
  // These commands bypass the group's own dispatch, which could hand them to another view.
  const bool forRunner = event.what == fw::evCommand && (event.message.command == cmNextStep ||
                                                         event.message.command == cmRunHelp ||
                                                         event.message.command == cmToggleValues);
  if (forRunner) {
    Runner->HandleEvent(event);
  } else {
    fw::Dialog::HandleEvent(event);
    if (event.what == fw::evCommand && event.message.command == cmStart) StartOnce();
  }
  // Every event ends here, handled or not, so a subclass must look at it before calling this
  // method.
  ClearEvent(event);
}

// ---- The run dialog -------------------------------------------------------------

RunDialog::RunDialog(const fw::Rect& bounds, std::string_view title, std::string_view text)
    : RunDialogBase(bounds, title, text, RunMode::Run) {}

// In run mode a step is a whole batch of lines; the run posts cmNextStep for the next batch, and
// HandleEvent brings it back to the run view.
void RunDialog::Start() { Runner->Step(); }

// ---- The step dialog ------------------------------------------------------------

StepDialog::StepDialog(const fw::Rect& bounds, std::string_view title, std::string_view text)
    : RunDialogBase(bounds, title, text, RunMode::Step),
      nextButton_(std::make_unique<fw::Button>(StartButtonBounds(Size()), "Далее"_cp, cmNextStep,
                                               fw::bfDefault)) {
  helpCtx = hcStepDialog;
  SideScrollBar = Insert(std::make_unique<fw::ScrollBar>(SideScrollBarBounds(Size())));
  SideScrollBar->SetParams(0, 0, 0, 1, 1);
}

StepDialog::~StepDialog() = default;

void StepDialog::HandleEvent(fw::Event& event) {
  // Tested before the base call, which clears the event.
  if (event.what == fw::evCommand && event.message.command == cmRunFinished && NextButton) {
    Destroy(NextButton);
    NextButton = nullptr;
  }
  if (event.what == fw::evCommand && event.message.command == cmRunToBreakpoint) {
    ClearEvent(event);
    // Does nothing if the run has already started; otherwise the first step is taken here and the
    // run goes on from there.
    StartOnce();
    Runner->RunToStop();
    return;
  }
  RunDialogBase::HandleEvent(event);
}

std::uint16_t StepDialog::Execute() {
  // The first line is about to run before "Старт": there is nothing to run to.
  if (openingTarget_ && *openingTarget_ != 0) {
    // Done before the modal loop: RunToStop only posts the next step, and the loop then carries
    // the run on. A breakpoint met before the target stops it too.
    StartOnce();
    Runner->RunToStop(openingTarget_);
  }
  return RunDialogBase::Execute();
}

void StepDialog::SetStops(std::vector<std::uint16_t> breakpoints,
                          std::optional<std::uint16_t> target) {
  Runner->SetStopLines(std::move(breakpoints));
  // Read only by Execute, so it must be set before the dialog is executed.
  openingTarget_ = target;
}

void StepDialog::Start() {
  // The button is moved out, so this works just once, which StartOnce ensures. It takes the place
  // the start button has left.
  NextButton = Insert(std::move(nextButton_));
  Runner->Select();
  Runner->Step();
  DrawView();
}

RunOutcome ShowRunDialog(fw::Application& app, const RunRequest& request) {
  return Show<RunDialog>(app, request, "Выполнение"_cp);
}

RunOutcome ShowStepDialog(fw::Application& app, const RunRequest& request) {
  return Show<StepDialog>(app, request, "Пошаговое выполнение"_cp, [&](StepDialog& dialog) {
    const interp::RunState& run = dialog.Runner->Run();
    std::optional<std::uint16_t> target;
    if (request.runToLine > 0) {
      const std::vector<std::uint16_t> start = LineStarts(run, {request.runToLine});
      // A line past the text leaves no target, and the dialog then waits for its start button as
      // usual.
      if (!start.empty()) target = start.front();
    }
    dialog.SetStops(LineStarts(run, request.breakpoints), target);
  });
}

}  // namespace runui
