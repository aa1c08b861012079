// The one edit window and how it is replaced: Файл → Создать and the start-up
// open an untitled window, Файл → Открыть asks for a *.ALG file and opens it;
// each time the window before is closed first, with the chance to save it.
#pragma once

#include <string>
#include <string_view>

#include "editor/editor_state.h"
#include "editor/source_window.h"
#include "framework/desktop.h"

namespace app {

class FileCommands {
 public:
  // The windows go into desktop and share editorState; both must outlive this.
  FileCommands(fw::Desktop& desktop, ed::EditorState& editorState);
  // Destroys the edit window while what it refers to still exists.
  ~FileCommands();
  FileCommands(const FileCommands&) = delete;
  FileCommands& operator=(const FileCommands&) = delete;

  // The edit window, or null when there is none (also after the user closed it).
  ed::SourceWindow* CurrentWindow() const { return currentWindow_; }

  // Closes the current window if it agrees (a changed text is offered for saving)
  // and opens a new one filling the desktop on the file `name` (an untitled text
  // when it is empty; a file that cannot be loaded gives an empty text on that
  // name). False when the current window refused to close: nothing changed.
  bool OpenEditor(std::string_view name);

  // Asks for a *.ALG file with the file dialog and, unless it is cancelled,
  // opens the edit window on it (OpenEditor).
  void OpenFile();

  // Offers each copy of unsaved work found for the edit window's file (an
  // untitled text's in the working directory): Yes loads it into the window
  // and deletes it, No deletes it, Cancel leaves it.
  void OfferUnsavedCopies();

  // The full file name last taken from the file dialog.
  std::string chosenFileName;

 private:
  fw::Desktop& desktop_;
  ed::EditorState& editorState_;
  // Set by OpenEditor; the window clears it when it is destroyed.
  ed::SourceWindow* currentWindow_ = nullptr;
};

}  // namespace app
