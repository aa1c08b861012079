/*
 * Lets the user reach a file by going back and forth between a name line and a directory list.
 * Focus moves in the list write the name line through ShowFocusedEntry. Accepting leads through
 * Valid to TakeName, which either lists another directory through ListInstead and refuses to end,
 * or stores the path through ChooseFile. ReadDirectory changes dir_ and wildcard_ together with
 * the list and the pane, so a relative name is resolved against the directory on show.
 */
#include "framework/file_dialog.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "charset/literal.h"
#include "framework/button.h"
#include "framework/file_info_pane.h"
#include "framework/file_list.h"
#include "framework/file_names.h"
#include "framework/history.h"
#include "framework/input_line.h"
#include "framework/keys.h"
#include "framework/label.h"
#include "framework/message_box.h"
#include "framework/scroll_bar.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 60;
constexpr int kHeight = 20;
constexpr int kNameLength = 1024;           // CP866 characters the name line holds
constexpr std::size_t kMaxNameBytes = 255;  // of one file name in the file system

constexpr std::string_view kTooManyFiles = "Слишком много файлов."_cp;
constexpr std::string_view kBadDirectory = "Ошибочный диск или католог."_cp;
constexpr std::string_view kBadFileName = "Ошибочное имя файла."_cp;

void ShowError(std::string_view text) { MessageBox(text, mfError | mfOKButton); }

// A directory path without a trailing separator (except the root).
fs::path Normalized(const fs::path& path) {
  fs::path p = path.lexically_normal();
  // A trailing separator shows as an empty file name: "/a/b/" becomes "/a/b", while "/" has no
  // relative path and stays.
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperCp866(static_cast<std::uint8_t>(x)) ==
                  UpperCp866(static_cast<std::uint8_t>(y));
         });
}

// The file `name` in `dir`; when there is no such entry but exactly one whose
// name differs only in letter case, that one.
fs::path MatchLetterCase(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  fs::path exact = dir / name;
  // symlink_status does not follow links, so a link to nothing still counts as an exact entry.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  const std::string text = NameToShownText(name);
  fs::path found;
  int count = 0;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const auto other = NameToText(it->path().filename().native());
    if (other && SameLetters(*other, text)) {
      found = it->path();
      ++count;
    }
  }
  // With A.TXT and a.txt both present, a typed a.Txt fits two entries, so the typed name stands
  // rather than an arbitrary one of them.
  return count == 1 ? found : exact;
}

}  // namespace

FileDialog::FileDialog(std::string_view wildcard, std::string_view title,
                       std::string_view inputName, std::uint16_t fdOptions, std::uint8_t historyId)
    : Dialog({0, 0, kWidth, kHeight}, title), wildcard_(wildcard) {
  options |= ofCentered;
  // Each view is inserted before those that take its pointer: the name line before its label and
  // history, the bar before the list, the list before its label and the pane. ReadDirectory fills
  // all three kept views, so it comes after them.
  nameLine_ = Insert(std::make_unique<InputLine>(Rect{3, 3, 41, 4}, kNameLength));
  Insert(std::make_unique<Label>(Rect{2, 2, std::min(41, 4 + TildeTextWidth(inputName)), 3},
                                 inputName, nameLine_));
  if (historyId != 0) Insert(std::make_unique<History>(Rect{41, 3, 44, 4}, nameLine_, historyId));
  auto* bar = Insert(std::make_unique<ScrollBar>(Rect{43, 6, 44, 16}));
  fileList_ = Insert(std::make_unique<FileList>(Rect{3, 6, 43, 16}, bar));
  Insert(std::make_unique<Label>(Rect{2, 5, 10, 6}, "Файлы"_cp, fileList_));
  const bool open = (fdOptions & fdOpenButton) != 0;
  acceptCommand_ = open ? cmFileOpen : cmOK;
  Insert(std::make_unique<Button>(Rect{46, 3, 58, 5}, open ? "Открыть"_cp : "O~K~", acceptCommand_,
                                  bfDefault));
  Insert(std::make_unique<Button>(Rect{46, 6, 58, 8}, "Отмена"_cp, cmCancel, bfNormal));
  infoPane_ = Insert(std::make_unique<FileInfoPane>(Rect{1, 17, kWidth - 1, 19}, fileList_));
  std::error_code ec;
  dir_ = fs::current_path(ec);
  if (ec) dir_ = "/";
  ReadDirectory(dir_, wildcard_);
  nameLine_->Select();
}

void FileDialog::SetFileName(const fs::path& file) {
  std::error_code ec;
  const fs::path p = fs::absolute(file, ec).lexically_normal();
  if (ec || !p.has_filename() || !ReadDirectory(Normalized(p.parent_path()), wildcard_)) return;
  const std::string name = p.filename().native();
  // Must follow ReadDirectory, which leaves the wildcard in the name line.
  PutName(NameToShownText(name), NameToText(name).has_value(), false);
}

