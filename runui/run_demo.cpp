// A small program to try the run dialogs by hand: an edit window on the file
// named on the command line (an untitled one without it), F9 the run dialog,
// F7 the step dialog, F6 the colour dialog, Alt+X ends it.
#include <cstdio>
#include <memory>
#include <string>

#include "charset/literal.h"
#include "charset/utf8.h"
#include "editor/editor_state.h"
#include "editor/source_window.h"
#include "editor/standard_editor_dialog.h"
#include "framework/desktop.h"
#include "framework/status_line.h"
#include "framework/terminal/ncurses_terminal.h"
#include "runui/color_dialog.h"
#include "runui/run_dialogs.h"

namespace {

constexpr std::uint16_t cmRun = 201;
constexpr std::uint16_t cmStepRun = 202;
constexpr std::uint16_t cmColors = 213;

class DemoApp : public fw::Application {
 public:
  DemoApp(fw::Terminal& terminal, std::string_view path) : fw::Application(terminal) {
    editorState_.editorDialogHook = &ed::StandardDialogs();
    InsertStatusLine(std::make_unique<fw::StatusLine>(
        StatusLineBounds(),
        std::vector<fw::StatusDef>{
            {0,
             10,
             {{std::string("~Alt+X~-Выход"_cp), fw::kbAltX, fw::cmQuit},
              {std::string("~F6~-Цвета"_cp), fw::kbF6, cmColors},
              {std::string("~F7~-Пошаговое выполнение"_cp), fw::kbF7, cmStepRun},
              {std::string("~F9~-Выполнение"_cp), fw::kbF9, cmRun}}},
            {runui::hcStepDialog, runui::hcStepDialog, {{}}}}));
    fw::Desktop* desktop = GetDesktop();
    window_ = desktop->Insert(
        std::make_unique<ed::SourceWindow>(desktop->GetExtent(), path, 1, "", editorState_));
    window_->whenDestroyed = [this] { window_ = nullptr; };
  }

  // The window goes first: it refers to the editor state.
  ~DemoApp() override {
    if (window_) GetDesktop()->Destroy(window_);
  }

  void HandleEvent(fw::Event& event) override {
    fw::Application::HandleEvent(event);
    if (event.what != fw::evCommand) return;
    switch (event.message.command) {
      case cmRun:
        if (window_) runui::ShowRunDialog(*this, Request());
        break;
      case cmStepRun:
        if (window_) runui::ShowStepDialog(*this, Request());
        break;
      case cmColors: runui::ShowColorDialog(*this, editorState_); break;
      default: return;
    }
    ClearEvent(event);
  }

 private:
  runui::RunRequest Request() {
    runui::RunRequest request;
    request.text = window_->editor->ContiguousText();
    request.desktopSize = GetDesktop()->Size();
    return request;
  }

  ed::EditorState editorState_;
  ed::SourceWindow* window_ = nullptr;  // null once the user closed it
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto terminal = fw::NcursesTerminal::Open(error);
  if (!terminal) {
    std::fprintf(stderr, "%s\n", charset::Cp866ToUtf8(error).c_str());
    return 1;
  }
  DemoApp app(*terminal, argc > 1 ? argv[1] : "");
  app.Run();
  return 0;
}
