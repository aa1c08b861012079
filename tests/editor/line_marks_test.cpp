// Breakpoints and the failing line in the editor: Ctrl+F8 sets and clears, the
// marks move with their lines through inserts and deletes and vanish with a
// deleted line; both are drawn in their own colours; the failing line's mark
// ends at the next key.
#include <gtest/gtest.h>

#include "framework/palette.h"
#include "tests/editor/editor_screen.h"

namespace ed::test {
namespace {

constexpr std::uint16_t kCtrlY = 0x0019;  // delete the line

TEST(LineMarks, BreakpointsFollowTheirLines) {
  const struct {
    const char* name;
    int line;    // where the cursor goes
    int column;  // and its column there
    std::vector<std::uint16_t> keys;
    std::vector<int> after;  // breakpoints start on lines 1 and 2 (0-based)
  } cases[] = {
      {"a line broken before", 1, 0, {fw::kbEnter}, {2, 3}},
      {"a line broken inside", 1, 1, {fw::kbEnter}, {1, 3}},
      {"a character typed", 1, 0, {'x'}, {1, 2}},
      {"the line deleted", 1, 0, {kCtrlY}, {1}},
      {"the line joined to the one above", 2, 0, {fw::kbBack}, {1}},
      {"an empty line above deleted", 0, 0, {kCtrlY, kCtrlY}, {0}},
      {"Ctrl+F8 clears", 2, 0, {fw::kbCtrlF8}, {1}},
      {"Ctrl+F8 sets", 3, 2, {fw::kbCtrlF8}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    EditorScreen s("\r\none\r\ntwo\r\nthree\r\n");
    s.editor->marks.ToggleBreakpoint(1);
    s.editor->marks.ToggleBreakpoint(2);
    s.editor->MoveCursor(s.editor->PosAtColumn(s.editor->MoveLines(0, c.line), c.column), 0);
    for (const std::uint16_t key : c.keys) s.term.Key(key);
    s.Run();
    EXPECT_EQ(s.editor->marks.Breakpoints(), c.after) << c.name;
  }
}

TEST(LineMarks, MarkedLinesHaveTheirOwnColours) {
  EditorScreen s("one\r\n  two\r\nthree\r\n");
  s.editor->marks.ToggleBreakpoint(1);
  s.editor->ShowErrorLine(2);
  s.Run();
  const fw::ScreenBuffer shown = s.term.Shown();
  const auto cell = [&](int x, int y) {
    return shown.At(EditorScreen::Cell(x, y).x, EditorScreen::Cell(x, y).y);
  };
  const std::uint8_t normal = cell(1, 0).attr;
  EXPECT_EQ(cell(0, 1).ch, 254);  // the mark on the blank that starts the line
  EXPECT_NE(cell(0, 1).attr, normal);
  EXPECT_NE(cell(3, 1).attr, normal);
  EXPECT_NE(cell(3, 1).attr, cell(0, 1).attr);
  EXPECT_EQ(cell(3, 1).ch, 'w');
  EXPECT_EQ(cell(0, 2).attr, fw::kErrorAttr);
  EXPECT_EQ(s.editor->cursorLocation, (fw::Point{0, 2}));
  s.term.Key(fw::kbRight);  // any key ends the failing line's mark
  s.Run();
  EXPECT_EQ(s.editor->marks.errorLine, -1);
  EXPECT_EQ(s.term.Shown().At(EditorScreen::Cell(0, 2).x, EditorScreen::Cell(0, 2).y).attr, normal);
}

// A monochrome terminal shows plain text, reverse video (the selection), underline
// and bold: the breakpoint's line must not take the selection's reverse video.
TEST(LineMarks, WithoutColoursTheMarksStayApartFromTheSelection) {
  EditorScreen s("one\r\ntwo\r\nthree\r\nfour\r\n");
  s.app.SetPaletteKind(fw::AppPalette::Monochrome);
  s.editor->marks.ToggleBreakpoint(2);
  s.editor->ShowErrorLine(3);
  s.editor->SetSelection(0, 5, false);  // the first line
  s.Run();
  const auto attr = [&](int x, int y) {
    return s.term.AttrAt(EditorScreen::Cell(x, y).x, EditorScreen::Cell(x, y).y);
  };
  EXPECT_EQ(attr(1, 0), 0x70);            // the selection in reverse video
  EXPECT_EQ(attr(1, 1), 0x07);            // plain
  EXPECT_EQ(attr(1, 2), 0x01);            // the breakpoint's line underlined
  EXPECT_EQ(attr(1, 3), fw::kErrorAttr);  // bold there
}

}  // namespace
}  // namespace ed::test
