/*
 * Implements EditorHost by declining: each question, error report and dialog returns cmCancel at
 * once, and BackupNotMade does nothing. EditorState points at the shared Instance until another
 * host is set.
 */
#include "editor/editor_host.h"

#include "framework/commands.h"

namespace ed {

std::uint16_t CancelAllDialogs::NoMemory() { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::ReadFailed(std::string_view) { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::WriteFailed(std::string_view) { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::CreateFailed(std::string_view) { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::CharacterLost(int, char32_t) { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::NotFound() { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::AskSaveChanged(std::string_view) { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::AskSaveUntitled() { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::AskReplace(fw::Point) { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::AskWrapSearch() { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::AskOverwrite(std::string_view) { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::AskOpenUnsavedCopy(std::string_view) { return fw::cmCancel; }
void CancelAllDialogs::BackupNotMade() {}
// Leaves the string as it came: a cancelled dialog must not write into its argument.
std::uint16_t CancelAllDialogs::AskFileName(std::string&) { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::FindDialog(FindRecord&) { return fw::cmCancel; }
std::uint16_t CancelAllDialogs::ReplaceDialog(ReplaceRecord&) { return fw::cmCancel; }

// Built on the first call, so EditorState's default initializer gets a valid address whatever the
// order of static initialization between files.
CancelAllDialogs& CancelAllDialogs::Instance() {
  static CancelAllDialogs instance;
  return instance;
}

}  // namespace ed
