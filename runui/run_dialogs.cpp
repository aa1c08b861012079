#include "runui/run_dialogs.h"

#include "charset/literal.h"
#include "runui/run_commands.h"

namespace runui {
namespace {

constexpr std::uint8_t SeparatorChar = 196;  // ─
constexpr int SeparatorRow = 21;

const fw::Rect HelpButtonBounds{66, 22, 77, 24};
const fw::Rect ExitButtonBounds{54, 22, 65, 24};
const fw::Rect StartButtonBounds{42, 22, 53, 24};  // "Далее" takes its place
const fw::Rect RunnerBounds{1, 1, 79, 21};
const fw::Rect SideScrollBarBounds{79, 1, 80, 21};

template <class Dialog>
void Show(fw::Application& app, ed::SourceWindow* window, std::string_view title) {
  if (!window || !window->editor) return;
  window->editor->RequestUpdate(ed::upView);
  // The dialogs are modal: the text stays as it is while the run reads it.
  Dialog dialog(RunDialogBounds, title, window->editor->ContiguousText());
  app.ExecView(dialog);
}

}  // namespace

// ---- Both dialogs ---------------------------------------------------------------

RunDialogBase::RunDialogBase(const fw::Rect& bounds, std::string_view title,
                             std::string_view text, int mode)
    : fw::Dialog(bounds, title.substr(0, 80)) {
  Insert(std::make_unique<fw::Button>(HelpButtonBounds, "Помощь"_cp, cmRunHelp, fw::bfNormal));
  Insert(std::make_unique<fw::Button>(ExitButtonBounds, "Выход"_cp, fw::cmCancel, fw::bfNormal));
  StartButton = Insert(
      std::make_unique<fw::Button>(StartButtonBounds, "Старт"_cp, cmStart, fw::bfDefault));
  Runner = Insert(std::make_unique<RunView>(RunnerBounds, text, mode));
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
  WriteChar(1, SeparatorRow, SeparatorChar, fw::dpFrameActive, Size().x - 2);
}

void RunDialogBase::HandleEvent(fw::Event& event) {
  if (event.what == fw::evCommand &&
      (event.message.command == cmNextStep || event.message.command == cmRunHelp)) {
    Runner->HandleEvent(event);
  } else {
    fw::Dialog::HandleEvent(event);
    if (event.what == fw::evCommand && event.message.command == cmStart && StartButton) {
      Destroy(StartButton);
      StartButton = nullptr;
      Start();
    }
  }
  ClearEvent(event);
}

// ---- The run dialog -------------------------------------------------------------

RunDialog::RunDialog(const fw::Rect& bounds, std::string_view title, std::string_view text)
    : RunDialogBase(bounds, title, text, 0) {}

void RunDialog::Start() { Runner->Step(); }

// ---- The step dialog ------------------------------------------------------------

StepDialog::StepDialog(const fw::Rect& bounds, std::string_view title, std::string_view text)
    : RunDialogBase(bounds, title, text, StepMode),
      nextButton_(std::make_unique<fw::Button>(StartButtonBounds, "Далее"_cp, cmNextStep,
                                               fw::bfDefault)) {
  helpCtx = hcStepDialog;
  SideScrollBar = Insert(std::make_unique<fw::ScrollBar>(SideScrollBarBounds));
  SideScrollBar->SetParams(0, 0, 0, 1, 1);
}

StepDialog::~StepDialog() = default;

void StepDialog::HandleEvent(fw::Event& event) {
  if (event.what == fw::evCommand && event.message.command == cmRunFinished && NextButton) {
    Destroy(NextButton);
    NextButton = nullptr;
  }
  RunDialogBase::HandleEvent(event);
}

void StepDialog::Start() {
  NextButton = Insert(std::move(nextButton_));
  Runner->Select();
  Runner->Step();
  DrawView();
}

void ShowRunDialog(fw::Application& app, ed::SourceWindow* window) {
  Show<RunDialog>(app, window, "Выполнение"_cp);
}

void ShowStepDialog(fw::Application& app, ed::SourceWindow* window) {
  Show<StepDialog>(app, window, "Пошаговое выполнение"_cp);
}

}  // namespace runui
