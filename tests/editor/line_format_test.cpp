// Composing a screen line: tabs, the column limit, selection colours, odd bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/line_format.h"
#include "tests/editor/buffer_fixture.h"

namespace ed::test {
namespace {

constexpr std::uint8_t kN = 0x1E;  // normal colour
constexpr std::uint8_t kS = 0x71;  // selected colour

// The characters of a composed row, and its colours as 'n'/'s'.
struct Row {
  std::string chars;
  std::string colours;
};

Row Compose(const EditBuffer& b, std::uint16_t p, int width) {
  std::vector<fw::Cell> cells(width);
  FormatTextLine(b, cells, p, width, kN, kS);
  Row row;
  for (const fw::Cell& c : cells) {
    row.chars += static_cast<char>(c.ch);
    row.colours += c.attr == kS ? 's' : c.attr == kN ? 'n' : '?';
  }
  return row;
}

TEST(LineFormat, TabsFillToTheNextMultipleOfEight) {
  TestBuffer b;
  Load(b, "abcde\tX\r\n\tY");
  EXPECT_EQ(Compose(b, 0, 12).chars, "abcde   X   ");
  EXPECT_EQ(Compose(b, 9, 12).chars, "        Y   ");
  EXPECT_EQ(Compose(b, 9, 4).chars, "    ");  // the row ends inside the tab
}

TEST(LineFormat, NothingBeyondColumn256) {
  TestBuffer b;
  Load(b, std::string(400, 'x'));
  const Row row = Compose(b, 0, 300);
  EXPECT_EQ(row.chars, std::string(256, 'x') + std::string(44, ' '));
}

TEST(LineFormat, SelectedLineEndHighlightsTheRestOfTheRow) {
  TestBuffer b;
  Load(b, "ab\r\ncd\r\nef");
  b.SetSelection(1, 6, false);  // from 'b' to before the second CR
  Row first = Compose(b, 0, 6);
  EXPECT_EQ(first.chars, "ab    ");
  EXPECT_EQ(first.colours, "nsssss");
  Row second = Compose(b, 4, 6);
  EXPECT_EQ(second.colours, "ssnnnn");  // its CR is not selected
  b.SetSelection(8, 10, false);
  EXPECT_EQ(Compose(b, 8, 5).colours, "ssnnn");  // after the end of the text: normal
}

TEST(LineFormat, OddBytesShowAsGlyphsAndHeldCharactersAreSkipped) {
  TestBuffer b;
  Load(b, std::string("a\nb\0\xFF\rc", 7));
  EXPECT_EQ(Compose(b, 0, 6).chars, std::string("a\nb\0\xFF ", 6));  // lone CR ends the line
  EXPECT_EQ(Compose(b, 6, 3).chars, "c  ");
  EXPECT_EQ(Compose(b, 7, 3).chars, "   ");  // below the last line: blank

  b.SetSelection(2, 2, false);
  b.DeleteSpan(b.cursorOffset, b.NextCharPos(b.cursorOffset), true);  // 'b' held in the gap
  ASSERT_EQ(b.undoDeleted, 1);
  EXPECT_EQ(Compose(b, 0, 6).chars, std::string("a\n\0\xFF  ", 6));
}

}  // namespace
}  // namespace ed::test
