/*
 * Turns a command number into calls on the buffer. For moves and deletions, the position
 * primitives work out a target from the cursor offset read on entry, and MoveCursor or DeleteSpan
 * then applies it. A true result means only that the command was recognised, even if nothing
 * changed.
 */
#include "editor/edit_commands.h"

#include "editor/editor_commands.h"
#include "editor/editor_state.h"

namespace ed {

bool PerformEditCommand(EditBuffer& b, std::uint16_t command, std::uint8_t mode, int viewHeight) {
  const std::uint16_t cursor = b.cursorOffset;
  const auto moveTo = [&](std::uint16_t p) { b.MoveCursor(p, mode); };
  switch (command) {
    case cmCut:
      if (b.HasSelectedText()) {
        b.editorState.clipboard = b.SelectedText();
        // Inserting empty text removes the selection, so the clipboard must be filled first.
        b.InsertAsOneStep({});
      }
      break;
    case cmCopy:
      if (b.HasSelectedText()) b.editorState.clipboard = b.SelectedText();
      break;
    case cmPaste:
      // An empty clipboard is skipped because inserting nothing would delete the selection.
      if (!b.editorState.clipboard.empty()) b.InsertAsOneStep(b.editorState.clipboard);
      break;
    case cmUndo: b.UndoLast(); break;
    case cmUndoEdit: b.UndoEdit(); break;
    case cmRedoEdit: b.RedoEdit(); break;
    case cmClear: b.DeleteSelection(); break;
    case cmCursorLeft: moveTo(b.PrevCharPos(cursor)); break;
    case cmCursorRight: moveTo(b.NextCharPos(cursor)); break;
    case cmWordBack: moveTo(b.PrevWordPos(cursor)); break;
    case cmWordForward: moveTo(b.NextWordPos(cursor)); break;
    case cmToLineStart: moveTo(b.LineStartOf(cursor)); break;
    case cmToLineEnd: moveTo(b.LineEndOf(cursor)); break;
    case cmCursorUp: moveTo(b.MoveLines(cursor, -1)); break;
    case cmCursorDown: moveTo(b.MoveLines(cursor, 1)); break;
    // A view height of 20 moves 19 lines.
    case cmScreenUp: moveTo(b.MoveLines(cursor, -(viewHeight - 1))); break;
    case cmScreenDown: moveTo(b.MoveLines(cursor, viewHeight - 1)); break;
    case cmToTextStart: moveTo(0); break;
    case cmToTextEnd: moveTo(b.textLength); break;
    case cmBreakLine: b.BreakLine(); break;
    // With true, an existing selection is deleted instead of the span. Otherwise a CR LF pair
    // before the cursor goes whole, as PrevCharPos steps over both.
    case cmRubOut: b.DeleteSpan(b.PrevCharPos(cursor), cursor, true); break;
    case cmDeleteChar: b.DeleteSpan(cursor, b.NextCharPos(cursor), true); break;
    // With false, the span is deleted even when other text is selected.
    case cmDeleteWord: b.DeleteSpan(cursor, b.NextWordPos(cursor), false); break;
    case cmDeleteLineHead: b.DeleteSpan(b.LineStartOf(cursor), cursor, false); break;
    case cmDeleteLineTail: b.DeleteSpan(cursor, b.LineEndOf(cursor), false); break;
    case cmDeleteWholeLine:
      // The span includes the line end; on the last line it stops at the text's end.
      b.DeleteSpan(b.LineStartOf(cursor), b.StartOfNextLine(cursor), false);
      break;
    case cmToggleOverwrite: b.overwriteMode = !b.overwriteMode; break;
    case cmMarkBlockStart: b.BeginBlockMarking(); break;
    case cmUnmarkBlock: b.HideSelection(); break;
    case cmToggleAutoIndent: b.autoIndentMode = !b.autoIndentMode; break;
    default: return false;
  }
  return true;
}

}  // namespace ed
