// Syntax colours: the group of each character as the lexer sees the line, and
// the editor's cells with highlighting on (defaults, selection over colours)
// and off (the window's two plain colours, exactly).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/literal.h"
#include "editor/syntax_colors.h"
#include "framework/palette.h"
#include "tests/editor/editor_screen.h"

namespace ed::test {
namespace {

// Group colours that name their group: 0xA0 + the group's number.
constexpr GroupColors kNumbered = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
constexpr std::uint8_t kPlain = 0x01;

// One letter per character: K reserved word, I identifier, C comment, S symbol,
// T string, N number, '.' plain.
std::string Groups(std::string_view line) {
  std::vector<std::uint8_t> colors(line.size());
  ColorLine(line, kNumbered, kPlain, colors);
  std::string letters;
  for (std::uint8_t c : colors) letters += c == kPlain ? '.' : "KICSTN"[c - 0xA0];
  return letters;
}

TEST(SyntaxColors, EachCharacterGetsTheGroupOfItsToken) {
  struct Case {
    std::string_view line, groups;
  } cases[] = {
      {"АЛГ Сумма(ЦЕЛ n)"_cp, "KKK.IIIIISKKK.IS"},
      {"нач x:=x+1.5e-3"_cp, "KKK.ISSISNNNNNN"},      // keywords in any case
      {"ВЫВОД(\"Да, нет\")"_cp, "KKKKKSTTTTTTTTTS"},  // the quotes belong to the string
      {"s:=\"open"_cp, "ISSTTTTT"},                   // a string without its end quote
      {"a И b ИЛИ НЕ c"_cp, "I.K.I.KKK.KK.I"},        // the logical operators are reserved words
      {"x ? y; z_1"_cp, "I...I..III"},                // unknown characters stay plain
      {"t[1,2]<>0"_cp, "ISNSNSSSN"},
      {"x:=1 | сумма \"и\" | ещё"_cp, "ISSN.CCCCCCCCCCCCCCCCC"},  // a comment to the line end
      {"s:=\"a|b\" |c"_cp, "ISSTTTTT.CC"},                        // no comment inside a string
      {"\tВСЕ"_cp, ".KKK"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Groups(c.line), c.groups) << c.line;
}

// Attributes of the first `n` cells of view row `y`.
std::vector<std::uint8_t> RowAttrs(const EditorScreen& s, int y, int n) {
  std::vector<std::uint8_t> attrs;
  for (int x = 0; x < n; ++x) {
    const fw::Point cell = EditorScreen::Cell(x, y);
    attrs.push_back(s.term.AttrAt(cell.x, cell.y));
  }
  return attrs;
}

TEST(SyntaxColors, TheEditorDrawsTheDefaultsAndTheSelectionOverThem) {
  EditorScreen s("ЕСЛИ x>10 ТО ВЫВОД(\"да\")"_cp);
  s.term.Key(fw::kbRight, fw::kbLeftShift);  // selects the Е
  s.Run();
  const std::vector<std::uint8_t> row = RowAttrs(s, 0, 26);
  const std::uint8_t word = 0x1F, name = 0x1E, symbol = 0x1B, number = 0x1D, text = 0x1A;
  const std::uint8_t selected = 0x71, blank = 0x1E;
  const std::vector<std::uint8_t> expected = {
      selected, word, word, word,  blank, name,   symbol, number, number,
      blank,    word, word, blank, word,  word,   word,   word,   word,
      symbol,   text, text, text,  text,  symbol, blank,  blank};
  EXPECT_EQ(row, expected);
}

TEST(SyntaxColors, OffGivesTheTwoPlainColoursExactly) {
  const std::string program{"АЛГ f(ЦЕЛ n)\r\nНАЧ\r\n  n := 2 * n\r\n\tВЫВОД(\"x\", n)\r\nКОН"_cp};
  std::vector<std::vector<std::uint8_t>> on, off;
  for (bool highlighting : {true, false}) {
    EditorScreen s(program, EditorSettings{.highlighting = highlighting});
    s.term.Key(fw::kbDown, fw::kbLeftShift);
    s.Run();
    auto& rows = highlighting ? on : off;
    for (int y = 0; y < 10; ++y) rows.push_back(RowAttrs(s, y, 38));
  }
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 38; ++x) {
      const std::uint8_t want = y == 0 ? 0x71 : 0x1E;  // the first line is selected
      EXPECT_EQ(off[y][x], want) << x << "," << y;
    }
  }
  EXPECT_EQ(on[0], off[0]);  // the selection covers the colours
  EXPECT_NE(on[1], off[1]);
}

// Without colours the syntax colours would come out as a mix of bold and plain
// text: the editor keeps to the palette's own two attributes there.
TEST(SyntaxColors, PalettesWithoutColourDrawTheTwoPlainAttributes) {
  for (const fw::AppPalette palette : {fw::AppPalette::BlackWhite, fw::AppPalette::Monochrome}) {
    EditorScreen s("АЛГ f(ЦЕЛ n)\r\nНАЧ n := 2 * n | x\r\nКОН"_cp);
    s.app.SetPaletteKind(palette);
    s.term.Key(fw::kbDown, fw::kbLeftShift);
    s.Run();
    EXPECT_EQ(RowAttrs(s, 0, 38), std::vector<std::uint8_t>(38, 0x70));
    for (int y = 1; y < 10; ++y) {
      EXPECT_EQ(RowAttrs(s, y, 38), std::vector<std::uint8_t>(38, 0x07)) << y;
    }
  }
}

}  // namespace
}  // namespace ed::test
