// How a screen attribute (text colour in the low nibble, background in the high
// nibble, PC colour numbers) is shown on a terminal with 16, 8 or no colours.
#pragma once

#include <cstdint>

#include "framework/terminal/terminal.h"

namespace fw {

struct CursesStyle {
  short pair = 0;  // colour pair number, see PairColors
  bool bold = false;
  bool reverse = false;
  bool underline = false;
};

// The style of an attribute. Pair numbers are chosen so that light grey on black,
// the terminal's plain colours, is pair 0.
CursesStyle StyleOf(std::uint8_t attr, ColorDepth depth);

// How many pairs a depth uses (pairs 1 .. count-1 need defining), and the curses
// colour numbers of one pair.
int PairCount(ColorDepth depth);
void PairColors(short pair, ColorDepth depth, short& foreground, short& background);

}  // namespace fw
