#include "editor/standard_editor_dialog.h"

#include <array>
#include <string>
#include <string_view>

#include "charset/literal.h"
#include "editor/editor_dialog.h"
#include "editor/editor_state.h"
#include "editor/find_dialogs.h"
#include "editor/save_as_dialog.h"
#include "framework/commands.h"
#include "framework/message_box.h"

namespace ed {
namespace {

// The message boxes: an error box (one OK button) or a question (Yes, No, Cancel).
struct MessageKind {
  int kind;
  std::string_view text;  // "%s" stands for the file path
  std::uint16_t options;
};

constexpr std::uint16_t kError = fw::mfError | fw::mfOKButton;
constexpr std::uint16_t kQuestion = fw::mfInformation | fw::mfYesNoCancel;

constexpr std::array<MessageKind, 7> kMessages = {{
    {dkNoMemory, "Недостаточно памяти."_cp, kError},
    {dkReadFailed, "Ошибка при чтении файла %s."_cp, kError},
    {dkWriteFailed, "Ошибка при записи файла %s."_cp, kError},
    {dkCreateFailed, "Ошибка при создании файла %s."_cp, kError},
    {dkAskSaveChanged, "%s был изменен. Сохранить?"_cp, kQuestion},
    {dkAskSaveUntitled, "Сохранить безымянный файл ?"_cp, kQuestion},
    {dkNotFound, "Search string not found.", kError},
}};

std::uint16_t ShowMessage(const MessageKind& message, const void* info) {
  const auto* path = static_cast<const std::string*>(info);
  return fw::MessageBox(fw::FormatMessage(message.text, path ? std::string_view(*path) : ""),
                        message.options);
}

}  // namespace

std::uint16_t StandardEditorDialog(int kind, void* info) {
  for (const MessageKind& message : kMessages) {
    if (message.kind == kind) return ShowMessage(message, info);
  }
  switch (kind) {
    case dkAskFileName:
      return AskFileName(*static_cast<std::string*>(info));
    case dkFindDialog:
      return ExecuteFindDialog(*static_cast<FindRecord*>(info));
    case dkReplaceDialog:
      return ExecuteReplaceDialog(*static_cast<ReplaceRecord*>(info));
    case dkAskReplace:
      return AskReplace(*static_cast<const fw::Point*>(info));
    default:
      return fw::cmCancel;
  }
}

void InstallStandardEditorDialog() { editorDialogHook = StandardEditorDialog; }

}  // namespace ed
