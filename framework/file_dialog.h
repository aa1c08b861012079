// The file dialog: a name line with its label (and, given a history number, a
// history icon), the list of the listed directory's entries labelled "Файлы",
// an open button "Открыть" (cmFileOpen) or an OK button (cmOK), "Отмена", and an
// information pane about the focused entry.
//
// Moving in the list puts the focused entry into the name line (a directory as
// "name/" followed by the wildcard). Enter, the open or OK button and a double
// click on an entry all take the name line's text:
//  - a directory, or a path ending in a wildcard, is listed (with that
//    wildcard) and the dialog stays;
//  - anything else names a file, relative to the listed directory; a name
//    without an extension gets the wildcard's, and when no file has exactly
//    that name a single one differing only in letter case is taken. The dialog
//    ends, and FileName() is the file's absolute path as the file system
//    names it (never cut).
// Errors are shown in the message box: "Ошибочный диск или католог." for a
// directory that does not exist or cannot be read (the listing stays as it
// was), "Ошибочное имя файла." for a name that cannot be a program file or an
// entry whose name has no exact CP866 form, and "Слишком много файлов." when
// only the first entries of a directory could be listed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/dialog.h"

namespace fw {

class FileInfoPane;
class FileList;
class InputLine;

// Options: which button accepts a file.
inline constexpr std::uint16_t fdOKButton = 0x0001;    // "O~K~", cmOK
inline constexpr std::uint16_t fdOpenButton = 0x0002;  // "Открыть", cmFileOpen

class FileDialog : public Dialog {
 public:
  // Lists the current directory with the wildcard (CP866, e.g. "*.ALG").
  // historyId 0 means no history list.
  FileDialog(std::string_view wildcard, std::string_view title, std::string_view inputName,
             std::uint16_t fdOptions, std::uint8_t historyId);

  // Starts from a file: lists its directory and puts its name into the name line.
  void SetFileName(const std::filesystem::path& file);
  // The chosen file, once the dialog ended with cmFileOpen or cmOK.
  const std::filesystem::path& FileName() const { return chosen_; }
  const std::filesystem::path& Directory() const { return dir_; }
  const std::string& Wildcard() const { return wildcard_; }

  void HandleEvent(Event& event) override;
  // cmFileOpen and cmOK take the name line; the dialog ends only when it named a file.
  bool Valid(std::uint16_t command) override;

 private:
  // Lists a directory; false (after the message) when it cannot be read.
  bool ReadDirectory(const std::filesystem::path& dir, std::string_view wildcard);
  // Takes the name line's text: true when it chose a file.
  bool TakeName();
  // Lists the directory an absolute path names, or its parent with the
  // wildcard it ends in (or reports a wildcard among its directories); false
  // when the path names neither.
  bool ListInstead(const std::filesystem::path& p);
  // Takes an absolute path as the chosen file, or reports why it cannot be one.
  bool ChooseFile(const std::filesystem::path& p);
  void ShowFocusedEntry();
  void PutName(std::string_view text, bool choosable, bool directory);

  InputLine* nameLine_;
  FileList* fileList_;
  FileInfoPane* infoPane_;
  std::uint16_t acceptCommand_;
  std::filesystem::path dir_;
  std::string wildcard_;
  std::filesystem::path chosen_;
  // The name line's text while it shows an entry that cannot be chosen.
  std::string unchoosableText_;
  bool unchoosableIsDirectory_ = false;
  bool relisting_ = false;
};

}  // namespace fw
