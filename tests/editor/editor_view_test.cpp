// The editor's view on a headless screen: colours, what a keystroke redraws,
// scrolling with the scroll bars, the mouse, paste, and losing the focus.
#include <gtest/gtest.h>

#include <string>

#include "charset/literal.h"
#include "editor/editor_commands.h"
#include "tests/editor/editor_screen.h"
#include "tests/editor/recording_host.h"

namespace ed::test {
namespace {

std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? "\r\nline " : "line ") + std::to_string(i);
  return text;
}

TEST(EditorView, TwoColoursAndASelectedLineEndToTheRowEnd) {
  EditorScreen s("ab\r\ncd\r\nef");
  s.term.Key(fw::kbDown, fw::kbLeftShift);
  s.Run();
  // The editor's two colours are the window's scroller text entries.
  const std::uint8_t normal = s.window->MapColor(fw::wpTextNormal);
  const std::uint8_t selected = s.window->MapColor(fw::wpTextSelected);
  ASSERT_NE(normal, selected);
  ASSERT_NE(normal, fw::kErrorAttr);
  for (int x = 0; x < 38; ++x) {
    const fw::Point c = EditorScreen::Cell(x, 0);
    EXPECT_EQ(s.term.AttrAt(c.x, c.y), selected) << x;  // the selected CR LF fills the row
    const fw::Point d = EditorScreen::Cell(x, 1);
    EXPECT_EQ(s.term.AttrAt(d.x, d.y), normal) << x;
  }
}

TEST(EditorView, OddBytesAreShownAsTheirGlyphs) {
  EditorScreen s(std::string("\0\xFF\nA\rB", 6));
  s.Run();
  const fw::Point c = EditorScreen::Cell(0, 0);
  EXPECT_EQ(s.term.CharAt(c.x, c.y), 0);
  EXPECT_EQ(s.term.CharAt(c.x + 1, c.y), 0xFF);
  EXPECT_EQ(s.term.CharAt(c.x + 2, c.y), '\n');
  EXPECT_EQ(s.term.CharAt(c.x + 3, c.y), 'A');
  EXPECT_EQ(s.term.CharAt(c.x, c.y + 1), 'B');  // a lone CR ends the line
}

TEST(EditorView, TypingOnALineRedrawsOnlyThatLine) {
  EditorScreen s("one\r\ntwo\r\nthree");
  const fw::Point other = EditorScreen::Cell(1, 2);
  s.term.Then([&] {
    s.app.Screen().At(other.x, other.y).ch = '#';  // a mark the editor must not repaint
    s.term.Type("x");
  });
  s.Run();
  EXPECT_EQ(s.term.Text(1, 1, 4), "xone");
  EXPECT_EQ(s.term.CharAt(other.x, other.y), '#');
}

TEST(EditorView, ScrollingFollowsTheCursorAndTheScrollBars) {
  EditorScreen s(NumberedLines(60));
  s.term.Key(fw::kbCtrlPgDn);
  s.term.Then([&] {
    // Just far enough that the last line is the bottom row.
    EXPECT_EQ(s.editor->scrollOrigin.y, 50);
    EXPECT_EQ(s.vBar->Value(), 50);
    EXPECT_EQ(s.vBar->MaxVal(), 50);
    EXPECT_EQ(s.vBar->PageStep(), 9);
    EXPECT_EQ(s.hBar->MaxVal(), 256 - 38);
    EXPECT_EQ(s.hBar->PageStep(), 19);
    s.term.Key(0x8400);  // Ctrl+PgUp
    for (int i = 0; i < 10; ++i) s.term.Key(fw::kbDown);
  });
  s.term.Then([&] {
    EXPECT_EQ(s.editor->scrollOrigin.y, 1);  // one line at the bottom: one line of scroll
    for (int i = 0; i < 20; ++i) s.term.Key(fw::kbDown);
  });
  s.term.Then([&] {
    ASSERT_EQ(s.editor->cursorLocation.y, 30);
    s.vBar->SetValue(0);  // the user scrolls the cursor out of view
    EXPECT_EQ(s.editor->scrollOrigin.y, 0);
    const fw::Point top = EditorScreen::Cell(5, 0);
    EXPECT_EQ(s.app.Screen().At(top.x, top.y).ch, '0');  // redrawn from "line 0"
    s.term.Type("x");
  });
  s.Run();
  EXPECT_EQ(s.editor->scrollOrigin.y, 25);  // typing centres the cursor line
}

