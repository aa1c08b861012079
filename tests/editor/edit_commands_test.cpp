// Editor commands on the buffer: each command's effect on text, cursor and selection.
#include <gtest/gtest.h>

#include "charset/literal.h"
#include "editor/edit_commands.h"
#include "editor/editor_commands.h"
#include "tests/editor/buffer_fixture.h"

namespace ed::test {
namespace {

// One row: the starting text and selection, the command with its mode, and the expected text and
// selection. Positions are byte offsets, so a CR LF counts as two.
struct CommandCase {
  const char* what;
  const char* text;
  std::uint16_t selStart, selEnd;  // the cursor stands at selEnd
  std::uint16_t command;
  std::uint8_t mode;
  const char* expected;
  std::uint16_t expStart, expEnd;
};

// A page is one line less than the view. With three rows it moves two lines, and as each line of
// the page down text takes three bytes, the cursor goes from 0 to 6. Deleting a word runs to the
// start of the next one, so "ab  cd" loses four bytes; with 0 to 1 selected and the cursor at 1,
// only "b " goes.
const CommandCase kCases[] = {
    {"copy changes nothing", "abcd", 1, 3, cmCopy, 0, "abcd", 1, 3},
    {"clear deletes the selection", "abcd", 1, 3, cmClear, 0, "ad", 1, 1},
    {"left over CR LF", "ab\r\ncd", 4, 4, cmCursorLeft, 0, "ab\r\ncd", 2, 2},
    {"shift+right extends", "abcd", 1, 1, cmCursorRight, selExtend, "abcd", 1, 2},
    {"word forward", "ab cd", 0, 0, cmWordForward, 0, "ab cd", 3, 3},
    {"home", "ab\r\ncd", 5, 5, cmToLineStart, 0, "ab\r\ncd", 4, 4},
    {"end", "ab\r\ncd", 0, 0, cmToLineEnd, 0, "ab\r\ncd", 2, 2},
    {"up on the first line", "abc\r\nd", 2, 2, cmCursorUp, 0, "abc\r\nd", 0, 0},
    {"down on the last line", "abc\r\nd", 5, 5, cmCursorDown, 0, "abc\r\nd", 6, 6},
    {"page up in the first screen", "ab\r\ncd\r\nef", 5, 5, cmScreenUp, 0, "ab\r\ncd\r\nef", 0, 0},
    {"page down", "a\r\nb\r\nc\r\nd\r\ne", 0, 0, cmScreenDown, 0, "a\r\nb\r\nc\r\nd\r\ne", 6, 6},
    {"text end", "ab\r\ncd", 0, 0, cmToTextEnd, 0, "ab\r\ncd", 6, 6},
    {"text start", "ab\r\ncd", 6, 6, cmToTextStart, 0, "ab\r\ncd", 0, 0},
    {"backspace", "abc", 2, 2, cmRubOut, 0, "ac", 1, 1},
    {"backspace deletes the selection", "abcd", 1, 3, cmRubOut, 0, "ad", 1, 1},
    {"del", "abc", 1, 1, cmDeleteChar, 0, "ac", 1, 1},
    {"delete word", "ab  cd", 0, 0, cmDeleteWord, 0, "cd", 0, 0},
    {"delete line head", "ab\r\ncdef", 6, 6, cmDeleteLineHead, 0, "ab\r\nef", 4, 4},
    {"delete line tail", "abcd\r\nx", 1, 1, cmDeleteLineTail, 0, "a\r\nx", 1, 1},
    {"delete whole line", "ab\r\ncd\r\nef", 5, 5, cmDeleteWholeLine, 0, "ab\r\nef", 4, 4},
    {"delete the last line", "ab\r\ncd", 5, 5, cmDeleteWholeLine, 0, "ab\r\n", 4, 4},
    {"word deletion ignores the selection", "ab cd", 0, 1, cmDeleteWord, 0, "acd", 1, 1},
    {"break line", "abcd", 2, 2, cmBreakLine, 0, "ab\r\ncd", 4, 4},
    {"unmark block", "abcd", 1, 3, cmUnmarkBlock, 0, "abcd", 3, 3},
};

TEST(EditCommands, ActionTable) {
  for (const CommandCase& c : kCases) {
    TestBuffer b;
    // The height decides how far the page commands move, so it is fixed here for the expected
    // positions in the table.
    b.size = {20, 3};
    Load(b, c.text);
    b.SetSelection(c.selStart, c.selEnd, false);
    // A command that is not recognised would make the comparisons below meaningless, so the test
    // stops there.
    ASSERT_TRUE(PerformEditCommand(b, c.command, c.mode, b.size.y)) << c.what;
    EXPECT_EQ(TextOf(b), c.expected) << c.what;
    EXPECT_EQ(b.selectionStart, c.expStart) << c.what;
    EXPECT_EQ(b.selectionEnd, c.expEnd) << c.what;
    ExpectInvariants(b);
  }
}

TEST(EditCommands, ModesUndoAndUnknownCommands) {
  TestBuffer b;
  Load(b, "x");
  // Both modes start off, so one toggle turns each on. Overwrite has to be on before the 'y' is
  // typed: that is why the text becomes "y" and not "yx", and why undo has an 'x' to bring back.
  EXPECT_TRUE(PerformEditCommand(b, cmToggleOverwrite, 0, 10));
  EXPECT_TRUE(b.overwriteMode);
  EXPECT_TRUE(PerformEditCommand(b, cmToggleAutoIndent, 0, 10));
  EXPECT_TRUE(b.autoIndentMode);
  EXPECT_TRUE(PerformEditCommand(b, cmMarkBlockStart, 0, 10));
  EXPECT_TRUE(b.blockMarking);
  b.TypeCharacter('y');
  EXPECT_FALSE(b.blockMarking);  // an insertion ends the marking
  EXPECT_EQ(TextOf(b), "y");
  EXPECT_TRUE(PerformEditCommand(b, cmUndo, 0, 10));
  EXPECT_EQ(TextOf(b), "x");
  // False tells the caller that the command was not carried out here and is still to be handled.
  EXPECT_FALSE(PerformEditCommand(b, cmSave, 0, 10));
  EXPECT_FALSE(PerformEditCommand(b, cmFindText, 0, 10));
}

}  // namespace
}  // namespace ed::test
