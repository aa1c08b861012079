// The editor on a headless screen: typing, moving, selecting, prefixes, undo and
// overwrite from the keyboard; drawing, scrolling, the mouse and paste.
#include <gtest/gtest.h>

#include <string>

#include "charset/literal.h"
#include "editor/editor_commands.h"
#include "tests/editor/editor_screen.h"

namespace ed::test {
namespace {

using fw::kbLeftShift;

// Drives the editor with queued keys: they are handled during Run, and a Then callback checks the
// state reached so far and may queue more keys, which are handled before the next Then. Offsets
// count bytes of the text, one for each Cyrillic letter and two for each line break, whereas
// cursor locations are screen columns and rows from zero.
void ExpectSelection(const EditorScreen& s, std::uint16_t start, std::uint16_t end) {
  EXPECT_EQ(s.editor->selectionStart, start);
  EXPECT_EQ(s.editor->selectionEnd, end);
}

TEST(EditorKeyboard, TypingMovingAndCyrillicLetters) {
  EditorScreen s;
  s.term.Type("abc");
  s.term.Key(fw::kbLeft);
  s.term.Key(fw::kbLeft);
  s.term.Type("Мир");
  s.term.Key(fw::kbEnter);
  s.term.Key(fw::kbTab);
  s.term.Type("x");
  s.Run();
  EXPECT_EQ(s.Text(), std::string("aМир\r\n\txbc"_cp));  // one byte per letter
  EXPECT_EQ(s.term.Text(1, 1, 6), "aМир  ");
  EXPECT_EQ(s.term.Text(1, 2, 12), "        xbc ");
  // The tab fills columns 0 to 7 and the x stands in 8, so the cursor is in column 9 although only
  // two characters precede it on the line.
  EXPECT_EQ(s.editor->cursorLocation, (fw::Point{9, 1}));
  EXPECT_EQ(s.indicator->location, (fw::Point{9, 1}));
  EXPECT_TRUE(s.indicator->modified);
}

TEST(EditorKeyboard, ShiftSelectsAndTypingReplacesThenUndoRestores) {
  EditorScreen s("one word two");
  // Goes from 0 to 4, the start of "word"; the four shifted steps then select 4 to 8.
  s.term.Key(fw::kbCtrlRight);
  for (int i = 0; i < 4; ++i) s.term.Key(fw::kbRight, kbLeftShift);
  s.term.Then([&] {
    ExpectSelection(s, 4, 8);
    s.term.Type("X");
  });
  s.term.Then([&] {
    EXPECT_EQ(s.Text(), "one X two");
    s.term.Key(0x1615);  // Ctrl+U
  });
  s.Run();
  EXPECT_EQ(s.Text(), "one word two");
  ExpectSelection(s, 4, 8);
}

TEST(EditorKeyboard, ShiftWithAKeypadDigitMovesInsteadOfTyping) {
  EditorScreen s("abc");
  s.term.Key(fw::kbEnd);
  // The low byte is the character 4 (0x34). With Shift held it must act as a left arrow, so the
  // selection runs from 3 back to 2 and no digit is typed.
  s.term.Key(0x4B34, kbLeftShift);  // keypad 4 with Shift
  s.Run();
  EXPECT_EQ(s.Text(), "abc");
  ExpectSelection(s, 2, 3);
}

TEST(EditorKeyboard, MarkedBlockFollowsTheCursorUntilUnmarked) {
  EditorScreen s("aaa\r\nbbb\r\nccc\r\nddd");
  s.term.Key(fw::kbRight);
  s.term.Key(0x250B);  // Ctrl+K
  s.term.Type("B");
  s.term.Key(fw::kbDown);
  s.term.Key(fw::kbDown);
  s.term.Then([&] {
    // Each line takes 5 bytes with its break, so two steps down from offset 1 reach 11.
    ExpectSelection(s, 1, 11);
    EXPECT_TRUE(s.editor->blockMarking);
    s.term.Key(0x250B);
    s.term.Type("h");
  });
  s.Run();
  EXPECT_FALSE(s.editor->HasSelectedText());
  EXPECT_FALSE(s.editor->blockMarking);
  EXPECT_EQ(s.editor->cursorOffset, 11);
}

TEST(EditorKeyboard, PrefixKeys) {
  EditorScreen s("abc\r\ndef");
  s.term.Key(0x1011);  // Ctrl+Q
  s.term.Type("X");    // not in the map: typed
  s.term.Key(0x1011);
  s.term.Key(fw::kbRight);  // no effect at all
  s.term.Key(fw::kbRight);  // the prefix is gone: moves
  s.term.Key(0x1011);
  s.term.Key(0x2004);  // Ctrl+D: line end
  s.term.Key(0x1011);
  s.term.Type("c");  // text end
  s.Run();
  EXPECT_EQ(s.Text(), "Xabc\r\ndef");
  EXPECT_EQ(s.editor->cursorOffset, 9);
  EXPECT_EQ(s.editor->keyPrefix, 0);
}

TEST(EditorKeyboard, OverwriteAndTheBlockCursor) {
  EditorScreen s("abcd\r\nx");
  s.term.Key(fw::kbIns);
  s.term.Type("12");
  s.term.Key(fw::kbTab);
  // The 1, 2, tab and 3 replace a, b, c and d. The 4 finds the line end and is inserted, so
  // overwriting never eats the line break.
  s.term.Type("34");  // the last one appends at the line end
  s.Run();
  EXPECT_EQ(s.Text(), "12\t34\r\nx");
  EXPECT_TRUE(s.editor->overwriteMode);
  EXPECT_TRUE(s.editor->GetState(fw::sfCursorIns));
}

TEST(EditorKeyboard, CtrlYOnTheLastLineAndWordsOverCyrillic) {
  EditorScreen s("АЛГ x\r\nвывод один два y_1 три"_cp);
  s.term.Key(fw::kbCtrlPgDn);
  s.term.Key(fw::kbCtrlLeft);
  s.term.Then([&] {
    // The second line starts at 7; its words start at 7, 13, 18, 22 and 26.
    EXPECT_EQ(s.editor->cursorOffset, 26);  // at три
    s.term.Key(fw::kbCtrlLeft);
  });
  s.term.Then([&] {
    // The underscore counts as part of a word, so one step passes the whole of y_1.
    EXPECT_EQ(s.editor->cursorOffset, 22);  // at y_1
    // There is no line below, so the cursor stays on the last line and Ctrl+Y deletes that one.
    // The break before it remains.
    s.term.Key(fw::kbDown);
    s.term.Key(0x1519);  // Ctrl+Y
  });
  s.Run();
  EXPECT_EQ(s.Text(), std::string("АЛГ x\r\n"_cp));
}

TEST(EditorKeyboard, CtrlTDeletesARussianWordWithTheSeparatorsAfterIt) {
  EditorScreen s("ВЫВОД(\"Введите 5 чисел\")"_cp);
  // Takes the five letters and also the bracket and quote after them, up to the start of the next
  // word.
  s.term.Key(0x1414);  // Ctrl+T
  s.Run();
  EXPECT_EQ(s.Text(), std::string("Введите 5 чисел\")"_cp));
}

TEST(EditorKeyboard, CtrlDelClearsTheSelection) {
  EditorScreen s("abcdef");
  s.term.Key(fw::kbRight, kbLeftShift);
  s.term.Key(fw::kbRight, kbLeftShift);
  s.term.Key(fw::kbCtrlDel);
  s.Run();
  EXPECT_EQ(s.Text(), "cdef");
}

}  // namespace
}  // namespace ed::test