TEST(EditorView, NothingBeyondColumn256) {
  EditorScreen s(std::string(300, 'x') + "\r\nshort");
  s.term.Key(fw::kbEnd);
  s.Run();
  EXPECT_EQ(s.editor->cursorLocation.x, 300);
  EXPECT_EQ(s.editor->scrollOrigin.x, 256 - 38);
  EXPECT_EQ(s.hBar->Value(), 256 - 38);
  EXPECT_EQ(s.term.Text(1, 1, 38), std::string(38, 'x'));
  s.hBar->SetValue(300);  // the bar cannot go further either
  EXPECT_EQ(s.editor->scrollOrigin.x, 256 - 38);
}

TEST(EditorMouse, ClickDragAndDoubleClick) {
  EditorScreen s("abcdef\r\nab\tcd\r\nxyz");
  const fw::Point inTab = EditorScreen::Cell(4, 1);
  s.term.Click(inTab.x, inTab.y);
  s.term.Then([&] {
    EXPECT_EQ(s.editor->cursorOffset, 10);  // on the tab
    const fw::Point pastEnd = EditorScreen::Cell(20, 2);
    s.term.Click(pastEnd.x, pastEnd.y);
  });
  s.term.Then([&] {
    EXPECT_EQ(s.editor->cursorOffset, 18);  // the end of the clicked line
    const fw::Point from = EditorScreen::Cell(1, 0), to = EditorScreen::Cell(2, 2);
    s.term.MouseDown(from.x, from.y);
    s.term.MouseMove(to.x, to.y);
    s.term.MouseUp(to.x, to.y);
  });
  s.term.Then([&] {
    EXPECT_EQ(s.editor->selectionStart, 1);
    EXPECT_EQ(s.editor->selectionEnd, 17);
    s.term.Advance(1000);
    s.term.Click(inTab.x, inTab.y);
    s.term.Click(inTab.x, inTab.y);
  });
  s.Run();
  EXPECT_EQ(s.editor->selectionStart, 8);
  EXPECT_EQ(s.editor->selectionEnd, 15);  // the whole line with its CR LF
}

// A double click on a word selects the word, Russian letters included; a double
// click beside the words, or a triple click, selects the whole line.
TEST(EditorMouse, DoubleClickSelectsTheWordTripleClickTheLine) {
  const std::string text{"ВЫВОД(\"Введите ёлки_2\")\r\nx"_cp};
  struct Case {
    int column, clicks;
    std::uint16_t start, end;
  } cases[] = {
      {2, 2, 0, 5},     // ВЫВОД
      {9, 2, 7, 14},    // Введите
      {17, 2, 15, 21},  // ёлки_2
      {5, 2, 0, 25},    // the bracket
      {30, 2, 0, 25},   // past the end of the line
      {9, 3, 0, 25},
  };
  for (const Case& c : cases) {
    EditorScreen s(text);
    const fw::Point cell = EditorScreen::Cell(c.column, 0);
    for (int i = 0; i < c.clicks; ++i) s.term.Click(cell.x, cell.y);
    s.Run();
    EXPECT_EQ(s.editor->selectionStart, c.start) << c.column << "x" << c.clicks;
    EXPECT_EQ(s.editor->selectionEnd, c.end) << c.column << "x" << c.clicks;
  }
}

TEST(EditorMouse, HoldingTheButtonBelowTheViewScrolls) {
  EditorScreen s(NumberedLines(60));
  const fw::Point inside = EditorScreen::Cell(2, 5), below = EditorScreen::Cell(2, 14);
  s.term.MouseDown(inside.x, inside.y);
  s.term.MouseMove(below.x, below.y);
  for (int i = 0; i < 20; ++i) s.term.Then([] {});  // time passes with the button held
  s.term.Then([&] { s.term.MouseUp(below.x, below.y); });
  s.Run();
  EXPECT_GT(s.editor->scrollOrigin.y, 3);
  EXPECT_EQ(s.editor->selectionStart, s.editor->MoveLines(0, 5) + 2);
  EXPECT_EQ(s.editor->cursorLocation.y, s.editor->scrollOrigin.y + 9);
}

