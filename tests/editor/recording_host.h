// An editor host for tests: it records each request, answers from a script, and
// gives back the find and replace records it was told to.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "editor/editor_host.h"
#include "editor/search.h"
#include "framework/commands.h"

namespace ed::test {

enum class Asked {
  noMemory,
  readFailed,
  writeFailed,
  createFailed,
  characterLost,
  notFound,
  askSaveChanged,
  askSaveUntitled,
  askReplace,
  askWrapSearch,
  askOverwrite,
  askOpenUnsavedCopy,
  backupNotMade,
  askFileName,
  findDialog,
  replaceDialog,
};

class RecordingHost : public EditorHost {
 public:
  // answers: given in order; once used up, every request gets otherwise.
  explicit RecordingHost(std::deque<std::uint16_t> answers = {},
                         std::uint16_t otherwise = fw::cmOK)
      : answers_(std::move(answers)), otherwise_(otherwise) {}

  std::uint16_t NoMemory() override { return Answer(Asked::noMemory); }
  std::uint16_t ReadFailed(std::string_view) override { return Answer(Asked::readFailed); }
  std::uint16_t WriteFailed(std::string_view) override { return Answer(Asked::writeFailed); }
  std::uint16_t CreateFailed(std::string_view) override { return Answer(Asked::createFailed); }
  std::uint16_t CharacterLost(int, char32_t) override { return Answer(Asked::characterLost); }
  std::uint16_t NotFound() override { return Answer(Asked::notFound); }
  std::uint16_t AskSaveChanged(std::string_view) override { return Answer(Asked::askSaveChanged); }
  std::uint16_t AskSaveUntitled() override { return Answer(Asked::askSaveUntitled); }
  std::uint16_t AskReplace(fw::Point cursor) override {
    cursors.push_back(cursor);
    return Answer(Asked::askReplace);
  }
  std::uint16_t AskWrapSearch() override { return Answer(Asked::askWrapSearch); }
  std::uint16_t AskOverwrite(std::string_view) override { return Answer(Asked::askOverwrite); }
  std::uint16_t AskOpenUnsavedCopy(std::string_view) override {
    return Answer(Asked::askOpenUnsavedCopy);
  }
  void BackupNotMade() override { Answer(Asked::backupNotMade); }
  std::uint16_t AskFileName(std::string&) override { return Answer(Asked::askFileName); }
  std::uint16_t FindDialog(FindRecord& record) override {
    record = find;
    return Answer(Asked::findDialog);
  }
  std::uint16_t ReplaceDialog(ReplaceRecord& record) override {
    record = replace;
    return Answer(Asked::replaceDialog);
  }

  std::vector<Asked> asked;        // every request, in order
  std::vector<fw::Point> cursors;  // the points of the AskReplace requests
  FindRecord find;                 // what the find dialog gives back
  ReplaceRecord replace;           // what the replace dialog gives back

 private:
  std::uint16_t Answer(Asked request) {
    asked.push_back(request);
    if (answers_.empty()) return otherwise_;
    const std::uint16_t answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  std::deque<std::uint16_t> answers_;
  std::uint16_t otherwise_;
};

}  // namespace ed::test
