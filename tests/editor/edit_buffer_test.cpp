// The gap buffer: positions over odd line ends, columns with tabs, words around
// Cyrillic text, undo, overwrite, auto-indent and the 16,384-byte limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/literal.h"
#include "editor/editor_commands.h"
#include "tests/editor/buffer_fixture.h"
#include "tests/editor/recording_host.h"

namespace ed::test {
namespace {

// Records the requests a buffer makes and cancels each.
struct DialogRecorder : RecordingHost {
  // The buffer keeps a plain pointer to this object, so each test declares the recorder after the
  // buffer and lets both live to the end of the test.
  explicit DialogRecorder(EditBuffer& b) : RecordingHost({}, fw::cmCancel) {
    b.editorState.editorDialogHook = this;
  }
};

// An empty selection with both ends at p puts the cursor there. When the cursor really moves, the
// undo record ends and its held characters are dropped; at the same position the record stays.
void PlaceCursor(EditBuffer& b, std::uint16_t p) { b.SetSelection(p, p, false); }

// Each byte goes in as a separate keystroke, so overwrite mode and the undo record see them one by
// one. The cast keeps bytes above 0x7F from arriving as negative values where char is signed.
void Type(EditBuffer& b, std::string_view s) {
  for (char c : s) b.TypeCharacter(static_cast<std::uint8_t>(c));
}

// PrevCharPos steps over a CR LF pair as one character, so both bytes go together. The last
// argument lets a selection take precedence over the span.
void RubOut(EditBuffer& b) { b.DeleteSpan(b.PrevCharPos(b.cursorOffset), b.cursorOffset, true); }

// The mirror of RubOut: the character deleted lies behind the cursor, so the cursor offset does
// not change.
void DeleteChar(EditBuffer& b) {
  b.DeleteSpan(b.cursorOffset, b.NextCharPos(b.cursorOffset), true);
}

// "ab" CR LF "cd" LF "e" CR "f": a CR LF pair, a lone LF and a lone CR.
constexpr std::string_view kOddLines = "ab\r\ncd\ne\rf";

// The operation is a pointer to a const member function, so one table can drive different position
// queries and none of them can alter the buffer between rows.
struct PositionCase {
  const char* what;
  std::uint16_t (EditBuffer::*op)(std::uint16_t) const;
  std::uint16_t from;
  std::uint16_t expected;
};

// Offsets in kOddLines: a 0, b 1, CR 2, LF 3, c 4, d 5, LF 6, e 7, CR 8, f 9, end 10. Lines
// therefore start at 0, 4 and 9, and the lone LF at 6 is an ordinary character of the second line.
const PositionCase kPositionCases[] = {
    {"LineEndOf first line", &EditBuffer::LineEndOf, 0, 2},
    {"LineEndOf over a lone LF", &EditBuffer::LineEndOf, 4, 8},
    {"LineEndOf last line", &EditBuffer::LineEndOf, 9, 10},
    {"LineStartOf skips the LF of CR LF", &EditBuffer::LineStartOf, 3, 4},
    {"LineStartOf keeps a lone LF in the line", &EditBuffer::LineStartOf, 7, 4},
    {"LineStartOf after a lone CR", &EditBuffer::LineStartOf, 9, 9},
    {"LineStartOf of the first line", &EditBuffer::LineStartOf, 1, 0},
    {"NextCharPos over CR LF", &EditBuffer::NextCharPos, 2, 4},
    {"NextCharPos over a lone CR", &EditBuffer::NextCharPos, 8, 9},
    {"NextCharPos to the end", &EditBuffer::NextCharPos, 9, 10},
    {"NextCharPos at the end", &EditBuffer::NextCharPos, 10, 10},
    {"PrevCharPos over CR LF", &EditBuffer::PrevCharPos, 4, 2},
    {"PrevCharPos over a lone LF", &EditBuffer::PrevCharPos, 7, 6},
    {"PrevCharPos near the start", &EditBuffer::PrevCharPos, 1, 0},
    {"StartOfNextLine", &EditBuffer::StartOfNextLine, 0, 4},
    {"StartOfNextLine past a lone LF", &EditBuffer::StartOfNextLine, 5, 9},
    {"StartOfNextLine on the last line", &EditBuffer::StartOfNextLine, 9, 10},
    {"StartOfPrevLine", &EditBuffer::StartOfPrevLine, 9, 4},
    {"StartOfPrevLine to the first line", &EditBuffer::StartOfPrevLine, 4, 0},
};

// Runs against any buffer whose text equals kOddLines, however the block is laid out. The row's
// label is printed because the loop gives all failures the same source line.
void ExpectPositions(const EditBuffer& b) {
  for (const PositionCase& c : kPositionCases) {
    EXPECT_EQ((b.*c.op)(c.from), c.expected) << c.what;
  }
}

TEST(EditPositions, OddLineEndsWithGapClosedAndWithHeldCharacters) {
  TestBuffer b;
  Load(b, kOddLines);
  EXPECT_EQ(b.LineCount(), 3);  // lines end at CR only
  ExpectPositions(b);

  // The same answers while a deleted character is held in the gap at position 6.
  TestBuffer g;
  // The X at 6 is there only to be deleted: the text becomes kOddLines again, but the block still
  // holds the X for undo.
  Load(g, "ab\r\ncdX\ne\rf");
  PlaceCursor(g, 7);
  RubOut(g);
  // Without a held character the second pass would merely repeat the first, so the test stops here
  // if the layout is not the intended one.
  ASSERT_EQ(g.undoDeleted, 1);
  ASSERT_EQ(TextOf(g), kOddLines);
  ExpectPositions(g);
  EXPECT_EQ(g.CharAt(6), '\n');
  // The held X occupies slot 6 of the block, so the LF at text position 6 lies one slot further
  // on, at 6 + 1 = 7.
  EXPECT_EQ(g.PhysicalIndex(6), 7);
}

TEST(EditPositions, ColumnsCountTabsToMultiplesOfEight) {
  TestBuffer b;
  // Offsets: a 0, tab 1, b 2, tabs 3 and 4, c 5, CR 6, LF 7; the second line starts at 8 with its
  // tab at 13. The first tab fills columns 1 to 7, so b stands in column 8, and the next two tabs
  // lead to 16 and 24.
  Load(b, "a\tb\t\tc\r\nabcde\tx");
  EXPECT_EQ(b.ColumnOf(0, 1), 1);
  EXPECT_EQ(b.ColumnOf(0, 2), 8);
  EXPECT_EQ(b.ColumnOf(0, 4), 16);
  EXPECT_EQ(b.ColumnOf(0, 5), 24);
  EXPECT_EQ(b.ColumnOf(8, 14), 8);  // a tab at column 5 reaches column 8

  EXPECT_EQ(b.PosAtColumn(0, 4), 1);  // inside the tab's blanks: on the tab
  EXPECT_EQ(b.PosAtColumn(0, 8), 2);
  EXPECT_EQ(b.PosAtColumn(0, 100), 6);  // right of the line end: at the CR
  // The last line has no CR to stop at, so the end of the text takes its place.
  EXPECT_EQ(b.PosAtColumn(8, 100), b.textLength);
}

TEST(EditPositions, MoveLinesKeepsTheColumnAndStopsAtTheEnds) {
  TestBuffer b;
  // The lines start at 0, 8 and 12 and end at 6, 10 and 20. Column 4 of the third line is thus 12
  // + 4 = 16, while the second line has only two characters and gives its end, 10.
  Load(b, "abcdef\r\nab\r\nabcdefgh");
  EXPECT_EQ(b.MoveLines(4, 1), 10);  // short line: its end
  EXPECT_EQ(b.MoveLines(4, 2), 16);  // same column two lines down
  EXPECT_EQ(b.MoveLines(16, -2), 4);
  EXPECT_EQ(b.MoveLines(3, -1), 0);    // up on the first line: start of the text
  EXPECT_EQ(b.MoveLines(14, 1), 20);   // down on the last line: end of the text
  EXPECT_EQ(b.MoveLines(16, -24), 0);  // a page up within the first screen
}

TEST(EditPositions, WordMovementStopsAtCyrillicWords) {
  TestBuffer b;
  const std::string text = std::string("Мама мыла раму x_1 ёлка, Ёж"_cp);
  Load(b, text);
  // Expected positions are searched for in the encoded text, where each letter is one byte, so
  // they are the buffer's own offsets. Every word looked up must occur only once, since find
  // returns the first match.
  const auto at = [&](std::string_view word) {
    return static_cast<std::uint16_t>(text.find(word));
  };
  EXPECT_EQ(b.NextWordPos(0), at("мыла"_cp));
  EXPECT_EQ(b.NextWordPos(at("раму"_cp)), at("x_1"));
  EXPECT_EQ(b.NextWordPos(at("x_1")), at("ёлка"_cp));
  // The comma and the blank between the two words are both skipped in one step, while the
  // underscore and digit in x_1 belong to its word.
  EXPECT_EQ(b.NextWordPos(at("ёлка"_cp)), at("Ёж"_cp));
  EXPECT_EQ(b.NextWordPos(at("Ёж"_cp)), b.textLength);
  EXPECT_EQ(b.PrevWordPos(b.textLength), at("Ёж"_cp));
  EXPECT_EQ(b.PrevWordPos(at("x_1")), at("раму"_cp));
  EXPECT_EQ(b.PrevWordPos(at("мыла"_cp)), 0);
}

TEST(EditUndo, ThreeTypedLettersGoAwayTogetherAndOnlyOnce) {
  TestBuffer b;
  Load(b, "abc");
  PlaceCursor(b, 1);
  Type(b, "XYZ");
  EXPECT_EQ(TextOf(b), "aXYZbc");
  // The three insertions share one record because the cursor was not moved between them. Undoing
  // empties the record, so the second call has nothing to restore.
  b.UndoLast();
  EXPECT_EQ(TextOf(b), "abc");
  EXPECT_EQ(b.cursorOffset, 1);
  b.UndoLast();
  EXPECT_EQ(TextOf(b), "abc");
  ExpectInvariants(b);
}

TEST(EditUndo, ReplacedSelectionComesBackSelected) {
  TestBuffer b;
  Load(b, "one word two");
  PlaceCursor(b, 4);
  // Four extending steps from 4 select "word", positions 4 to 8, with the cursor at the far end.
  // Undo must bring back this selection as well as the text.
  for (int i = 0; i < 4; ++i) b.MoveCursor(b.NextCharPos(b.cursorOffset), selExtend);
  ASSERT_EQ(b.selectionStart, 4);
  ASSERT_EQ(b.selectionEnd, 8);
  Type(b, "X");
  EXPECT_EQ(TextOf(b), "one X two");
  b.UndoLast();
  EXPECT_EQ(TextOf(b), "one word two");
  EXPECT_EQ(b.selectionStart, 4);
  EXPECT_EQ(b.selectionEnd, 8);
  EXPECT_EQ(b.cursorOffset, 8);
  EXPECT_FALSE(b.CommandStates()[0].enabled);  // cmUndo: the record is empty
  ExpectInvariants(b);
}

TEST(EditUndo, MixedDeletionsAroundTheCursorAreRestoredInOrder) {
  TestBuffer b;
  Load(b, "abcdef");
  PlaceCursor(b, 3);
  // All edits up to the undo happen without a cursor move in between, because a move would end the
  // record and split the sequence.
  Type(b, "12");
  RubOut(b);      // the typed '2'
  RubOut(b);      // the typed '1'
  RubOut(b);      // 'c', held
  DeleteChar(b);  // 'd', held behind it
  RubOut(b);      // 'b', held before them
  Type(b, "Q");
  EXPECT_EQ(TextOf(b), "aQef");
  // Only b, c and d are held. Rubbing out 1 and 2 just shortens the inserted part, as they were
  // not in the text when the record began.
  EXPECT_EQ(b.undoDeleted, 3);
  ExpectInvariants(b);
  b.UndoLast();
  EXPECT_EQ(TextOf(b), "abcdef");
  // Undo takes out Q and puts back "bcd" at 1 to 4, selected. The order is right only if 'b' was
  // held in front of 'c' and 'd' behind it.
  EXPECT_EQ(b.selectionStart, 1);
  EXPECT_EQ(b.selectionEnd, 4);
  ExpectInvariants(b);
}

TEST(EditUndo, BackspaceRemovesCrLfInOneStep) {
  TestBuffer b;
  Load(b, "ab\r\ncd");
  PlaceCursor(b, 4);
  RubOut(b);
  EXPECT_EQ(TextOf(b), "abcd");
  // The cursor goes from 4 to 2, past both bytes of the pair; stopping at 3 would leave a CR
  // without its LF.
  EXPECT_EQ(b.cursorOffset, 2);
  EXPECT_EQ(b.LineCount(), 1);
  b.UndoLast();
  EXPECT_EQ(TextOf(b), "ab\r\ncd");
  ExpectInvariants(b);
}

TEST(EditTyping, OverwriteReplacesButNeverALineEnd) {
  TestBuffer b;
  Load(b, "abcdef\r\nxy");
  b.overwriteMode = true;
  PlaceCursor(b, 1);
  // Each letter replaces the character behind the cursor, and b, c and d are held in turn, so a
  // single undo brings all three back.
  Type(b, "XYZ");
  EXPECT_EQ(TextOf(b), "aXYZef\r\nxy");
  b.UndoLast();
  EXPECT_EQ(TextOf(b), "abcdef\r\nxy");

  // Undo can leave the restored text selected, and typing would then replace that selection.
  // Placing the cursor clears it first.
  PlaceCursor(b, 5);
  Type(b, "\t12");  // a tab replaces 'f'; then the line end is not overwritten
  EXPECT_EQ(TextOf(b), "abcde\t12\r\nxy");
  ExpectInvariants(b);
}

TEST(EditTyping, BreakLineCopiesOnlyTheBlanksBeforeTheCursor) {
  struct Case {
    const char* text;
    std::uint16_t cursor;
    bool autoIndent;
    const char* expected;
    std::uint16_t cursorAfter;
  };
  // The cursor afterwards is its old position plus 2 for CR LF plus the copied blanks: 7 + 2 + 4 =
  // 13 in the first case. In the second only two blanks precede the cursor, giving 2 + 2 + 2 = 6,
  // and the two blanks behind it move down with "abc".
  const Case cases[] = {
      {"    abc", 7, true, "    abc\r\n    ", 13}, {"    abc", 2, true, "  \r\n    abc", 6},
      {"\t x", 3, true, "\t x\r\n\t ", 7},         {"    abc", 7, false, "    abc\r\n", 9},
      {"a\r\n  b", 6, true, "a\r\n  b\r\n  ", 10},
  };
  for (const Case& c : cases) {
    // A new buffer for each case keeps the mode, the cursor and the undo record of one from
    // reaching the next.
    TestBuffer b;
    Load(b, c.text);
    b.autoIndentMode = c.autoIndent;
    PlaceCursor(b, c.cursor);
    b.BreakLine();
    EXPECT_EQ(TextOf(b), c.expected) << c.text << " at " << c.cursor;
    EXPECT_EQ(b.cursorOffset, c.cursorAfter) << c.text << " at " << c.cursor;
    ExpectInvariants(b);
  }
}

TEST(EditDeletion, LineDeletionsIgnoreTheSelection) {
  TestBuffer b;
  Load(b, "ab\r\ncd\r\nef");
  PlaceCursor(b, 5);
  // The cursor is in the middle of the span 4 to 8, so characters go from both sides of it.
  // StartOfNextLine takes the line end along.
  b.DeleteSpan(b.LineStartOf(b.cursorOffset), b.StartOfNextLine(b.cursorOffset), false);
  EXPECT_EQ(TextOf(b), "ab\r\nef");
  // The whole last line, which has no line end.
  PlaceCursor(b, 5);
  // On the last line StartOfNextLine gives the end of the text, so the span is 4 to 6 and the CR
  // LF before it stays. Here 'e' lies before the cursor and 'f' behind it, and the undo below must
  // rejoin them in order.
  b.DeleteSpan(b.LineStartOf(b.cursorOffset), b.StartOfNextLine(b.cursorOffset), false);
  EXPECT_EQ(TextOf(b), "ab\r\n");
  b.UndoLast();
  EXPECT_EQ(TextOf(b), "ab\r\nef");

  b.SetSelection(0, 2, false);
  // The cursor is at 2, already the line end, so the span is empty. With false the selection of
  // "ab" is not deleted in its place.
  b.DeleteSpan(b.cursorOffset, b.LineEndOf(b.cursorOffset), false);  // line tail
  EXPECT_EQ(TextOf(b), "ab\r\nef");
  b.SetSelection(1, 2, false);
  RubOut(b);  // Backspace prefers the selection
  EXPECT_EQ(TextOf(b), "a\r\nef");
  ExpectInvariants(b);
}

TEST(EditLimit, FullTextRefusesUntilHeldCharactersAreDropped) {
  TestBuffer b;
  DialogRecorder dialogs(b);
  // The text fills the block to the last byte, so even one more character must be refused.
  Load(b, std::string(kBlockSize, 'a'));
  PlaceCursor(b, 100);
  b.TypeCharacter('x');
  EXPECT_EQ(b.textLength, kBlockSize);
  EXPECT_EQ(dialogs.asked, std::vector<Asked>{Asked::NoMemory});

  RubOut(b);  // the deleted 'a' stays held for undo
  b.TypeCharacter('x');
  // The refusal comes from the held byte: kBlockSize - 1 of text, 1 held and 1 new would need
  // kBlockSize + 1.
  EXPECT_EQ(b.textLength, kBlockSize - 1);
  EXPECT_EQ(b.undoDeleted, 1);
  EXPECT_EQ(dialogs.asked.size(), 2u);
  b.UndoLast();  // the undo record survived the refusal
  EXPECT_EQ(b.textLength, kBlockSize);

  RubOut(b);
  // With the held byte gone, the text of kBlockSize - 1 has room for exactly one more character.
  PlaceCursor(b, 10);  // a move drops the held character
  b.TypeCharacter('x');
  EXPECT_EQ(b.textLength, kBlockSize);
  EXPECT_EQ(TextOf(b)[10], 'x');
  ExpectInvariants(b);
}

TEST(EditLimit, RefusedReplacementKeepsTextCursorAndUndo) {
  TestBuffer b;
  DialogRecorder dialogs(b);
  Load(b, std::string(kBlockSize - 10, 'a'));
  PlaceCursor(b, 50);
  Type(b, "xy");
  b.SetSelection(50, 52, false);  // the cursor does not move: the record stays
  ASSERT_EQ(b.undoInserted, 2);
  const std::string big(20, 'z');
  // Replacing the typed "xy" needs kBlockSize - 8 - 2 + 20 = kBlockSize + 10 bytes. Those two need
  // not be held, as they were typed within this record, yet the result is still too long.
  EXPECT_FALSE(b.InsertChars(big.data(), 20, false));
  EXPECT_EQ(b.textLength, kBlockSize - 8);
  EXPECT_EQ(b.cursorOffset, 52);
  // A refusal clears the selection, though text, cursor and undo record stay as they were.
  EXPECT_FALSE(b.HasSelectedText());
  EXPECT_EQ(b.undoInserted, 2);
  ExpectInvariants(b);
  b.UndoLast();
  EXPECT_EQ(TextOf(b), std::string(kBlockSize - 10, 'a'));
}

TEST(EditLimit, WithoutABlockEveryInsertionFails) {
  struct NoBlock : TestBuffer {
    NoBlock() {
      ReleaseBlock();
      bufferValid = false;
    }
  } b;
  DialogRecorder dialogs(b);
  b.TypeCharacter('x');
  b.BreakLine();
  EXPECT_EQ(b.textLength, 0);
  // ContiguousText must give an empty view here, as there is no block to point into.
  EXPECT_TRUE(b.ContiguousText().empty());
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(dialogs.asked, (std::vector<Asked>{Asked::NoMemory, Asked::NoMemory}));
}

TEST(EditContiguous, TextAfterADeletionLiesAtTheBlockStart) {
  TestBuffer b;
  Load(b, "НАЧ\r\nКОН\r\n"_cp);
  const char* block = b.textBlock.get();
  PlaceCursor(b, 2);
  DeleteChar(b);
  ASSERT_EQ(b.undoDeleted, 1);
  // Asking for the text in one piece closes the gap. The held character is lost by this, so the
  // deletion can no longer be undone.
  const std::string_view text = b.ContiguousText();
  EXPECT_EQ(text.data(), block);  // the block never moves
  EXPECT_EQ(text, std::string("НА\r\nКОН\r\n"_cp));
  EXPECT_EQ(b.undoDeleted, 0);
  ExpectInvariants(b);
}

TEST(EditBytes, AnyByteIsTextAndTheCursorSurvivesASplitLineEnd) {
  TestBuffer b;
  // The explicit length is needed because the text starts with a NUL, which would otherwise end it
  // at once.
  Load(b, std::string("\0\xFF\n\rX\n", 6));
  PlaceCursor(b, 5);
  RubOut(b);  // removes X: now the cursor stands between CR and LF
  EXPECT_EQ(TextOf(b), std::string("\0\xFF\n\r\n", 5));
  ExpectInvariants(b);
  // LineStartOf skips the LF of a pair, so from the cursor at 4 it gives 5 and the span runs
  // backwards. The layout rules must hold for that too.
  b.DeleteSpan(b.LineStartOf(b.cursorOffset), b.cursorOffset, false);
  ExpectInvariants(b);
  b.DeleteSpan(b.LineStartOf(b.cursorOffset), b.StartOfNextLine(b.cursorOffset), false);
  ExpectInvariants(b);
  b.BreakLine();
  b.TypeCharacter(0);
  b.TypeCharacter(0xFF);
  ExpectInvariants(b);
  b.UndoLast();
  ExpectInvariants(b);
}

TEST(EditMisc, InsertFromEditorAndCommandStates) {
  TestBuffer source;
  Load(source, "hello world");
  source.SetSelection(6, 11, true);
  TestBuffer b;
  Load(b, "[]");
  PlaceCursor(b, 1);
  // The selection passes directly from one buffer to the other; the clipboard stays empty, which
  // the check of cmPaste further down relies on.
  EXPECT_TRUE(b.InsertFromEditor(source));
  EXPECT_EQ(TextOf(b), "[world]");
  b.SetSelection(1, 3, false);
  EXPECT_TRUE(b.InsertFromEditor(b));  // its own selection: nothing changes
  EXPECT_EQ(TextOf(b), "[world]");

  // A command absent from the list is reported as a failure, so it cannot pass for a disabled one.
  auto enabled = [&](std::uint16_t command) {
    for (const CommandState& s : b.CommandStates()) {
      if (s.command == command) return s.enabled;
    }
    ADD_FAILURE() << command;
    return false;
  };
  // Selecting 1 to 3 moved the cursor and ended the record of the first insertion. What can be
  // undone now is the replacement of "wo" by itself.
  EXPECT_TRUE(enabled(cmUndo));
  b.SetSelection(1, 3, false);
  EXPECT_TRUE(enabled(cmCut) && enabled(cmCopy) && enabled(cmClear));
  EXPECT_FALSE(enabled(cmPaste));  // nothing was cut or copied
  b.editorState.clipboard = "x";
  EXPECT_TRUE(enabled(cmPaste));
  // This move ends the undo record and clears the selection, which turns off the commands that
  // depend on them. Saving and searching need neither.
  PlaceCursor(b, 0);
  EXPECT_FALSE(enabled(cmUndo) || enabled(cmCut) || enabled(cmClear));
  EXPECT_TRUE(enabled(cmSave) && enabled(cmSaveAs) && enabled(cmFindText));
}

TEST(EditMisc, ScreenWorkRequested) {
  TestBuffer b;
  Load(b, "ab\r\ncd");
  // While updates are locked, requests collect in pendingUpdate instead of being carried out, so
  // they can be read.
  b.LockUpdates();
  // Clearing the field before each action keeps an earlier request from hiding what this one asks
  // for.
  auto requested = [&](auto action) {
    b.pendingUpdate = 0;
    action();
    return b.pendingUpdate;
  };
  EXPECT_EQ(requested([&] { PlaceCursor(b, 1); }), upCursor);
  // Typing within a line needs only that line redrawn; a line break shifts the lines below it, and
  // a changed selection can span several, so those ask for the whole view.
  EXPECT_EQ(requested([&] { b.TypeCharacter('x'); }), upLine);
  EXPECT_EQ(requested([&] { b.BreakLine(); }), upView);
  EXPECT_EQ(requested([&] { b.MoveCursor(0, selExtend); }), upView);
  EXPECT_EQ(requested([&] { b.HideSelection(); }), upView);
  b.UnlockUpdates();
  EXPECT_EQ(b.pendingUpdate, 0);
}

}  // namespace
}  // namespace ed::test