TEST(EditorMouse, TheFirstClickOnAnInactiveWindowOnlyFocusesIt) {
  EditorScreen s("abc\r\ndef");
  s.app.GetDesktop()->Insert(std::make_unique<fw::Window>(fw::Rect{40, 0, 80, 12}, "", 0));
  ASSERT_FALSE(s.editor->GetState(fw::sfActive));
  const fw::Point c = EditorScreen::Cell(2, 1);
  s.term.Click(c.x, c.y);
  s.Run();
  EXPECT_TRUE(s.editor->GetState(fw::sfActive));
  EXPECT_EQ(s.editor->cursorOffset, 0);
}

TEST(EditorFocus, AnInactiveEditorHidesItsBarsAndDisablesItsCommands) {
  EditorScreen s("abc");
  s.term.Type("x");
  s.Run();
  EXPECT_TRUE(s.hBar->GetState(fw::sfVisible) && s.vBar->GetState(fw::sfVisible));
  EXPECT_TRUE(s.indicator->GetState(fw::sfVisible));
  EXPECT_TRUE(s.app.CommandEnabled(cmUndo) && s.app.CommandEnabled(cmSave));
  EXPECT_FALSE(s.app.CommandEnabled(cmCut));

  fw::Window* other =
      s.app.GetDesktop()->Insert(std::make_unique<fw::Window>(fw::Rect{40, 0, 80, 12}, "", 0));
  EXPECT_FALSE(s.hBar->GetState(fw::sfVisible) || s.vBar->GetState(fw::sfVisible));
  EXPECT_FALSE(s.indicator->GetState(fw::sfVisible));
  for (std::uint16_t command : std::initializer_list<std::uint16_t>{cmUndo, cmCut, cmCopy, cmClear,
                                                                    cmSave, cmSaveAs, cmFindText}) {
    EXPECT_FALSE(s.app.CommandEnabled(command)) << command;
  }
  s.window->Select();
  EXPECT_TRUE(s.hBar->GetState(fw::sfVisible));
  EXPECT_TRUE(s.app.CommandEnabled(cmSave));
  (void)other;
}

TEST(EditorPaste, InsertsAsOneEditWithoutIndentAndRefusesWhatCannotFit) {
  EditorScreen s("  XY");
  s.term.Key(fw::kbEnd);
  s.term.Key(fw::kbLeft);
  s.term.Paste("a\r\nб\tc");
  s.term.Then([&] {
    EXPECT_EQ(s.Text(), std::string("  Xa\r\nб\tcY"_cp));
    s.term.Key(0x1615);  // Ctrl+U takes the whole paste back
  });
  s.term.Then([&] {
    EXPECT_EQ(s.Text(), "  XY");
    s.term.Paste(std::string(kBlockSize, 'z'));
  });
  RecordingHost dialogs({}, fw::cmCancel);
  s.state.editorDialogHook = &dialogs;
  s.Run();
  EXPECT_EQ(s.Text(), "  XY");
  EXPECT_EQ(dialogs.asked, std::vector<Asked>{Asked::NoMemory});
}

TEST(EditorView, TheWheelScrollsThreeLinesAndLeavesTheCursor) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "line\r\n";
  EditorScreen s(text);
  fw::Event wheel;
  wheel.what = fw::evMouseWheel;
  wheel.mouse.where = EditorScreen::Cell(3, 3);
  wheel.mouse.wheel = 1;
  s.term.Feed(wheel);
  s.term.Feed(wheel);
  s.term.Then([&] {
    EXPECT_EQ(s.editor->scrollOrigin.y, 6);
    EXPECT_EQ(s.editor->cursorOffset, 0);
    EXPECT_EQ(s.vBar->Value(), 6);
    wheel.mouse.wheel = -1;
    for (int i = 0; i < 5; ++i) s.term.Feed(wheel);  // no further than the first line
  });
  s.Run();
  EXPECT_EQ(s.editor->scrollOrigin.y, 0);
}

}  // namespace
}  // namespace ed::test
