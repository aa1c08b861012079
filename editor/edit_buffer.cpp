// Editing operations of the gap buffer: selection and cursor moves, insertion and
// deletion with the undo record held in the gap, undo, and the block's logical size.
#include "editor/edit_buffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "editor/editor_commands.h"
#include "editor/editor_state.h"

namespace ed {

EditBuffer::EditBuffer(EditorState& state) : editorState(state) {
  bufferSize = 0;
  undoEnabled = true;
  AcquireBlock();
  if (textBlock) {
    bufferValid = true;
  } else {
    editorState.editorDialogHook->NoMemory();
  }
  ResetText(0);
}

EditBuffer::~EditBuffer() { ReleaseBlock(); }

void EditBuffer::AcquireBlock() { textBlock.reset(new (std::nothrow) char[kBlockSize]); }

void EditBuffer::ReleaseBlock() { textBlock.reset(); }

bool EditBuffer::ResizeBuffer(std::uint16_t newSize) {
  if (newSize == bufferSize) return true;
  if (newSize > kBlockSize || !textBlock) return false;
  // The held undo characters and the text after the cursor keep their place at the
  // end of the used area.
  const std::uint16_t n = textLength + undoDeleted - cursorOffset;
  char* block = textBlock.get();
  std::memmove(block + newSize - n, block + bufferSize - n, n);
  bufferSize = newSize;
  gapLength = newSize - textLength;
  return true;
}

void EditBuffer::ResetText(std::uint16_t n) {
  n = std::min(n, bufferSize);
  textLength = n;
  gapLength = bufferSize - n;
  selectionStart = selectionEnd = cursorOffset = 0;
  cursorLocation = {};
  scrollOrigin = {};
  drawCacheLine = 0;
  drawCacheOffset = 0;
  undoDeleted = undoInserted = 0;
  const char* text = textBlock ? textBlock.get() + bufferSize - n : nullptr;
  textExtent = {kColumnLimit, (text ? CountLineEnds(text, n) : 0) + 1};
  isModified = false;
  history.Clear();
  ResizeBuffer(n);  // the text then starts at the block's first byte
  RequestUpdate(upView);
}

void EditBuffer::MoveGapTo(std::uint16_t p) {
  // Only the characters between the old and the new place are moved, and only their
  // line ends are counted.
  char* block = textBlock.get();
  if (p > cursorOffset) {
    const std::uint16_t count = p - cursorOffset;
    char* after = block + cursorOffset + gapLength;
    cursorLocation.y += CountLineEnds(after, count);
    if (gapLength != 0) std::memmove(block + cursorOffset, after, count);
  } else {
    const std::uint16_t count = cursorOffset - p;
    cursorLocation.y -= CountLineEnds(block + p, count);
    if (gapLength != 0) std::memmove(block + cursorOffset + gapLength - count, block + p, count);
  }
  cursorOffset = p;
}

void EditBuffer::EndUndoRecord() {
  undoDeleted = 0;
  undoInserted = 0;
  ResizeBuffer(textLength);  // closes the gap
}

void EditBuffer::SetSelection(std::uint16_t newStart, std::uint16_t newEnd, bool cursorAtStart) {
  // Positions always come from the primitives; keep them ordered and in the text
  // all the same, so that no caller can break the layout.
  std::uint16_t p = std::min(cursorAtStart ? newStart : newEnd, textLength);
  newStart = std::min(newStart, textLength);
  newEnd = std::min(newEnd, textLength);
  if (newStart > newEnd) std::swap(newStart, newEnd);

  const bool unchanged = newStart == selectionStart && newEnd == selectionEnd;
  const bool bothEmpty = !HasSelectedText() && newStart == newEnd;
  const std::uint8_t redraw = unchanged || bothEmpty ? upCursor : upView;

  if (p != cursorOffset) {
    MoveGapTo(p);
    EndUndoRecord();
    history.CloseStep();
    drawCacheLine = cursorLocation.y;
    drawCacheOffset = LineStartOf(p);
    cursorLocation.x = ColumnOf(drawCacheOffset, p);
  }
  selectionStart = newStart;
  selectionEnd = newEnd;
  RequestUpdate(redraw);
}

void EditBuffer::MoveCursor(std::uint16_t p, std::uint8_t mode) {
  std::uint16_t anchor = p;
  if (mode & selExtend) anchor = cursorOffset == selectionStart ? selectionEnd : selectionStart;
  if (p < anchor) {
    if (mode & selLines) {
      p = StartOfPrevLine(StartOfNextLine(p));
      anchor = StartOfNextLine(StartOfPrevLine(anchor));
    }
    SetSelection(p, anchor, true);
  } else {
    if (mode & selLines) {
      p = StartOfNextLine(p);
      anchor = StartOfPrevLine(StartOfNextLine(anchor));
    }
    SetSelection(anchor, p, false);
  }
}

void EditBuffer::HideSelection() {
  blockMarking = false;
  SetSelection(cursorOffset, cursorOffset, false);
}

bool EditBuffer::SelectWordAt(std::uint16_t p) {
  if (!IsWordCharacter(CharAt(p))) return false;
  std::uint16_t start = p, end = p;
  while (start > 0 && IsWordCharacter(CharAt(start - 1))) start = PrevCharPos(start);
  while (end < textLength && IsWordCharacter(CharAt(end))) end = NextCharPos(end);
  SetSelection(start, end, false);
  return true;
}

void EditBuffer::BeginBlockMarking() {
  HideSelection();
  blockMarking = true;
}

void EditBuffer::CollapseSelectionAtCursor() {
  if (!HasSelectedText()) return;
  selectionStart = selectionEnd = cursorOffset;
  RequestUpdate(upView);
}

void EditBuffer::ClampScrollLine() {
  scrollOrigin.y = std::max(0, std::min(scrollOrigin.y, LineCount() - VisibleSize().y));
}

bool EditBuffer::InsertBlock(const char* source, std::uint16_t offset, std::uint16_t length,
                             bool allowUndo, bool selectInserted) {
  blockMarking = false;
  const std::uint16_t selLen = selectionEnd - selectionStart;
  if (selLen == 0 && length == 0) return true;
  const bool selectionBeforeGap = cursorOffset == selectionEnd;

  // saveLen: how many selected characters go into the undo record. Characters typed
  // within this record are simply dropped from it instead.
  std::uint16_t saveLen = 0;
  if (allowUndo) {
    if (cursorOffset == selectionStart) {
      saveLen = selLen;
    } else if (selLen > undoInserted) {
      saveLen = selLen - undoInserted;
    }
  }

  const int newSize = textLength + undoDeleted - selLen + saveLen + length;
  if (newSize > textLength + undoDeleted &&
      (newSize > kBlockSize || !ResizeBuffer(static_cast<std::uint16_t>(newSize)))) {
    editorState.editorDialogHook->NoMemory();
    // Nothing is inserted; only the selection collapses (at the cursor, so that the
    // cursor still stands at one of its ends).
    CollapseSelectionAtCursor();
    return false;
  }

  char* block = textBlock.get();
  const char* selected = block + PhysicalIndex(selectionStart);
  if (!replaying_) {
    history.Record(selectionStart, {selected, selLen}, {length > 0 ? source + offset : "", length});
  }
  const int selLines = CountLineEnds(selected, selLen);
  const int firstLine = selectionBeforeGap ? cursorLocation.y - selLines : cursorLocation.y;
  const bool atLineStart = LineStartOf(selectionStart) == selectionStart;

  if (selectionBeforeGap) {
    if (allowUndo) {
      // Keep the first saveLen selected characters directly below those already held.
      const int gapEnd = cursorOffset + gapLength;
      std::memmove(block + gapEnd - undoDeleted - saveLen, block + selectionStart, saveLen);
      undoInserted -= selLen - saveLen;
    }
    cursorOffset = selectionStart;
    cursorLocation.y -= selLines;
  }
  // Either way the selected characters are now part of the gap.
  gapLength += selLen;

  if (scrollOrigin.y > cursorLocation.y) {
    scrollOrigin.y = std::max(scrollOrigin.y - selLines, cursorLocation.y);
  }

  int lines = 0;
  if (length > 0) {
    std::memcpy(block + cursorOffset, source + offset, length);
    lines = CountLineEnds(source + offset, length);
  }
  cursorOffset += length;
  gapLength -= length;
  textLength = textLength - selLen + length;
  cursorLocation.y += lines;
  if (allowUndo) {
    undoDeleted += saveLen;
    undoInserted += length;
  }
  drawCacheLine = cursorLocation.y;
  drawCacheOffset = LineStartOf(cursorOffset);
  cursorLocation.x = ColumnOf(drawCacheOffset, cursorOffset);

  if (!selectInserted) selectionStart = cursorOffset;
  selectionEnd = cursorOffset;

  textExtent.y += lines - selLines;
  ClampScrollLine();
  isModified = true;
  ResizeBuffer(textLength + undoDeleted);
  LinesReplaced(firstLine, atLineStart, selLines, lines);
  RequestUpdate(selLines == 0 && lines == 0 ? upLine : upView);
  return true;
}

bool EditBuffer::InsertChars(const char* characters, std::uint16_t length, bool selectInserted) {
  return InsertBlock(characters, 0, length, undoEnabled, selectInserted);
}

bool EditBuffer::InsertFromEditor(EditBuffer& other) {
  const std::uint16_t length = other.selectionEnd - other.selectionStart;
  const std::uint16_t from = other.PhysicalIndex(other.selectionStart);
  if (&other == this) {
    // The source would move under the insertion: copy it out first.
    const std::string copy(textBlock.get() + from, length);
    return InsertBlock(copy.data(), 0, length, undoEnabled, false);
  }
  return InsertBlock(other.textBlock.get(), from, length, undoEnabled, false);
}

bool EditBuffer::DeleteSelection() { return InsertChars(nullptr, 0, false); }

std::string EditBuffer::SelectedText() const {
  if (!textBlock) return {};
  // The selection lies on one side of the gap, in one piece.
  return {textBlock.get() + PhysicalIndex(selectionStart),
          static_cast<std::size_t>(selectionEnd - selectionStart)};
}

bool EditBuffer::InsertAsOneStep(std::string_view text) {
  // More than the block holds can never fit; passing one byte over the limit
  // makes the insertion refuse it the usual way.
  const std::size_t length = std::min<std::size_t>(text.size(), kBlockSize + 1);
  history.CloseStep();
  const bool inserted = InsertChars(text.data(), static_cast<std::uint16_t>(length), false);
  history.CloseStep();
  return inserted;
}

void EditBuffer::DeleteSpan(std::uint16_t start, std::uint16_t end, bool preferSelection) {
  if (HasSelectedText() && preferSelection) {
    DeleteSelection();
    return;
  }
  // First the part after the cursor, then the part before it; the cursor does not
  // move in between, so both belong to one undo record.
  SetSelection(cursorOffset, end, true);
  DeleteSelection();
  SetSelection(start, cursorOffset, false);
  DeleteSelection();
}

void EditBuffer::BreakLine() {
  const std::uint16_t p = LineStartOf(cursorOffset);
  std::string indent;  // the leading blanks before the cursor
  for (std::uint16_t i = p; i < cursorOffset && (CharAt(i) == ' ' || CharAt(i) == kTab); ++i) {
    indent += static_cast<char>(CharAt(i));
  }
  static constexpr char kLineEnd[] = {'\r', '\n'};
  if (!InsertChars(kLineEnd, 2, false)) return;  // no line break, so no indent either
  if (autoIndentMode) InsertChars(indent.data(), static_cast<std::uint16_t>(indent.size()), false);
}

bool EditBuffer::TypeCharacter(std::uint8_t c) {
  // In overwrite mode the character under the cursor is selected and so replaced;
  // a line end is never overwritten.
  if (overwriteMode && !HasSelectedText() && cursorOffset != LineEndOf(cursorOffset)) {
    selectionEnd = NextCharPos(cursorOffset);
  }
  const char ch = static_cast<char>(c);
  return InsertChars(&ch, 1, false);
}

void EditBuffer::UndoLast() {
  if (undoDeleted == 0 && undoInserted == 0) return;
  selectionStart = cursorOffset - undoInserted;
  selectionEnd = cursorOffset;
  // Read the held characters out before InsertBlock moves the text behind the gap.
  const std::string held(textBlock.get() + cursorOffset + gapLength - undoDeleted, undoDeleted);
  undoDeleted = 0;
  undoInserted = 0;
  history.CloseStep();  // the revert is a step of its own
  InsertBlock(held.data(), 0, static_cast<std::uint16_t>(held.size()), false, true);
  history.CloseStep();
}

void EditBuffer::Replay(const TextChange& change, bool backwards) {
  const std::string& from = backwards ? change.inserted : change.removed;
  const std::string& to = backwards ? change.removed : change.inserted;
  SetSelection(change.at, static_cast<std::uint16_t>(change.at + from.size()), false);
  EndUndoRecord();  // a history step never continues the record held in the gap
  replaying_ = true;
  InsertBlock(to.data(), 0, static_cast<std::uint16_t>(to.size()), false, false);
  replaying_ = false;
}

bool EditBuffer::UndoEdit() {
  const UndoStep* step = history.UndoTarget();
  if (step == nullptr) return false;
  for (auto change = step->rbegin(); change != step->rend(); ++change) Replay(*change, true);
  history.StepBack();
  return true;
}

bool EditBuffer::RedoEdit() {
  const UndoStep* step = history.RedoTarget();
  if (step == nullptr) return false;
  for (const TextChange& change : *step) Replay(change, false);
  history.StepForward();
  return true;
}

std::string_view EditBuffer::ContiguousText() {
  if (undoDeleted != 0) EndUndoRecord();
  if (!textBlock) return {};
  return {textBlock.get(), textLength};
}

void EditBuffer::RequestUpdate(std::uint8_t bits) {
  pendingUpdate |= bits;
  if (updateLockDepth == 0) ApplyUpdate();
}

void EditBuffer::LockUpdates() { ++updateLockDepth; }

void EditBuffer::UnlockUpdates() {
  if (updateLockDepth == 0) return;
  if (--updateLockDepth == 0) ApplyUpdate();
}

std::array<CommandState, 12> EditBuffer::CommandStates() const {
  const bool canUndo = undoDeleted != 0 || undoInserted != 0;
  const bool selected = HasSelectedText();
  return {{{cmUndo, canUndo},
           {cmUndoEdit, history.UndoTarget() != nullptr},
           {cmRedoEdit, history.RedoTarget() != nullptr},
           {cmCut, selected},
           {cmCopy, selected},
           {cmClear, selected},
           {cmPaste, !editorState.clipboard.empty()},
           {cmFindText, true},
           {cmReplaceText, true},
           {cmRepeatSearch, true},
           {cmSave, true},
           {cmSaveAs, true}}};
}

}  // namespace ed
