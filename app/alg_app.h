// The application: the menu bar on the first row, the desktop with the one edit
// window, the status line on the last row. It turns the commands of the menus
// and keys into the file, run, colour, help and about actions and ends on cmQuit once
// the edit window agrees (a changed text is offered for saving first).
#pragma once

#include <string>
#include <string_view>

#include "app/file_commands.h"
#include "app/run_program.h"
#include "editor/editor_state.h"
#include "framework/application.h"

namespace app {

class AlgApp : public fw::Application {
 public:
  // Builds the menu bar and the status line; its editors show their messages
  // and dialogs.
  explicit AlgApp(fw::Terminal& terminal);

  // Opens the edit window on fileName (an untitled one when it is empty), then
  // runs the event loop until cmQuit is accepted or the terminal closes.
  void Run(std::string_view fileName = {});

  // The framework's handling, then the application's commands and F10; the
  // status line is brought up to date after every event, and every event ends
  // here (a stale cmNextStep of a closed run dialog is dropped). F1 opens the
  // help on the word at the editor's cursor.
  void HandleEvent(fw::Event& event) override;
  void Idle() override {}

  // Shows the 1-based `line` of the edit window's text as the failing line: the
  // cursor at its start, scrolled into view, the line in the error colour until
  // the next key or edit, and "Строка N: " with `text` (CP866) in the status line
  // until the next key. Without an edit window nothing happens.
  void ShowFailingLine(int line, std::string_view text);

  // Alt+F9: checks the edited text without running it and shows its first
  // problem as the failing line, with the number of problems found; or says in
  // the status line that there are none.
  void CheckEditedText();

  // After the terminal closed or a signal ended the run: writes the unsaved
  // text, if any, to its emergency copy. Returns what to say on standard error
  // once the terminal is given back (UTF-8), or nothing when nothing was unsaved.
  std::string WriteEmergencyCopy() const;

  // The edit window, or null when there is none.
  ed::SourceWindow* CurrentWindow() const { return files_.CurrentWindow(); }
  FileCommands& Files() { return files_; }
  ed::EditorState& SharedEditorState() { return editorState_; }

 private:
  void DoCommand(std::uint16_t command);
  void RunInDialog(RunKind kind);

  ed::EditorState editorState_;
  FileCommands files_;
};

}  // namespace app
