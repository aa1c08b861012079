// The editor's text: one fixed block of 16,384 bytes organised as a gap buffer,
// the position primitives over it and every editing operation with its one-level
// undo record. The screen is reached only through the virtual hooks at the end
// (ApplyUpdate, VisibleSize, UpdateCommandStates), which the editor view overrides.
//
// Block layout (only the first bufferSize bytes are in use):
//   [0, cursorOffset)                       text before the cursor
//   [cursorOffset, cursorOffset+gapLength)  the gap; its last undoDeleted bytes hold
//                                           the characters deleted in the current
//                                           undo record, in text order
//   [cursorOffset+gapLength, bufferSize)    text after the cursor
// Between operations the gap holds nothing but the undo characters, so whenever
// undoDeleted is 0 the whole text lies contiguous at the start of the block; the
// interpreter reads it there in place (ContiguousText).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor/undo_history.h"
#include "framework/geometry.h"

namespace ed {

struct EditorState;

inline constexpr std::uint16_t kBlockSize = 16384;
inline constexpr int kColumnLimit = 256;  // no text beyond this column is shown

inline constexpr std::uint8_t kCR = 13;
inline constexpr std::uint8_t kLF = 10;
inline constexpr std::uint8_t kTab = 9;

// Screen work an operation asks for (collected in pendingUpdate).
enum : std::uint8_t {
  upCursor = 1,  // cursor, scroll bars, indicator and command states
  upLine = 2,    // also redraw the cursor's line
  upView = 4,    // also redraw the whole view
};

// Selection modes of MoveCursor.
enum : std::uint8_t {
  selExtend = 1,  // extend the selection from its anchor
  selLines = 2,   // whole lines
};

// wordCharacters: '0'..'9', 'A'..'Z', '_', 'a'..'z' and the Cyrillic letters of
// CP866 (А..Я, а..п, р..я, Ё, ё), so that word moves and deletions keep a Russian
// word whole.
constexpr bool IsWordCharacter(std::uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') ||
         (c >= 0x80 && c <= 0xAF) || (c >= 0xE0 && c <= 0xF1);
}

// Number of CR characters among n characters.
std::uint16_t CountLineEnds(const char* characters, std::uint16_t n);

// Whether one of the editor's commands is enabled (while the editor is active).
struct CommandState {
  std::uint16_t command;
  bool enabled;
};

class EditBuffer {
 public:
  // The block is asked for at once; without it the state's host is told.
  explicit EditBuffer(EditorState& state);
  virtual ~EditBuffer();
  EditBuffer(const EditBuffer&) = delete;
  EditBuffer& operator=(const EditBuffer&) = delete;

  EditorState& editorState;  // the options and host every editor shares

  // Fields (all zero, false or empty before construction begins).
  std::unique_ptr<char[]> textBlock;  // the 16,384-byte block; null if not obtained
  std::uint16_t bufferSize = 0;       // logical size of the block in use
  std::uint16_t textLength = 0;       // characters of text
  std::uint16_t gapLength = 0;        // length of the gap at the cursor
  std::uint16_t selectionStart = 0;   // first selected character
  std::uint16_t selectionEnd = 0;     // after the last selected one (= start: none)
  std::uint16_t cursorOffset = 0;     // the cursor; the gap lies here
  fw::Point cursorLocation;           // display column and line (CRs before) of the cursor
  fw::Point scrollOrigin;             // text cell in the view's top-left corner
  fw::Point textExtent;               // column limit 256, line count
  int drawCacheLine = 0;              // a line whose start position is known...
  std::uint16_t drawCacheOffset = 0;  // ...and that start position
  std::uint16_t undoDeleted = 0;      // characters deleted in the undo record, held in the gap
  std::uint16_t undoInserted = 0;     // characters inserted in it: the last ones before the cursor
  bool bufferValid = false;           // block obtained (and, for a named file, file loaded)
  bool undoEnabled = false;           // undo recording on
  bool isModified = false;            // changed since loaded, created or saved
  bool blockMarking = false;          // cursor moves extend the selection
  bool overwriteMode = false;         // typed characters replace the one under the cursor
  bool autoIndentMode = false;        // a new line gets the leading blanks of its origin
  std::uint8_t updateLockDepth = 0;   // nesting of LockUpdates
  std::uint8_t pendingUpdate = 0;     // up* bits still to apply
  std::string filePath;               // full path of the edited file; empty if untitled
  UndoHistory history;                // every change since the text was loaded

