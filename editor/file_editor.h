// The editor of one program file: the SourceEditor bound to a path. It loads the
// file when it is built, saves the text (keeping the previous file as a backup),
// asks for a name for an untitled text, asks whether changed text is to be saved
// before it goes, and serves the find and replace commands.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "charset/program_text.h"
#include "editor/source_editor.h"

namespace ed {

class FileEditor : public SourceEditor {
 public:
  // A non-empty path is made absolute and the file is loaded from it.
  FileEditor(const fw::Rect& bounds, fw::ScrollBar* hScrollBar, fw::ScrollBar* vScrollBar,
             PositionDisplay* indicator, std::string_view path, EditorState& state);

  // Loads the file at filePath; after a failure the text is empty. True on success.
  bool ReadProgramFile();
  // Writes the text to filePath, the previous file becoming the backup.
  bool WriteProgramFile();
  // Replaces the text with the copy of unsaved work at copyPath (unsaved_copies.h),
  // the name staying filePath and the text marked modified. False when the copy
  // could not be read or does not fit: nothing changed then.
  bool LoadUnsavedCopy(std::string_view copyPath);
  // With unsaved changes: writes the text to its emergency copy, whose path goes
  // to copyPath, and answers whether that worked. Without: writes nothing, false.
  bool WriteEmergencyCopy(std::string& copyPath) const;
  // SaveTextAs for an untitled text or one whose file could not be loaded, else
  // WriteProgramFile. True when written.
  bool SaveText();
  // Asks for a file name (and, for another file that exists, whether to replace
  // it: No asks for the name again), then writes the text under it. True when
  // written.
  bool SaveTextAs();

  // How the file is written on disk (CP866 with CR LF for a text the program
  // makes); loading sets it, saves keep it.
  charset::TextFormat fileFormat;

  // cmValid: whether the editor is usable. Any other command (closing, quitting):
  // asks whether changed text is to be saved and answers whether the editor may go.
  bool Valid(std::uint16_t command) override;
  void HandleEvent(fw::Event& event) override;

 protected:
  void HandleSearchCommand(std::uint16_t command) override;

 private:
  // Puts bytes into the block where ResetText expects them; false when they do not fit.
  bool PlaceText(std::string_view bytes);
  // The bytes to write, in fileFormat: the two pieces of the text around the
  // gap, or the converted text, kept in `converted`.
  std::array<std::string_view, 2> FileBytes(std::string& converted) const;

  // filePath names a file that exists but could not be loaded (too large,
  // unreadable): its contents are not in the text, so saving asks for a name.
  bool unreadFileAtPath_ = false;
  // The status line has said once that a save could make no backup.
  bool backupNoticeGiven_ = false;
};

}  // namespace ed
