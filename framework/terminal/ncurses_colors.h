// How a screen attribute (text colour in the low nibble, background in the high
// nibble, PC colour numbers) is shown on a terminal with 16, 8 or no colours.
#pragma once

#include <cstdint>

namespace fw {

enum class ColorDepth : std::uint8_t {
  None,     // monochrome: reverse video and bold only
  Eight,    // 8 colours: bright text as bold, bright backgrounds as their dark colour
  Sixteen,  // 16 colours for text and background
};

struct CursesStyle {
  short pair = 0;  // colour pair number, see PairColors
  bool bold = false;
  bool reverse = false;
};

// The style of an attribute. Pair numbers are chosen so that light grey on black,
// the terminal's plain colours, is pair 0.
CursesStyle StyleOf(std::uint8_t attr, ColorDepth depth);

// How many pairs a depth uses (pairs 1 .. count-1 need defining), and the curses
// colour numbers of one pair.
int PairCount(ColorDepth depth);
void PairColors(short pair, ColorDepth depth, short& foreground, short& background);

}  // namespace fw
