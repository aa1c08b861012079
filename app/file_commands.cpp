#include "app/file_commands.h"

#include <memory>
#include <optional>

#include "app/app_commands.h"
#include "charset/literal.h"
#include "editor/editor_settings.h"
#include "editor/editor_state.h"
#include "framework/file_dialog.h"
#include "framework/file_names.h"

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
  currentWindow->editor->autoIndentMode = ed::CurrentSettings().autoIndent;
  return true;
}

void OpenFile(fw::Desktop& desktop) {
  bool taken = false;
  {
    fw::FileDialog dialog("*.ALG", "Выберите файл"_cp, "Имя файла:"_cp, fw::fdOpenButton, 0);
    const std::uint16_t result = desktop.ExecView(dialog);
    if (result == cmFileOpen || result == cmOK) {
      // The dialog chooses only files whose names have a CP866 form.
      if (std::optional<std::string> name = fw::NameToText(dialog.FileName().native())) {
        chosenFileName = std::move(*name);
        taken = true;
      }
    }
  }
  if (taken) OpenEditor(desktop, chosenFileName);
}

}  // namespace app
