#include "framework/terminal/ncurses_colors.h"

namespace fw {
namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to the
// curses order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr short kCursesColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// PC colour 7 (light grey) is the terminal's plain text colour; XOR with 7 puts it at 0.
constexpr int kPlainText = 7;

}  // namespace

CursesStyle StyleOf(std::uint8_t attr, ColorDepth depth) {
  const int foreground = attr & 0x0F;
  // The background has eight colours; the attribute's high bit never brightens it.
  const int background = (attr >> 4) & 7;
  CursesStyle style;
  switch (depth) {
    case ColorDepth::Sixteen:
      style.pair = static_cast<short>(background * 16 + (foreground ^ kPlainText));
      break;
    case ColorDepth::Eight:
      style.pair = static_cast<short>(background * 8 + ((foreground & 7) ^ kPlainText));
      style.bold = foreground >= 8;
      break;
    case ColorDepth::None:
      // As on a monochrome display: light text on a dark ground reads as normal video,
      // the other way round as reverse; bright text is bold, blue on black underlined.
      style.reverse = background > (foreground & 7);
      style.bold = foreground >= 8;
      style.underline = background == 0 && (foreground & 7) == 1;
      break;
  }
  return style;
}

int PairCount(ColorDepth depth) {
  switch (depth) {
    case ColorDepth::Sixteen: return 128;
    case ColorDepth::Eight: return 64;
    case ColorDepth::None: return 0;
  }
  return 0;
}

void PairColors(short pair, ColorDepth depth, short& foreground, short& background) {
  const int colors = depth == ColorDepth::Sixteen ? 16 : 8;
  const int fg = (pair % colors) ^ kPlainText;
  const int bg = pair / colors;
  foreground = static_cast<short>(kCursesColor[fg & 7] + (fg & 8));
  background = static_cast<short>(kCursesColor[bg & 7] + (bg & 8));
}

}  // namespace fw
