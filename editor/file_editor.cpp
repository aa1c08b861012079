#include "editor/file_editor.h"

#include <sys/stat.h>

#include <cstring>
#include <optional>

#include "charset/program_text.h"

#include "editor/editor_commands.h"
#include "editor/editor_state.h"
#include "editor/file_save.h"
#include "editor/program_file.h"
#include "editor/search.h"
#include "editor/standard_editor_dialog.h"
#include "editor/unsaved_copies.h"
#include "framework/file_names.h"
#include "framework/group.h"

namespace ed {
namespace {

// A UTF-8 file takes at most three bytes for each character of the text, and a mark.
constexpr std::size_t kMaxFileBytes = 3 * kBlockSize + 3;

}  // namespace

FileEditor::FileEditor(const fw::Rect& bounds, fw::ScrollBar* hScrollBar, fw::ScrollBar* vScrollBar,
                       PositionDisplay* indicator, std::string_view path, EditorState& state)
    : SourceEditor(bounds, hScrollBar, vScrollBar, indicator, state) {
  if (path.empty()) return;
  filePath = AbsolutePath(path);
  if (bufferValid) bufferValid = ReadProgramFile();
}

bool FileEditor::ReadProgramFile() {
  std::uint16_t length = 0;
  bool loaded = false;
  std::optional<charset::LostCharacter> lost;
  const ReadResult file = ReadProgramBytes(filePath, kMaxFileBytes);
  switch (file.status) {
    case ReadStatus::Missing:  // a new file: the first save makes it
      loaded = true;
      break;
    case ReadStatus::OpenFailed: editorState.editorDialogHook->ReadFailed(filePath); break;
    case ReadStatus::TooLarge: StandardDialogs().NoMemory(); break;
    case ReadStatus::ReadFailed: StandardDialogs().ReadFailed(filePath); break;
    case ReadStatus::Ok: {
      const charset::ProgramText decoded = charset::DecodeProgramText(file.bytes);
      loaded = PlaceText(decoded.text);
      if (!loaded) {
        StandardDialogs().NoMemory();
        break;
      }
      length = static_cast<std::uint16_t>(decoded.text.size());
      fileFormat = decoded.format;
      lost = decoded.firstLost;
      break;
    }
  }
  ResetText(length);
  unreadFileAtPath_ = !loaded && RegularFileExists(filePath);
  // Said once the text is in place; the file itself stays as it is until a save.
  if (lost) StandardDialogs().CharacterLost(lost->line, lost->character);
  return loaded;
}

bool FileEditor::PlaceText(std::string_view bytes) {
  const auto size = static_cast<std::uint16_t>(bytes.size());
  if (bytes.size() > kBlockSize || !ResizeBuffer(size)) return false;
  if (size != 0) std::memcpy(textBlock.get() + bufferSize - size, bytes.data(), size);
  return true;
}

bool FileEditor::LoadUnsavedCopy(std::string_view copyPath) {
  const ReadResult copy = ReadProgramBytes(copyPath, kMaxFileBytes);
  if (copy.status != ReadStatus::Ok) return false;
  // The copy was written as the file is.
  const std::string text = charset::DecodeProgramText(copy.bytes).text;
  if (!PlaceText(text)) return false;
  ResetText(static_cast<std::uint16_t>(text.size()));
  isModified = true;  // the copy is not the file yet
  RequestUpdate(upCursor);
  return true;
}

std::array<std::string_view, 2> FileEditor::FileBytes(std::string& converted) const {
  // The text before and after the gap; the characters held for undo stay out.
  if (!textBlock) return {};
  const std::array<std::string_view, 2> parts = {
      std::string_view(textBlock.get(), cursorOffset),
      std::string_view(textBlock.get() + cursorOffset + gapLength,
                       static_cast<std::size_t>(textLength - cursorOffset))};
  if (fileFormat == charset::TextFormat{}) return parts;
  converted = charset::EncodeProgramText(std::string(parts[0]) + std::string(parts[1]), fileFormat);
  return {converted, {}};
}

bool FileEditor::WriteEmergencyCopy(std::string& copyPath) const {
  if (!isModified) return false;
  copyPath = EmergencyCopyPath(filePath);
  // The copy is open to no one the file is closed to.
  struct stat file {};
  const bool fileThere = ::stat(fw::TextToName(filePath).c_str(), &file) == 0;
  std::string converted;
  const mode_t limit = fileThere ? file.st_mode & 0777 : 0777;
  const WriteStatus status =
      WriteProgramBytes(copyPath, FileBytes(converted), false, SystemFiles(), limit);
  return status == WriteStatus::Ok || status == WriteStatus::OkWithoutBackup;
}

bool FileEditor::WriteProgramFile() {
  std::string converted;
  switch (WriteProgramBytes(filePath, FileBytes(converted),
                            (editorState.editorOptions & optBackups) != 0)) {
    case WriteStatus::OkWithoutBackup:
      if (!backupNoticeGiven_) StandardDialogs().BackupNotMade();
      backupNoticeGiven_ = true;
      [[fallthrough]];
    case WriteStatus::Ok:
      isModified = false;
      RequestUpdate(upCursor);  // the indicator drops its modified mark
      return true;
    case WriteStatus::CreateFailed: StandardDialogs().CreateFailed(filePath); return false;
    case WriteStatus::WriteFailed: StandardDialogs().WriteFailed(filePath); return false;
  }
  return false;
}

bool FileEditor::SaveText() {
  // A file that could not be loaded is never replaced unseen: saving asks for the
  // name first, as for an untitled text.
  return filePath.empty() || unreadFileAtPath_ ? SaveTextAs() : WriteProgramFile();
}

bool FileEditor::SaveTextAs() {
  std::string chosen = filePath;
  for (;;) {
    if (StandardDialogs().AskFileName(chosen) == fw::cmCancel) return false;
    chosen = AbsolutePath(chosen);
    // Only another file is asked about: saving where the text came from is a save.
    const bool otherFile = chosen != filePath || unreadFileAtPath_;
    if (!otherFile || !RegularFileExists(chosen) ||
        StandardDialogs().AskOverwrite(chosen) == fw::cmYes) {
      break;
    }
  }
  filePath = chosen;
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
    case fw::cmYes: return SaveText();
    case fw::cmNo:
      isModified = false;  // the changes are dropped
      return true;
    case fw::cmCancel: return false;
    default: return true;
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

void FileEditor::HandleSearchCommand(std::uint16_t command) {
  PerformSearchCommand(*this, command);
}

}  // namespace ed
