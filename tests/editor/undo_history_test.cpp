// The undo history (Ctrl+Z back, Alt+Z forward) and the clipboard (cut, copy,
// paste), through the buffer and through the keys of the editor on a screen.
#include <gtest/gtest.h>

#include <string>

#include "charset/literal.h"
#include "editor/edit_commands.h"
#include "editor/editor_commands.h"
#include "editor/editor_host.h"
#include "tests/editor/buffer_fixture.h"
#include "tests/editor/editor_screen.h"

namespace ed::test {
namespace {

void Type(EditBuffer& b, std::string_view s) {
  for (char c : s) b.TypeCharacter(static_cast<std::uint8_t>(c));
}

void Place(EditBuffer& b, std::uint16_t p) { b.SetSelection(p, p, false); }

void Command(EditBuffer& b, std::uint16_t command) {
  ASSERT_TRUE(PerformEditCommand(b, command, 0, 10));
  ExpectInvariants(b);
}

// Counts the "no memory" messages of a buffer.
struct NoMemoryCounter : CancelAllDialogs {
  explicit NoMemoryCounter(EditBuffer& b) { b.editorState.editorDialogHook = this; }
  std::uint16_t NoMemory() override {
    ++count;
    return fw::cmOK;
  }
  int count = 0;
};

TEST(UndoHistory, StepsBackAcrossCursorMovesAndForwardAgain) {
  TestBuffer b;
  Load(b, "begin\r\nend");
  Place(b, 5);
  Type(b, " one");  // step 1: a typing run
  Place(b, 0);
  Type(b, "x");  // step 2
  Place(b, 3);
  Command(b, cmRubOut);  // step 3: a run of deletions
  Command(b, cmRubOut);
  Command(b, cmDeleteChar);
  EXPECT_EQ(TextOf(b), "xin one\r\nend");

  const char* const back[] = {"xbegin one\r\nend", "begin one\r\nend", "begin\r\nend"};
  for (const char* expected : back) {
    Command(b, cmUndoEdit);
    EXPECT_EQ(TextOf(b), expected);
  }
  Command(b, cmUndoEdit);  // nothing older: nothing happens
  EXPECT_EQ(TextOf(b), "begin\r\nend");
  EXPECT_EQ(b.cursorOffset, 5);  // where the oldest step was made

  Command(b, cmRedoEdit);
  Command(b, cmRedoEdit);
  EXPECT_EQ(TextOf(b), "xbegin one\r\nend");
  Type(b, "!");  // an edit after undo drops what was undone
  Command(b, cmRedoEdit);
  EXPECT_EQ(TextOf(b), "x!begin one\r\nend");
  Command(b, cmUndoEdit);
  EXPECT_EQ(TextOf(b), "xbegin one\r\nend");
}

TEST(UndoHistory, ReplacedSelectionOverwriteAndLineBreaksComeBackExactly) {
  TestBuffer b;
  Load(b, "abc def");
  b.SetSelection(0, 3, false);
  Type(b, "Z");  // the selection replaced: one step
  Place(b, 2);
  b.overwriteMode = true;
  Type(b, "XY");  // overwrites "de"
  b.overwriteMode = false;
  Command(b, cmBreakLine);
  EXPECT_EQ(TextOf(b), "Z XY\r\nf");
  Command(b, cmUndoEdit);  // the overwrite and the line break were one run
  EXPECT_EQ(TextOf(b), "Z def");
  Command(b, cmUndoEdit);
  EXPECT_EQ(TextOf(b), "abc def");
  Command(b, cmRedoEdit);
  Command(b, cmRedoEdit);
  EXPECT_EQ(TextOf(b), "Z XY\r\nf");
  EXPECT_EQ(b.LineCount(), 2);
}

TEST(UndoHistory, KeepsAThousandStepsOutsideTheTextLimit) {
  TestBuffer b;
  Load(b, std::string(kBlockSize - 1100, '.'));
  for (int i = 0; i < 1100; ++i) {
    Place(b, 0);  // every character its own step
    Type(b, "a");
  }
  EXPECT_EQ(b.textLength, kBlockSize);  // the history took none of the room
  int undone = 0;
  while (b.UndoEdit()) ++undone;
  EXPECT_EQ(undone, 1000);
  EXPECT_EQ(b.textLength, kBlockSize - 1000);  // the oldest 100 were forgotten
  ExpectInvariants(b);
}

TEST(UndoHistory, AFailedInsertionIsNoStep) {
  TestBuffer b;
  NoMemoryCounter noMemory(b);
  Load(b, std::string(kBlockSize - 1, 'a'));
  Place(b, 0);
  Type(b, "xy");  // the y does not fit
  EXPECT_EQ(noMemory.count, 1);
  Command(b, cmUndoEdit);
  EXPECT_EQ(b.textLength, kBlockSize - 1);
  Command(b, cmRedoEdit);
  EXPECT_EQ(TextOf(b), "x" + std::string(kBlockSize - 1, 'a'));
  Command(b, cmRedoEdit);
  EXPECT_EQ(b.textLength, kBlockSize);
}

TEST(UndoHistory, CtrlUStaysTheOneLevelUndo) {
  TestBuffer b;
  Load(b, "abc");
  Place(b, 3);
  Type(b, "de");
  Command(b, cmUndo);  // takes back the record in the gap...
  EXPECT_EQ(TextOf(b), "abc");
  Command(b, cmUndo);  // ...once
  EXPECT_EQ(TextOf(b), "abc");
  Command(b, cmUndoEdit);  // the revert was itself a step of the history
  EXPECT_EQ(TextOf(b), "abcde");
  Command(b, cmUndo);  // the history moves leave no record in the gap
  EXPECT_EQ(TextOf(b), "abcde");
}

TEST(Clipboard, CutCopyPasteEachOneStep) {
  TestBuffer b;
  Load(b, "one two");
  Place(b, 0);
  Command(b, cmPaste);  // an empty clipboard pastes nothing
  EXPECT_EQ(TextOf(b), "one two");
  b.SetSelection(0, 4, false);
  Command(b, cmCopy);
  EXPECT_EQ(b.editorState.clipboard, "one ");
  EXPECT_EQ(TextOf(b), "one two");
  b.SetSelection(4, 7, false);
  Command(b, cmCut);
  EXPECT_EQ(b.editorState.clipboard, "two");
  EXPECT_EQ(TextOf(b), "one ");
  Place(b, 0);
  Command(b, cmPaste);
  Command(b, cmPaste);
  EXPECT_EQ(TextOf(b), "twotwoone ");
  Command(b, cmUndoEdit);  // the second paste
  EXPECT_EQ(TextOf(b), "twoone ");
  Command(b, cmUndoEdit);
  Command(b, cmUndoEdit);  // the cut
  EXPECT_EQ(TextOf(b), "one two");
}

TEST(Clipboard, APasteThatDoesNotFitIsRefusedWhole) {
  TestBuffer b;
  NoMemoryCounter noMemory(b);
  Load(b, std::string(kBlockSize - 10, 'a'));
  b.editorState.clipboard = std::string(11, 'b');
  Place(b, 5);
  Command(b, cmPaste);
  EXPECT_EQ(noMemory.count, 1);
  EXPECT_EQ(TextOf(b), std::string(kBlockSize - 10, 'a'));
  EXPECT_TRUE(b.InsertAsOneStep(std::string(1 << 20, 'c')) == false);  // a 1 MB paste
  EXPECT_EQ(b.textLength, kBlockSize - 10);
  b.editorState.clipboard = std::string(10, 'b');
  Command(b, cmPaste);
  EXPECT_EQ(b.textLength, kBlockSize);
}

TEST(ClipboardKeys, ShiftDelCtrlInsShiftInsAndTheTerminalsClipboard) {
  EditorScreen s("АЛГ x\r\nНАЧ"_cp);
  EXPECT_FALSE(s.app.CommandEnabled(cmPaste));
  s.term.Key(fw::kbDown, fw::kbLeftShift);  // selects the first line
  s.term.Key(fw::kbCtrlIns);
  s.term.Then([&] {
    EXPECT_EQ(s.term.clipboard, std::string("АЛГ x\r\n"_cp));
    EXPECT_TRUE(s.app.CommandEnabled(cmPaste));
    s.term.Key(fw::kbShiftDel);
  });
  s.term.Then([&] {
    EXPECT_EQ(s.Text(), std::string("НАЧ"_cp));
    s.term.Key(fw::kbCtrlPgDn);
    s.term.Key(fw::kbEnter);
    s.term.Key(fw::kbShiftIns);
    s.term.Key(0x1A);  // Ctrl+Z: the paste goes again
  });
  s.Run();
  EXPECT_EQ(s.Text(), std::string("НАЧ\r\n"_cp));
}

TEST(UndoKeys, CtrlZAndAltZ) {
  EditorScreen s("x");
  s.term.Type("ab");
  s.term.Key(fw::kbLeft);
  s.term.Type("c");
  s.term.Key(0x2C1A, fw::kbCtrlShift);  // Ctrl+Z
  s.term.Key(0x2C1A, fw::kbCtrlShift);
  s.term.Then([&] {
    EXPECT_EQ(s.Text(), "x");
    EXPECT_TRUE(s.app.CommandEnabled(cmRedoEdit));
    s.term.Key(0x2C00, fw::kbAltShift);  // Alt+Z
  });
  s.Run();
  EXPECT_EQ(s.Text(), "abx");
}

}  // namespace
}  // namespace ed::test
