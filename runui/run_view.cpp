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

constexpr std::uint8_t CR = 13;

std::uint8_t ByteSize(int n) { return static_cast<std::uint8_t>(std::clamp(n, 0, 255)); }

}  // namespace

RunView::RunView(const fw::Rect& bounds, std::string_view text, int mode)
    : fw::Group(bounds),
      run_(text, *this, mode == StepMode, ByteSize(bounds.Width()), ByteSize(bounds.Height())) {
  options |= fw::ofSelectable | fw::ofFirstClick;
  const int w = Size().x;
  const int h = Size().y;
  if (mode == StepMode) {
    const int split = w / 2;
    OutputPanel = Insert(std::make_unique<fw::View>(fw::Rect{split, 0, w, h}));
    SourcePanel = Insert(std::make_unique<fw::View>(fw::Rect{0, 0, split, h}));
  } else {
    OutputPanel = Insert(std::make_unique<fw::View>(fw::Rect{0, 0, w, h}));
  }
}

void RunView::HandleEvent(fw::Event& event) {
  fw::Group::HandleEvent(event);
  switch (event.what) {
    case fw::evCommand:
      if (event.message.command == cmNextStep) {
        ClearEvent(event);
        Step();
      } else if (event.message.command == cmRunHelp) {
        ClearEvent(event);
        ShowHelpNotice();
      }
      break;
    case fw::evMouseDown:
      DragSplit(event);
      ClearEvent(event);
      break;
    case fw::evKeyDown:
      // Enter in the input field ends the input: the step that follows takes it.
      if (event.keyDown.CharCode() == CR && InputField) {
        event.what = fw::evCommand;
        event.message = {cmNextStep, nullptr};
        PutEvent(event);
        ClearEvent(event);
      }
      break;
    default:
      break;
  }
}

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
  fw::Event event;
  event.what = fw::evCommand;
  event.message = {command, nullptr};
  PutEvent(event);
}

void RunView::ShowInfo(std::string_view text) {
  InfoDialog dialog(MessageBounds, text);
  ExecuteInApplication(dialog);
}

void RunView::ShowError(std::uint8_t code, std::string_view extra) {
  if (firstError_.code == interp::errNone) firstError_ = {code, interp::ErrorDialogText(code, extra)};
  ErrorDialog dialog(MessageBounds, "Ошибка"_cp, code, extra);
  ExecuteInApplication(dialog);
}

void RunView::ShowHelpNotice() {
  HelpNoticeDialog dialog(MessageBounds, "Информация"_cp);
  ExecuteInApplication(dialog);
}

void RunView::OpenInputLine(std::uint8_t row, std::uint8_t maxLength) {
  CloseInputLine();
  fw::Rect bounds = OutputPanel->GetBounds();
  bounds.a.y = row;
  bounds.b.y = row + 1;
  InputField = Insert(std::make_unique<fw::InputLine>(bounds, maxLength));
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
