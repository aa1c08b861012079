#include "app/alg_app.h"

#include "app/about_box.h"
#include "app/app_commands.h"
#include "app/app_menus.h"
#include "app/editor_word.h"
#include "app/file_commands.h"
#include "charset/utf8.h"
#include "editor/standard_editor_dialog.h"
#include "framework/status_line.h"
#include "help/help_window.h"
#include "runui/color_dialog.h"
#include "runui/run_dialogs.h"

namespace app {

AlgApp::AlgApp(fw::Terminal& terminal)
    : fw::Application(terminal), files_(*GetDesktop(), editorState_) {
  // The editors' requests are shown too, so that a file that cannot be opened
  // and a refused insertion are reported and find and replace ask for their texts.
  editorState_.editorDialogHook = &ed::StandardDialogs();
  InsertStatusLine(NewStatusLine(StatusLineBounds()));
  InsertMenuBar(NewMenuBar(MenuBarBounds()));
}

void AlgApp::Run(std::string_view fileName) {
  files_.OpenEditor(fileName);
  files_.OfferUnsavedCopies();
  fw::Application::Run();
}

std::string AlgApp::WriteEmergencyCopy() const {
  const ed::SourceWindow* window = CurrentWindow();
  if (!window || !window->editor->isModified) return {};
  std::string copy;
  const bool written = window->editor->WriteEmergencyCopy(copy);
  return (written ? "несохранённый текст записан в " : "несохранённый текст не удалось записать в ") +
         charset::Cp866ToUtf8(copy);
}

void AlgApp::HandleEvent(fw::Event& event) {
  fw::Application::HandleEvent(event);
  if (event.what == fw::evCommand) {
    DoCommand(event.message.command);
  } else if (event.what == fw::evKeyDown && event.keyDown.keyCode == fw::kbF10) {
    ActivateMenuBar();
  } else if (event.what == fw::evKeyDown && event.keyDown.keyCode == fw::kbF1) {
    const ed::SourceWindow* window = CurrentWindow();
    help::ShowHelpForWord(window ? WordAtCursor(*window->editor) : std::string());
  }
  GetStatusLine()->Update();
  ClearEvent(event);
}

void AlgApp::DoCommand(std::uint16_t command) {
  switch (command) {
    case cmNew:
      files_.OpenEditor({});
      break;
    case cmOpen:
      files_.OpenFile();
      break;
    case cmRun:
      runui::ShowRunDialog(*this, CurrentWindow());
      break;
    case cmStepRun:
      runui::ShowStepDialog(*this, CurrentWindow());
      break;
    case cmColors:
      runui::ShowColorDialog(*this, editorState_);
      break;
    case cmAbout:
      ShowAboutBox(*GetDesktop());
      break;
    case cmHelpContents:
      help::ShowHelpTopic(help::kContentsTopic);
      break;
    case cmHelpSearch:
      help::ShowHelpSearch();
      break;
    default:  // a stale cmNextStep: nothing
      break;
  }
}

}  // namespace app
