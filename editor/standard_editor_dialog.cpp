/*
 * Puts the editor's reports and questions to the user and hands the answer back as the box's
 * result code. The message methods go through ShowMessage, which sets the path into the text, and
 * differ in wording and in their buttons. Requests for a file name, a search or a replacement are
 * passed on to free functions. A missing backup is told on the status line instead, so it asks for
 * no answer. Nothing is stored between calls.
 */
#include "editor/standard_editor_dialog.h"

#include <cstdio>
#include <string>

#include "charset/literal.h"
#include "editor/find_dialogs.h"
#include "editor/save_as_dialog.h"
#include "framework/application.h"
#include "framework/commands.h"
#include "framework/message_box.h"
#include "framework/status_line.h"

namespace ed {
namespace {

// An error box has one OK button, a question Yes, No and Cancel.
constexpr std::uint16_t kError = fw::mfError | fw::mfOKButton;
constexpr std::uint16_t kQuestion = fw::mfInformation | fw::mfYesNoCancel;

// text: "%s" stands for the path.
std::uint16_t ShowMessage(std::string_view text, std::string_view path, std::uint16_t options) {
  return fw::MessageBox(fw::FormatMessage(text, path), options);
}

}  // namespace

std::uint16_t StandardEditorDialog::NoMemory() {
  return ShowMessage("Недостаточно памяти."_cp, "", kError);
}

std::uint16_t StandardEditorDialog::ReadFailed(std::string_view path) {
  return ShowMessage("Ошибка при чтении файла %s."_cp, path, kError);
}

std::uint16_t StandardEditorDialog::WriteFailed(std::string_view path) {
  return ShowMessage("Ошибка при записи файла %s."_cp, path, kError);
}

std::uint16_t StandardEditorDialog::CreateFailed(std::string_view path) {
  return ShowMessage("Ошибка при создании файла %s."_cp, path, kError);
}

// The sentence is built here because it holds a number and a code besides text; it then goes in as
// the "%s" argument, so it is inserted whole and not read as a format itself.
std::uint16_t StandardEditorDialog::CharacterLost(int line, char32_t character) {
  char code[16];
  // At least four hex digits are written: 0x41 gives U+0041, 0x1F600 gives U+1F600. Even eight
  // digits need 11 bytes with the prefix and the final zero, which fits the buffer.
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  const std::string text =
      std::string("Строка "_cp) + std::to_string(line) + std::string(": символа "_cp) + code +
      std::string(" нет в кодировке CP866. Он убран из текста и пропадёт при сохранении."_cp);
  return ShowMessage("%s", text, kError);
}

std::uint16_t StandardEditorDialog::NotFound() {
  return ShowMessage("Search string not found.", "", kError);
}

std::uint16_t StandardEditorDialog::AskSaveChanged(std::string_view path) {
  return ShowMessage("%s был изменен. Сохранить?"_cp, path, kQuestion);
}

std::uint16_t StandardEditorDialog::AskSaveUntitled() {
  return ShowMessage("Сохранить безымянный файл ?"_cp, "", kQuestion);
}

std::uint16_t StandardEditorDialog::AskOverwrite(std::string_view path) {
  return ShowMessage("Файл %s уже существует. Заменить?"_cp, path,
                     fw::mfConfirmation | fw::mfYesButton | fw::mfNoButton);
}

// This only asks: on No, deleting the copy is left to the caller.
std::uint16_t StandardEditorDialog::AskOpenUnsavedCopy(std::string_view copyPath) {
  return ShowMessage("Найдена несохранённая копия %s. Открыть её? (Нет - удалить)"_cp, copyPath,
                     kQuestion);
}

// Does nothing while there is no application or it has no status line.
void StandardEditorDialog::BackupNotMade() {
  if (fw::Application* app = fw::Application::Instance(); app && app->GetStatusLine()) {
    app->GetStatusLine()->ShowNotice("Файл сохранён, но резервную копию сделать не удалось."_cp);
  }
}

// The ed:: prefix picks the free function; without it the name would find this method, which would
// call itself without end. AskFileName below needs it for the same reason.
std::uint16_t StandardEditorDialog::AskReplace(fw::Point cursor) { return ed::AskReplace(cursor); }

std::uint16_t StandardEditorDialog::AskWrapSearch() {
  return ShowMessage("Достигнут конец текста. Искать с начала?"_cp, "",
                     fw::mfConfirmation | fw::mfYesButton | fw::mfNoButton);
}

std::uint16_t StandardEditorDialog::AskFileName(std::string& path) { return ed::AskFileName(path); }

std::uint16_t StandardEditorDialog::FindDialog(FindRecord& record) {
  return ExecuteFindDialog(record);
}

std::uint16_t StandardEditorDialog::ReplaceDialog(ReplaceRecord& record) {
  return ExecuteReplaceDialog(record);
}

// The instance is built on the first call and lives until the program ends, so callers may keep
// the reference.
StandardEditorDialog& StandardDialogs() {
  static StandardEditorDialog instance;
  return instance;
}

}  // namespace ed
