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
  NoMemory,
  ReadFailed,
  WriteFailed,
  CreateFailed,
  CharacterLost,
  NotFound,
  AskSaveChanged,
  AskSaveUntitled,
  AskReplace,
  AskWrapSearch,
  AskOverwrite,
  AskOpenUnsavedCopy,
  BackupNotMade,
  AskFileName,
  FindDialog,
  ReplaceDialog,
};

class RecordingHost : public EditorHost {
 public:
  // answers: given in order; once used up, every request gets otherwise.
  explicit RecordingHost(std::deque<std::uint16_t> answers = {}, std::uint16_t otherwise = fw::cmOK)
      : answers_(std::move(answers)), otherwise_(otherwise) {}

  std::uint16_t NoMemory() override { return Answer(Asked::NoMemory); }
  std::uint16_t ReadFailed(std::string_view) override { return Answer(Asked::ReadFailed); }
  std::uint16_t WriteFailed(std::string_view) override { return Answer(Asked::WriteFailed); }
  std::uint16_t CreateFailed(std::string_view) override { return Answer(Asked::CreateFailed); }
  std::uint16_t CharacterLost(int, char32_t) override { return Answer(Asked::CharacterLost); }
  std::uint16_t NotFound() override { return Answer(Asked::NotFound); }
  std::uint16_t AskSaveChanged(std::string_view) override { return Answer(Asked::AskSaveChanged); }
  std::uint16_t AskSaveUntitled() override { return Answer(Asked::AskSaveUntitled); }
  std::uint16_t AskReplace(fw::Point cursor) override {
    cursors.push_back(cursor);
    return Answer(Asked::AskReplace);
  }
  std::uint16_t AskWrapSearch() override { return Answer(Asked::AskWrapSearch); }
  std::uint16_t AskOverwrite(std::string_view) override { return Answer(Asked::AskOverwrite); }
  std::uint16_t AskOpenUnsavedCopy(std::string_view) override {
    return Answer(Asked::AskOpenUnsavedCopy);
  }
  void BackupNotMade() override { Answer(Asked::BackupNotMade); }
  std::uint16_t AskFileName(std::string&) override { return Answer(Asked::AskFileName); }
  std::uint16_t FindDialog(FindRecord& record) override {
    record = find;
    return Answer(Asked::FindDialog);
  }
  std::uint16_t ReplaceDialog(ReplaceRecord& record) override {
    record = replace;
    return Answer(Asked::ReplaceDialog);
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
