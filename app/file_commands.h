// The one edit window and how it is replaced: Файл → Создать and the start-up
// open an untitled window, Файл → Открыть asks for a *.ALG file and opens it;
// each time the window before is closed first, with the chance to save it.
#pragma once

#include <string>
#include <string_view>

#include "editor/source_window.h"
#include "framework/desktop.h"

namespace app {

// The window built by the last successful OpenEditor; it is only meaningful
// while ed::editWindowOpen is set (the user may have closed it since).
extern ed::SourceWindow* currentWindow;
// The full file name last taken from the file dialog.
extern std::string chosenFileName;

// The edit window, or null when there is none.
ed::SourceWindow* CurrentWindow();

// Closes the current window if it agrees (a changed text is offered for saving)
// and opens a new one filling the desktop on the file `name` (an untitled text
// when it is empty; a file that cannot be loaded gives an empty text on that
// name). False when the current window refused to close: nothing changed.
bool OpenEditor(fw::Desktop& desktop, std::string_view name);

// Asks for a *.ALG file with the file dialog and, unless it is cancelled,
// opens the edit window on it (OpenEditor).
void OpenFile(fw::Desktop& desktop);

}  // namespace app
