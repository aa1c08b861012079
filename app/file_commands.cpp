/*
 * Keeps at most one edit window on the desktop and replaces it on request. The desktop owns the
 * window; currentWindow_ only observes it and is cleared by the window's own callback, whichever
 * way the window is destroyed. OpenFile ends in OpenEditor, so the old window's consent to close
 * is asked in one place.
 */
#include "app/file_commands.h"

#include <unistd.h>

#include <memory>
#include <optional>

#include "app/app_commands.h"
#include "charset/literal.h"
#include "editor/unsaved_copies.h"
#include "framework/file_dialog.h"
#include "framework/file_names.h"

namespace app {

FileCommands::FileCommands(fw::Desktop& desktop, ed::EditorState& editorState)
    : desktop_(desktop), editorState_(editorState) {}

FileCommands::~FileCommands() {
  if (currentWindow_) desktop_.Destroy(currentWindow_);
}

bool FileCommands::OpenEditor(std::string_view name) {
  // A window that refuses to close stays, and the test of editWindowOpen below then ends the call.
  if (ed::SourceWindow* old = currentWindow_; old && old->Valid(cmClose)) { desktop_.Destroy(old); }
  if (editorState_.editWindowOpen) return false;
  // The window fills the desktop (80 x 23 on the standard screen) and follows
  // it when the terminal changes size.
  auto window = std::make_unique<ed::SourceWindow>(desktop_.GetExtent(), name, fw::wnNoNumber, "",
                                                   editorState_);
  window->growMode = fw::gfGrowHiX | fw::gfGrowHiY;
  // The callback holds this, so the window must not outlive the object; the destructor sees to
  // that.
  window->whenDestroyed = [this] { currentWindow_ = nullptr; };
  currentWindow_ = desktop_.Insert(std::move(window));
  currentWindow_->editor->autoIndentMode = editorState_.settings.autoIndent;
  return true;
}

void FileCommands::OfferUnsavedCopies() {
  if (!currentWindow_) return;
  ed::FileEditor& editor = *currentWindow_->editor;
  for (const std::string& copy : ed::UnsavedCopiesOf(editor.filePath)) {
    const std::uint16_t answer = editorState_.editorDialogHook->AskOpenUnsavedCopy(copy);
    // Cancel and a failed load both skip the unlink, so a copy is deleted only after No or once
    // its text is in the editor.
    if (answer == cmCancel || (answer == cmYes && !editor.LoadUnsavedCopy(copy))) continue;
    ::unlink(fw::TextToName(copy).c_str());
    if (answer == cmYes) return;  // one copy is the text now; the others stay
  }
}

void FileCommands::OpenFile() {
  // The name leaves the inner block through chosenFileName, so the file dialog is gone before
  // OpenEditor may ask about saving.
  bool taken = false;
  {
    fw::FileDialog dialog("*.ALG", "Выберите файл"_cp, "Имя файла:"_cp, fw::fdOpenButton, 0);
    const std::uint16_t result = desktop_.ExecView(dialog);
    if (result == cmFileOpen || result == cmOK) {
      // The dialog chooses only files whose names have a CP866 form.
      if (std::optional<std::string> name = fw::NameToText(dialog.FileName().native())) {
        chosenFileName = std::move(*name);
        taken = true;
      }
    }
  }
  if (taken) OpenEditor(chosenFileName);
}

}  // namespace app
