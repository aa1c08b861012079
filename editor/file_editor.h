// The editor of one program file: the SourceEditor bound to a path. It loads the
// file when it is built, saves the text (keeping the previous file as a backup),
// asks for a name for an untitled text, asks whether changed text is to be saved
// before it goes, and serves the find and replace commands.
#pragma once

#include <cstdint>
#include <string_view>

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
  // SaveTextAs for an untitled text or one whose file could not be loaded, else
  // WriteProgramFile. True when written.
  bool SaveText();
  // Asks for a file name, then writes the text under it. True when written.
  bool SaveTextAs();

  // cmValid: whether the editor is usable. Any other command (closing, quitting):
  // asks whether changed text is to be saved and answers whether the editor may go.
  bool Valid(std::uint16_t command) override;
  void HandleEvent(fw::Event& event) override;

 protected:
  void HandleSearchCommand(std::uint16_t command) override;

 private:
  // filePath names a file that exists but could not be loaded (too large,
  // unreadable): its contents are not in the text, so saving asks for a name.
  bool unreadFileAtPath_ = false;
};

}  // namespace ed
