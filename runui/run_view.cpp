#include "runui/run_view.h"

#include <algorithm>
#include <memory>

#include "charset/literal.h"
#include "framework/application.h"
#include "interpreter/errors.h"
#include "runui/message_dialogs.h"
#include "runui/run_commands.h"

namespace runui {
namespace {

constexpr std::uint8_t kCR = 13;

std::uint8_t ByteSize(int n) { return static_cast<std::uint8_t>(std::clamp(n, 0, 255)); }

// The input field of ВВОД. When it gets the focus back (after the help notice)
// the typed text stays as it stood, unselected, so the next key does not
// replace it.
class InputField : public fw::InputLine {
 public:
  using fw::InputLine::InputLine;
  void SetState(std::uint16_t flag, bool enable) override {
    if (flag != fw::sfFocused) {
      fw::InputLine::SetState(flag, enable);
      return;
    }
    // The focus alone skips the input line's own handling, which would select
    // the text.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    fw::View::SetState(flag, enable);
    DrawView();
  }
};

}  // namespace

RunView::RunView(const fw::Rect& bounds, std::string_view text, RunMode mode)
    : fw::Group(bounds),
      // A wider view shows more of each line, but the run types no longer input.
      run_(text, *this, mode == RunMode::Step,
           ByteSize(std::min<int>(bounds.Width(), interp::kDefaultViewWidth)),
           ByteSize(bounds.Height())) {
  options |= fw::ofSelectable | fw::ofFirstClick;
  eventMask |= fw::evMouseWheel;
  const int w = Size().x;
  const int h = Size().y;
  if (mode == RunMode::Step) {
    const int split = w / 2;
    OutputPanel = Insert(std::make_unique<fw::View>(fw::Rect{split, 0, w, h}));
    SourcePanel = Insert(std::make_unique<fw::View>(fw::Rect{0, 0, split, h}));
  } else {
    OutputPanel = Insert(std::make_unique<fw::View>(fw::Rect{0, 0, w, h}));
  }
}

void RunView::HandleEvent(fw::Event& event) {
  // The run's own step goes straight to the run: no panel or field takes it.
  if (event.what == fw::evCommand && event.message.command == cmNextStep) {
    ClearEvent(event);
    Step();
    return;
  }
  fw::Group::HandleEvent(event);
  switch (event.what) {
    case fw::evCommand:
      switch (event.message.command) {
        case cmRunHelp:
          ClearEvent(event);
          ShowHelpNotice();
          break;
        case cmToggleValues:
          ClearEvent(event);
          ToggleValues();
          break;
        case cmRunToBreakpoint:
          ClearEvent(event);
          RunToStop();
          break;
        default: break;
      }
      break;
    case fw::evMouseDown:
      DragSplit(event);
      ClearEvent(event);
      break;
    case fw::evMouseWheel:
      if (Scroll(kWheelRows * event.mouse.wheel)) ClearEvent(event);
      break;
    case fw::evKeyDown:
      // Enter in the input field ends the input: the step that follows takes it.
      if (event.keyDown.CharCode() == kCR && InputField) {
        event.what = fw::evCommand;
        event.message = {cmNextStep, nullptr};
        PutEvent(event);
        ClearEvent(event);
      } else if (HandleScrollKey(event.keyDown.keyCode)) {
        ClearEvent(event);
      }
      break;
    default: break;
  }
}

void RunView::Step() {
  if (!SourcePanel) {
    RunBatch();
    return;
  }
  if (!Over()) ++stepsTaken_;
  run_.Step();
  if (running_) {
    if (Over() || AtStop())
      StopRunning();
    else if (!InputField)
      PostCommand(cmNextStep);
    return;
  }
  values_.Update(run_);
  if (valuesShown_) DrawValueRows();
}

void RunView::RunBatch() {
  fw::Application* app = App();
  const std::uint64_t startMs = app ? app->NowMs() : 0;
  for (int chunk = 0; chunk < kBatchChunks; ++chunk) {
    // Each chunk posts the next cmNextStep while the run goes on by itself.
    stepsTaken_ += run_.Steps(kBatchChunkLines);
    if (Over() || run_.InputLine) return;
    if (!app) continue;
    const std::uint64_t nowMs = app->NowMs();
    DrawIfDue(nowMs);
    if (nowMs - startMs >= static_cast<std::uint64_t>(kBatchMs)) return;
  }
}

// ---- Running to a stop ----------------------------------------------------------

void RunView::SetStopLines(std::vector<std::uint16_t> starts) {
  std::sort(starts.begin(), starts.end());
  stopLines_ = std::move(starts);
}

bool RunView::AtStop() const {
  const std::uint16_t next = run_.NextLinePos;
  return next == target_ || std::binary_search(stopLines_.begin(), stopLines_.end(), next);
}

void RunView::RunToStop(std::optional<std::uint16_t> target) {
  if (!SourcePanel || Over()) return;
  running_ = true;
  target_ = target;
  // Already before a stop line that is not yet shown as the current one.
  if (AtStop() && run_.CurrentLinePos != run_.NextLinePos)
    StopRunning();
  else if (!InputField)
    PostCommand(cmNextStep);
}

void RunView::StopRunning() {
  running_ = false;
  target_.reset();
  // The next step starts by making this line the current one, so showing it
  // now changes nothing in the run; the panel follows it without frames. An
  // open input field keeps its line: the step that takes the input runs on.
  if (!Over() && !run_.InputLine) run_.CurrentLinePos = run_.NextLinePos;
  ShownRows.Follow(run_, Height());
  values_.Update(run_);
  DrawNow();
}

// ---- The values panel and scrolling -------------------------------------------

void RunView::ToggleValues() {
  if (!SourcePanel) return;
  valuesShown_ = !valuesShown_;
  DrawNow();
}

void RunView::ScrollValues(int rows) {
  const int last = std::max(0, static_cast<int>(values_.Rows().size()) - Size().y);
  valuesTop_ = std::clamp(valuesTop_ + rows, 0, last);
  DrawValueRows();
}

void RunView::ScrollBack(int lines) {
  const int kept = static_cast<int>(history_.Size()) - run_.OutputRow;
  scrolledBack_ = std::clamp(scrolledBack_ + lines, 0, std::max(kept, 0));
  DrawOutputRows(OutputStyle::Final);
  drawnRowsValid_ = false;
}

bool RunView::HandleScrollKey(std::uint16_t keyCode) {
  const int page = std::max(Size().y - 1, 1);
  switch (keyCode) {
    case fw::kbUp: return valuesShown_ && Scroll(-1);
    case fw::kbDown: return valuesShown_ && Scroll(1);
    case fw::kbPgUp: return Scroll(-page);
    case fw::kbPgDn: return Scroll(page);
    default: return false;
  }
}

bool RunView::Scroll(int rows) {
  if (valuesShown_)
    ScrollValues(rows);
  else if (!SourcePanel && Over())
    ScrollBack(-rows);
  else
    return false;
  return true;
}

void RunView::OutputLineDone(std::string_view line, bool /*typedInput*/) { history_.Add(line); }

// ---- The border between the panels --------------------------------------------

void RunView::DragSplit(const fw::Event& event) {
  if (!SourcePanel) return;
  fw::Point last = MakeLocal(event.mouse.where);
  fw::Event m = event;
  while (NextMouseEvent(m, fw::evMouseMove)) {
    const fw::Point now = MakeLocal(m.mouse.where);
    const int dx = now.x - last.x;
    const int edge = SourcePanel->GetBounds().b.x;
    if ((dx > 0 && edge < Size().x) || (dx < 0 && edge > 0)) {
      MoveSplit(dx);
      DrawView();
    }
    last = now;
  }
}

void RunView::MoveSplit(int dx) {
  const auto moved = [&](int x) { return std::clamp(x + dx, 0, Size().x); };
  fw::Rect source = SourcePanel->GetBounds();
  source.b.x = moved(source.b.x);
  SourcePanel->ChangeBounds(source);
  fw::Rect output = OutputPanel->GetBounds();
  output.a.x = moved(output.a.x);
  OutputPanel->ChangeBounds(output);
  if (InputField) {
    fw::Rect field = InputField->GetBounds();
    field.a.x = std::min(moved(field.a.x), field.b.x);
    InputField->ChangeBounds(field);
  }
}

// ---- The run's screen -----------------------------------------------------------

void RunView::PostCommand(std::uint16_t command) {
  // Posted once per line of a run: the event is built once, only its command set.
  static fw::Event event = [] {
    fw::Event e;
    e.what = fw::evCommand;
    return e;
  }();
  event.message = {command, nullptr};
  PutEvent(event);
}

void RunView::ShowInfo(std::string_view text) {
  FlushDraw();
  InfoDialog dialog(kMessageBounds, text);
  ExecuteInApplication(dialog);
}

void RunView::ShowError(interp::ErrorNumber code, std::string_view extra) {
  FlushDraw();
  if (firstError_.code == interp::errNone)
    firstError_ = {code, interp::ErrorDialogText(code, extra)};
  ErrorDialog dialog(kMessageBounds, "Ошибка"_cp, code, extra,
                     run_.LineNumber(run_.CurrentLinePos));
  ExecuteInApplication(dialog);
}

void RunView::ShowHelpNotice() {
  FlushDraw();
  HelpNoticeDialog dialog(kMessageBounds, "Информация"_cp);
  ExecuteInApplication(dialog);
}

void RunView::OpenInputLine(std::uint8_t row, std::uint8_t maxLength) {
  CloseInputLine();
  FlushDraw();
  fw::Rect bounds = OutputPanel->GetBounds();
  bounds.a.y = row;
  bounds.b.y = row + 1;
  InputField = Insert(std::make_unique<runui::InputField>(bounds, maxLength));
  Select();  // the field takes the keys, even when a button had the focus
}

std::string RunView::InputText() { return InputField ? InputField->Text() : std::string(); }

void RunView::CloseInputLine() {
  if (!InputField) return;
  fw::View* field = InputField;
  InputField = nullptr;
  Destroy(field);
}

}  // namespace runui
