#include "framework/terminal/ncurses_colors.h"

#include <gtest/gtest.h>

#include <set>

namespace fw {
namespace {

// Curses colour numbers of the PC colours 0-7 (blue is 4, red is 1 ...).
constexpr short kCurses[8] = {0, 4, 2, 6, 1, 5, 3, 7};

TEST(NcursesColorsTest, SixteenColoursShowSixteenTextAndEightBackgroundColours) {
  std::set<short> pairs;
  for (int attr = 0; attr < 256; ++attr) {
    const CursesStyle style = StyleOf(static_cast<std::uint8_t>(attr), ColorDepth::Sixteen);
    ASSERT_LT(style.pair, PairCount(ColorDepth::Sixteen));
    EXPECT_FALSE(style.bold);
    short fg, bg;
    PairColors(style.pair, ColorDepth::Sixteen, fg, bg);
    EXPECT_EQ(fg, kCurses[attr & 7] + (attr & 8)) << attr;
    EXPECT_EQ(bg, kCurses[(attr >> 4) & 7]) << attr;  // the high bit brightens nothing
    pairs.insert(style.pair);
  }
  EXPECT_EQ(pairs.size(), 128u);
  EXPECT_EQ(StyleOf(0x07, ColorDepth::Sixteen).pair, 0);  // the terminal's plain colours
  // The error colour 0xCF is white on red, not on light red (curses 9).
  short fg, bg;
  PairColors(StyleOf(0xCF, ColorDepth::Sixteen).pair, ColorDepth::Sixteen, fg, bg);
  EXPECT_EQ(fg, 15);
  EXPECT_EQ(bg, 1);
}

TEST(NcursesColorsTest, EightColoursUseBoldTextAndDarkBackgrounds) {
  for (int attr = 0; attr < 256; ++attr) {
    const CursesStyle style = StyleOf(static_cast<std::uint8_t>(attr), ColorDepth::Eight);
    ASSERT_LT(style.pair, PairCount(ColorDepth::Eight));
    EXPECT_EQ(style.bold, (attr & 8) != 0) << attr;
    short fg, bg;
    PairColors(style.pair, ColorDepth::Eight, fg, bg);
    EXPECT_EQ(fg, kCurses[attr & 7]) << attr;
    EXPECT_EQ(bg, kCurses[(attr >> 4) & 7]) << attr;
  }
  EXPECT_EQ(StyleOf(0x07, ColorDepth::Eight).pair, 0);
}

TEST(NcursesColorsTest, MonochromeShowsLightBackgroundsReversed) {
  EXPECT_FALSE(StyleOf(0x07, ColorDepth::None).reverse);
  EXPECT_FALSE(StyleOf(0x1F, ColorDepth::None).reverse);  // white on blue
  EXPECT_TRUE(StyleOf(0x1F, ColorDepth::None).bold);
  EXPECT_TRUE(StyleOf(0x70, ColorDepth::None).reverse);  // black on grey
  EXPECT_TRUE(StyleOf(0x20, ColorDepth::None).reverse);  // black on green
  EXPECT_TRUE(StyleOf(0x01, ColorDepth::None).underline);
  EXPECT_TRUE(StyleOf(0x09, ColorDepth::None).underline);
  EXPECT_FALSE(StyleOf(0x71, ColorDepth::None).underline);
  EXPECT_FALSE(StyleOf(0x07, ColorDepth::None).underline);
}

}  // namespace
}  // namespace fw
