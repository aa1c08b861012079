// How the editor asks for its messages and dialogs: one method per request, each
// answering with the command that closed the box or dialog (cmOK, cmYes, cmNo,
// or cmCancel for Esc and a cancelled dialog).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/geometry.h"

namespace ed {

struct FindRecord;
struct ReplaceRecord;

class EditorHost {
 public:
  virtual ~EditorHost() = default;

  // Errors, with one OK button; path is shown in the text.
  virtual std::uint16_t NoMemory() = 0;
  virtual std::uint16_t ReadFailed(std::string_view path) = 0;
  virtual std::uint16_t WriteFailed(std::string_view path) = 0;
  virtual std::uint16_t CreateFailed(std::string_view path) = 0;
  // A loaded UTF-8 file held a character CP866 cannot: it is left out of the text.
  virtual std::uint16_t CharacterLost(int line, char32_t character) = 0;
  virtual std::uint16_t NotFound() = 0;

  // Questions answered Yes, No or Cancel.
  virtual std::uint16_t AskSaveChanged(std::string_view path) = 0;
  virtual std::uint16_t AskSaveUntitled() = 0;
  // Whether to replace the match; cursor is its end on the screen.
  virtual std::uint16_t AskReplace(fw::Point cursor) = 0;
  // The search reached the end of the text: whether to go on from its start.
  virtual std::uint16_t AskWrapSearch() = 0;
  // Yes or No: whether a save under a new name may replace the file there.
  virtual std::uint16_t AskOverwrite(std::string_view path) = 0;
  // Yes: open the copy of unsaved work found at copyPath; No: delete it;
  // Cancel: leave it.
  virtual std::uint16_t AskOpenUnsavedCopy(std::string_view copyPath) = 0;

  // A short note in the status line, gone at the next key: the file was saved
  // but the previous version could not be kept as the backup.
  virtual void BackupNotMade() = 0;

  // Dialogs that start from their argument and, unless cancelled, write the
  // user's choice back into it.
  virtual std::uint16_t AskFileName(std::string& path) = 0;
  virtual std::uint16_t FindDialog(FindRecord& record) = 0;
  virtual std::uint16_t ReplaceDialog(ReplaceRecord& record) = 0;
};

// Answers cmCancel to every request and shows nothing. Tests derive from it to
// answer only the requests they are about.
class CancelAllDialogs : public EditorHost {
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

  // The one shared instance; it holds no state.
  static CancelAllDialogs& Instance();
};

}  // namespace ed
