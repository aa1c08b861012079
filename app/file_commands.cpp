#include "app/file_commands.h"

#include <memory>

#include "app/app_commands.h"
#include "editor/editor_state.h"

namespace app {

ed::SourceWindow* currentWindow = nullptr;
std::string chosenFileName;

ed::SourceWindow* CurrentWindow() { return ed::editWindowOpen ? currentWindow : nullptr; }

bool OpenEditor(fw::Desktop& desktop, std::string_view name) {
  if (ed::SourceWindow* old = CurrentWindow(); old && old->Valid(cmClose)) {
    desktop.Destroy(old);
  }
  if (ed::editWindowOpen) return false;
  // The window fills the desktop (80 x 23 on the standard screen) and follows
  // it when the terminal changes size.
  auto window = std::make_unique<ed::SourceWindow>(desktop.GetExtent(), name, fw::wnNoNumber, "");
  window->growMode = fw::gfGrowHiX | fw::gfGrowHiY;
  currentWindow = desktop.Insert(std::move(window));
  currentWindow->editor->autoIndentMode = true;
  return true;
}

}  // namespace app