bool FileDialog::ReadDirectory(const fs::path& dir, std::string_view wildcard) {
  // Filled aside, so that a failure leaves the old listing, dir_ and wildcard_ as they were.
  std::vector<FileEntry> entries;
  const ListingStatus status = ListDirectory(dir, wildcard, entries);
  if (status == ListingStatus::Failed) {
    ShowError(kBadDirectory);
    return false;
  }
  dir_ = dir;
  wildcard_ = wildcard;
  // While this is set, HandleEvent ignores focus broadcasts from the list, so they do not write an
  // entry into the name line.
  relisting_ = true;
  fileList_->NewList(std::move(entries));
  relisting_ = false;
  PutName(wildcard_, true, false);
  std::string path = NameToShownText(dir_.native());
  if (path.empty() || path.back() != '/') path += '/';
  infoPane_->SetPath(path + wildcard_);
  if (status == ListingStatus::TooMany) ShowError(kTooManyFiles);
  return true;
}

void FileDialog::PutName(std::string_view text, bool choosable, bool directory) {
  nameLine_->SetText(text);
  nameLine_->SelectAll(true);  // typing replaces it
  // Read back from the line rather than copied from the argument, so that TakeName compares it
  // with what the line really holds.
  unchoosableText_ = choosable ? std::string() : std::string(nameLine_->Text());
  unchoosableIsDirectory_ = directory;
}

void FileDialog::ShowFocusedEntry() {
  const FileEntry* e = fileList_->FocusedEntry();
  if (!e) return;
  PutName(e->directory ? e->name + '/' + wildcard_ : e->name, e->choosable, e->directory);
}

bool FileDialog::TakeName() {
  const std::string_view text = Trimmed(nameLine_->Text());
  // The marks in such a text do not convert back to the entry's real name, so it is refused as
  // long as it stays unedited.
  if (!unchoosableText_.empty() && nameLine_->Text() == unchoosableText_) {
    ShowError(unchoosableIsDirectory_ ? kBadDirectory : kBadFileName);
    return false;
  }
  if (text.empty()) {
    ShowError(kBadFileName);
    return false;
  }
  fs::path p = TextToName(text);
  if (p.is_relative()) p = dir_ / p;
  p = p.lexically_normal();
  return !ListInstead(p) && ChooseFile(p);
}

bool FileDialog::ListInstead(const fs::path& p) {
  const fs::path parent = Normalized(p.parent_path());
  const std::string name = p.filename().native();
  std::error_code ec;
  if (HasWildcard(parent.native())) {
    ShowError(kBadDirectory);
  } else if (HasWildcard(name)) {
    ReadDirectory(parent, NameToShownText(name));
  } else if (fs::is_directory(p, ec)) {
    ReadDirectory(Normalized(p), wildcard_);
  } else {
    return false;
  }
  // True also after an error message: the path has been dealt with, and ChooseFile must not run on
  // it.
  return true;
}

bool FileDialog::ChooseFile(const fs::path& p) {
  const fs::path parent = Normalized(p.parent_path());
  std::string name = p.filename().native();
  std::error_code ec;
  // The name is empty when the path ends in a separator but is no directory.
  if (name.empty() || !fs::is_directory(parent, ec)) {
    ShowError(kBadDirectory);
    return false;
  }
  // PROG under *.ALG becomes PROG.ALG, while *.* has no extension to give. This precedes the
  // lookup and the length check, which need the full name.
  if (!HasExtension(name)) name += TextToName(WildcardExtension(wildcard_));
  const fs::path file = MatchLetterCase(parent, name);
  const fs::file_status st = fs::status(file, ec);
  // A file that does not exist yet passes. The length counts UTF-8 bytes, so a Cyrillic letter
  // takes two.
  if (file.filename().native().size() > kMaxNameBytes ||
      (fs::exists(st) && !fs::is_regular_file(st))) {
    ShowError(kBadFileName);
    return false;
  }
  chosen_ = file;
  return true;
}

bool FileDialog::Valid(std::uint16_t command) {
  if (command != cmFileOpen && command != cmOK) return Dialog::Valid(command);
  return TakeName();
}

void FileDialog::HandleEvent(Event& event) {
  Dialog::HandleEvent(event);
  // Dialog ends a modal run only for its own four commands, so cmFileOpen is ended here.
  if (event.what == evCommand && event.message.command == cmFileOpen && GetState(sfModal)) {
    EndModal(cmFileOpen);
    ClearEvent(event);
    return;
  }
  if (event.what != evBroadcast || event.message.infoPtr != fileList_) return;
  switch (event.message.command) {
    case cmReceivedFocus:
    case cmListItemFocused:
      if (!relisting_ && fileList_->GetState(sfSelected)) ShowFocusedEntry();
      break;
    case cmListItemSelected:
      if (GetState(sfModal)) {
        ShowFocusedEntry();  // the name line may hold a typed text
        // Sent once the name line holds the entry and before the dialog tries to end.
        Message(this, evBroadcast, cmRecordHistory, nullptr);
        EndModal(acceptCommand_);
        ClearEvent(event);
      }
      break;
    default: break;
  }
}

}  // namespace fw
