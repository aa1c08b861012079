#include "editor/editor_dialog.h"

namespace ed {

namespace {
constexpr std::uint16_t kCancel = 11;  // the framework's cmCancel
}  // namespace

std::uint16_t CancelAllDialogs(int, void*) { return kCancel; }

EditorDialogFunction editorDialogHook = CancelAllDialogs;

}  // namespace ed
