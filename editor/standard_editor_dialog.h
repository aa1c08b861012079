// The editor's own messages and dialogs, by kind (editor_dialog.h). The argument:
//   dkReadFailed .. dkAskSaveUntitled  const std::string* path (shown for "%s")
//   dkAskFileName                      std::string* path, read and written
//   dkFindDialog                       FindRecord*, read and written (search.h)
//   dkReplaceDialog                    ReplaceRecord*, read and written
//   dkAskReplace                       const fw::Point*: the cursor on the screen
//   dkNoMemory, dkNotFound             none
#pragma once

#include <cstdint>

namespace ed {

// Shows the message or dialog of the kind and returns its answer: cmOK, cmYes,
// cmNo or cmCancel (Esc, or the dialog was cancelled).
std::uint16_t StandardEditorDialog(int kind, void* info);

// Makes the editors ask StandardEditorDialog for every message and dialog, so
// that a file that cannot be opened and a refused insertion are reported and
// find and replace ask for their texts. The application calls it at start-up.
void InstallStandardEditorDialog();

}  // namespace ed