  // Character access and positions; none of these changes anything.
  std::uint8_t CharAt(std::uint16_t p) const;  // 0 at or past the end of the text
  std::uint16_t PhysicalIndex(std::uint16_t p) const;
  std::uint16_t LineEndOf(std::uint16_t p) const;
  std::uint16_t LineStartOf(std::uint16_t p) const;
  std::uint16_t NextCharPos(std::uint16_t p) const;
  std::uint16_t PrevCharPos(std::uint16_t p) const;
  std::uint16_t StartOfNextLine(std::uint16_t p) const;
  std::uint16_t StartOfPrevLine(std::uint16_t p) const;
  std::uint16_t NextWordPos(std::uint16_t p) const;
  std::uint16_t PrevWordPos(std::uint16_t p) const;
  // Selects the word the character at p belongs to, the cursor at its end; false
  // (and nothing selected) when that character is no word character.
  bool SelectWordAt(std::uint16_t p);
  int ColumnOf(std::uint16_t start, std::uint16_t p) const;
  std::uint16_t PosAtColumn(std::uint16_t start, int column) const;
  std::uint16_t MoveLines(std::uint16_t p, int n) const;
  bool HasSelectedText() const { return selectionStart != selectionEnd; }
  std::string SelectedText() const;
  int LineCount() const { return textExtent.y; }

  // Editing.
  void SetSelection(std::uint16_t newStart, std::uint16_t newEnd, bool cursorAtStart);
  void MoveCursor(std::uint16_t p, std::uint8_t mode);
  void HideSelection();
  void BeginBlockMarking();
  bool InsertBlock(const char* source, std::uint16_t offset, std::uint16_t length, bool allowUndo,
                   bool selectInserted);
  bool InsertChars(const char* characters, std::uint16_t length, bool selectInserted);
  virtual bool InsertFromEditor(EditBuffer& other);
  bool DeleteSelection();
  // Replaces the selection by text as one step of the undo history (a paste);
  // a text that does not fit is refused whole.
  bool InsertAsOneStep(std::string_view text);
  void DeleteSpan(std::uint16_t start, std::uint16_t end, bool preferSelection);
  void BreakLine();
  bool TypeCharacter(std::uint8_t c);
  void UndoLast();
  // Reverts the latest step of the history that is in the text, or makes the
  // latest undone one again; false when there is none.
  bool UndoEdit();
  bool RedoEdit();
  virtual bool ResizeBuffer(std::uint16_t newSize);
  void ResetText(std::uint16_t n);
  std::string_view ContiguousText();

  // Collected screen work: RequestUpdate applies it at once unless updates are locked.
  void RequestUpdate(std::uint8_t bits);
  void LockUpdates();
  void UnlockUpdates();

  // Enabled state of each of the editor's commands, as UpdateCommandStates sets it.
  std::array<CommandState, 12> CommandStates() const;

 protected:
  virtual void ReleaseBlock();
  virtual void AcquireBlock();
  virtual void UpdateCommandStates() {}
  // Carries out pendingUpdate; without a screen there is nothing to do but forget it.
  virtual void ApplyUpdate() { pendingUpdate = 0; }
  // Text from line `line` on was replaced by an edit: `removed` line ends went,
  // `inserted` came; `atLineStart` when the edit began at the start of that line.
  virtual void LinesReplaced(int /*line*/, bool /*atLineStart*/, int /*removed*/,
                             int /*inserted*/) {}
  // Width and height of the visible text area.
  virtual fw::Point VisibleSize() const { return {}; }

 private:
  void MoveGapTo(std::uint16_t p);
  void EndUndoRecord();
  void CollapseSelectionAtCursor();
  void ClampScrollLine();
  void Replay(const TextChange& change, bool backwards);

  bool replaying_ = false;  // a history step is being applied: record nothing
};

}  // namespace ed
