// The editor's own messages and dialogs: the framework's message boxes with the
// editor's Russian texts, the file dialog for a name, and the find and replace
// dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_host.h"

namespace ed {

class StandardEditorDialog : public EditorHost {
 public:
  std::uint16_t NoMemory() override;
  std::uint16_t ReadFailed(std::string_view path) override;
  std::uint16_t WriteFailed(std::string_view path) override;
  std::uint16_t CreateFailed(std::string_view path) override;
  std::uint16_t CharacterLost(int line, char32_t character) override;
  std::uint16_t NotFound() override;
  std::uint16_t AskSaveChanged(std::string_view path) override;
  std::uint16_t AskSaveUntitled() override;
  std::uint16_t AskReplace(fw::Point cursor) override;
  std::uint16_t AskWrapSearch() override;
  std::uint16_t AskOverwrite(std::string_view path) override;
  std::uint16_t AskOpenUnsavedCopy(std::string_view copyPath) override;
  void BackupNotMade() override;
  std::uint16_t AskFileName(std::string& path) override;
  std::uint16_t FindDialog(FindRecord& record) override;
  std::uint16_t ReplaceDialog(ReplaceRecord& record) override;
};

// The shared standard dialogs (they hold no state), which the file operations
// ask directly for their reports.
StandardEditorDialog& StandardDialogs();

}  // namespace ed
