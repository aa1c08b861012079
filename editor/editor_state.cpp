/*
 * Gives the shared editor variables their starting values; until replaced, editorDialogHook
 * cancels each request.
 */
#include "editor/editor_state.h"

#include "editor/editor_dialog.h"

namespace ed {

std::uint16_t editorOptions = kInitialEditorOptions;
std::string findText;
std::string replaceText;
EditorDialogFunction editorDialogHook = CancelAllDialogs;
bool editWindowOpen = false;

}  // namespace ed
