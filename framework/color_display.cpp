/*
 * Builds one row by repeating the text, each copy starting where the last ended, and writes it at
 * full height; an empty text skips the loop, which could not advance.
 */
#include "framework/color_display.h"

namespace fw {

ColorDisplay::ColorDisplay(const Rect& bounds, std::string_view text) : View(bounds), text_(text) {}

void ColorDisplay::SetColor(std::uint8_t attr) {
  color_ = attr;
  DrawView();
}

void ColorDisplay::Draw() {
  const int w = Size().x;
  const std::uint8_t attr = color_ == 0 ? kErrorAttr : color_;
  DrawBuffer b(w);
  b.MoveChar(0, ' ', attr, w);
  for (int x = 0; !text_.empty() && x < w;) x = b.MoveStr(x, text_, attr);
  WriteBuf(0, 0, w, Size().y, b);
}

}  // namespace fw
