/*
 * Routes each event first through the framework and then to the application's own actions, which
 * work on the single edit window that files_ holds. Running and checking meet in ShowFailingLine,
 * so both report an error the same way: a marked line in the editor and a notice in the status
 * line. The window can be missing at any time, because the user may close it, so the actions look
 * it up afresh instead of keeping a pointer. Texts for the screen are CP866, while the emergency
 * note is UTF-8 for standard error.
 */
#include "app/alg_app.h"

#include "app/about_box.h"
#include "app/app_commands.h"
#include "app/app_menus.h"
#include "app/editor_word.h"
#include "app/file_commands.h"
#include "charset/literal.h"
#include "charset/utf8.h"
#include "editor/standard_editor_dialog.h"
#include "framework/status_line.h"
#include "help/help_window.h"
#include "interpreter/errors.h"
#include "interpreter/program_check.h"
#include "runui/color_dialog.h"

namespace app {

// The base class comes first because files_ needs its desktop. editorState_ is declared before
// files_ and so outlives it, which the edit window destroyed by files_ relies on.
AlgApp::AlgApp(fw::Terminal& terminal)
    : fw::Application(terminal), files_(*GetDesktop(), editorState_) {
  // The editors' requests are shown too, so that a file that cannot be opened
  // and a refused insertion are reported and find and replace ask for their texts.
  editorState_.editorDialogHook = &ed::StandardDialogs();
  InsertStatusLine(NewStatusLine(StatusLineBounds()));
  InsertMenuBar(NewMenuBar(MenuBarBounds()));
}

void AlgApp::Run(std::string_view fileName) {
  // The window has to exist before copies are offered: they are looked up by its editor's file
  // path, and without a window the offer does nothing.
  files_.OpenEditor(fileName);
  files_.OfferUnsavedCopies();
  fw::Application::Run();
}

std::string AlgApp::WriteEmergencyCopy() const {
  const ed::SourceWindow* window = CurrentWindow();
  if (!window || !window->editor->isModified) return {};
  std::string copy;
  // The name in copy goes into the message on failure too, so the user learns which file could not
  // be written.
  const bool written = window->editor->WriteEmergencyCopy(copy);
  return (written ? "несохранённый текст записан в "
                  : "несохранённый текст не удалось записать в ") +
         charset::Cp866ToUtf8(copy);
}

void AlgApp::HandleEvent(fw::Event& event) {
  // The tests below read the event after the framework has had it, so they act on what it left
  // there.
  fw::Application::HandleEvent(event);
  if (event.what == fw::evCommand) {
    DoCommand(event.message.command);
  } else if (event.what == fw::evKeyDown && event.keyDown.keyCode == fw::kbF10) {
    ActivateMenuBar();
  } else if (event.what == fw::evKeyDown && event.keyDown.keyCode == fw::kbF4) {
    RunInDialog(RunKind::ToCursor);
  } else if (event.what == fw::evKeyDown && event.keyDown.keyCode == fw::kbF1) {
    const ed::SourceWindow* window = CurrentWindow();
    help::ShowHelpForWord(window ? WordAtCursor(*window->editor) : std::string());
  }
  GetStatusLine()->Update();
  ClearEvent(event);
}

void AlgApp::RunInDialog(RunKind kind) {
  const runui::RunOutcome outcome = RunProgram(*this, CurrentWindow(), kind);
  // Any other ending leaves the cursor and the status line as they were.
  if (outcome.ending == runui::RunEnding::Failed)
    ShowFailingLine(outcome.errorLine, outcome.errorText);
}

void AlgApp::CheckEditedText() {
  ed::SourceWindow* window = CurrentWindow();
  if (!window || !window->editor) return;
  const std::vector<interp::Problem> problems =
      interp::CheckProgram(window->editor->ContiguousText());
  if (problems.empty()) {
    GetStatusLine()->ShowNotice("Ошибок не найдено"_cp);
    return;
  }
  // Only the first problem is shown in full; with three found, the text ends in "(найдено ошибок:
  // 3)".
  const interp::Problem& first = problems.front();
  std::string text = interp::ErrorDialogText(first.code, first.extra);
  text.append(" (найдено ошибок: "_cp).append(std::to_string(problems.size())).append(")");
  ShowFailingLine(static_cast<int>(first.line), text);
}

void AlgApp::ShowFailingLine(int line, std::string_view text) {
  ed::SourceWindow* window = CurrentWindow();
  if (!window || !window->editor) return;
  window->editor->ShowErrorLine(line - 1);
  GetStatusLine()->ShowNotice(std::string("Строка "_cp) + std::to_string(line) + ": " +
                              std::string(text));
}

void AlgApp::DoCommand(std::uint16_t command) {
  switch (command) {
    case cmNew: files_.OpenEditor({}); break;
    case cmOpen: files_.OpenFile(); break;
    case cmRun: RunInDialog(RunKind::Run); break;
    case cmStepRun: RunInDialog(RunKind::Step); break;
    case cmCheck: CheckEditedText(); break;
    case cmColors: runui::ShowColorDialog(*this, editorState_); break;
    case cmAbout: ShowAboutBox(*GetDesktop()); break;
    case cmHelpContents: help::ShowHelpTopic(help::kContentsTopic); break;
    case cmHelpSearch: help::ShowHelpSearch(); break;
    default:  // a stale cmNextStep: nothing
      break;
  }
}

}  // namespace app
