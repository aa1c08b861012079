#include "app/alg_app.h"

#include "app/about_box.h"
#include "app/app_commands.h"
#include "app/app_menus.h"
#include "app/editor_word.h"
#include "app/file_commands.h"
#include "editor/standard_editor_dialog.h"
#include "framework/status_line.h"
#include "help/help_window.h"
#include "runui/color_dialog.h"
#include "runui/run_dialogs.h"

namespace app {

AlgApp::AlgApp(fw::Terminal& terminal)
    : fw::Application(terminal), savedDialogHook_(ed::editorDialogHook) {
  InsertStatusLine(NewStatusLine(StatusLineBounds()));
  InsertMenuBar(NewMenuBar(MenuBarBounds()));
  ed::InstallStandardEditorDialog();
}

AlgApp::~AlgApp() { ed::editorDialogHook = savedDialogHook_; }

void AlgApp::Run(std::string_view fileName) {
  OpenEditor(*GetDesktop(), fileName);
  fw::Application::Run();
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
      OpenEditor(*GetDesktop(), {});
      break;
    case cmOpen:
      OpenFile(*GetDesktop());
      break;
    case cmRun:
      runui::ShowRunDialog(*this, CurrentWindow());
      break;
    case cmStepRun:
      runui::ShowStepDialog(*this, CurrentWindow());
      break;
    case cmColors:
      runui::ShowColorDialog(*this);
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
