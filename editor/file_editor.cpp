#include "editor/file_editor.h"

#include <cstring>

#include "editor/editor_commands.h"
#include "editor/editor_state.h"
#include "editor/program_file.h"
#include "editor/search.h"
#include "editor/standard_editor_dialog.h"
#include "framework/group.h"

namespace ed {

FileEditor::FileEditor(const fw::Rect& bounds, fw::ScrollBar* hScrollBar,
                       fw::ScrollBar* vScrollBar, PositionDisplay* indicator,
                       std::string_view path, EditorState& state)
    : SourceEditor(bounds, hScrollBar, vScrollBar, indicator, state) {
  if (path.empty()) return;
  filePath = AbsolutePath(path);
  if (bufferValid) bufferValid = ReadProgramFile();
}

bool FileEditor::ReadProgramFile() {
  std::uint16_t length = 0;
  bool loaded = false;
  const ReadResult file = ReadProgramBytes(filePath, kBlockSize);
  switch (file.status) {
    case ReadStatus::openFailed:
      editorState.editorDialogHook->ReadFailed(filePath);
      break;
    case ReadStatus::tooLarge:
      StandardDialogs().NoMemory();
      break;
    case ReadStatus::readFailed:
      StandardDialogs().ReadFailed(filePath);
      break;
    case ReadStatus::ok: {
      const auto size = static_cast<std::uint16_t>(file.bytes.size());
      if (!ResizeBuffer(size)) {
        StandardDialogs().NoMemory();
        break;
      }
      if (size != 0) std::memcpy(textBlock.get() + bufferSize - size, file.bytes.data(), size);
      length = size;
      loaded = true;
      break;
    }
  }
  ResetText(length);
  unreadFileAtPath_ = !loaded && RegularFileExists(filePath);
  return loaded;
}

bool FileEditor::WriteProgramFile() {
  // The text before and after the gap; the characters held for undo stay out.
  std::string_view parts[2];
  if (textBlock) {
    parts[0] = {textBlock.get(), cursorOffset};
    parts[1] = {textBlock.get() + cursorOffset + gapLength,
                static_cast<std::size_t>(textLength - cursorOffset)};
  }
  switch (WriteProgramBytes(filePath, parts, (editorState.editorOptions & optBackups) != 0)) {
    case WriteStatus::ok:
      isModified = false;
      RequestUpdate(upCursor);  // the indicator drops its modified mark
      return true;
    case WriteStatus::createFailed:
      StandardDialogs().CreateFailed(filePath);
      return false;
    case WriteStatus::writeFailed:
      StandardDialogs().WriteFailed(filePath);
      return false;
  }
  return false;
}

bool FileEditor::SaveText() {
  // A file that could not be loaded is never replaced unseen: saving asks for the
  // name first, as for an untitled text.
  return filePath.empty() || unreadFileAtPath_ ? SaveTextAs() : WriteProgramFile();
}

bool FileEditor::SaveTextAs() {
  if (StandardDialogs().AskFileName(filePath) == fw::cmCancel) return false;
  filePath = AbsolutePath(filePath);
  if (Owner()) fw::Message(Owner(), fw::evBroadcast, cmTitleChanged, this);
  if (!WriteProgramFile()) return false;
  unreadFileAtPath_ = false;
  return true;
}

bool FileEditor::Valid(std::uint16_t command) {
  if (command == fw::cmValid) return bufferValid;
  if (!isModified) return true;
  const std::uint16_t answer = filePath.empty() ? StandardDialogs().AskSaveUntitled()
                                                : StandardDialogs().AskSaveChanged(filePath);
  switch (answer) {
    case fw::cmYes:
      return SaveText();
    case fw::cmNo:
      isModified = false;  // the changes are dropped
      return true;
    case fw::cmCancel:
      return false;
    default:
      return true;
  }
}

void FileEditor::HandleEvent(fw::Event& event) {
  SourceEditor::HandleEvent(event);
  if (event.what != fw::evCommand) return;
  if (event.message.command == cmSave) {
    SaveText();
    event.Clear();
  } else if (event.message.command == cmSaveAs) {
    SaveTextAs();
    event.Clear();
  }
}

void FileEditor::HandleSearchCommand(std::uint16_t command) { PerformSearchCommand(*this, command); }

}  // namespace ed
