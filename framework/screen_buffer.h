// The in-memory screen: a grid of (CP866 character, attribute) cells. Views draw
// into it; a terminal back end sends the cells that changed to the real terminal.
// Attribute: low nibble the text colour (0-15), high nibble the background (0-15;
// 8-15 are bright backgrounds or blinking, as the terminal allows).
#pragma once

#include <cstdint>
#include <vector>

#include "framework/geometry.h"

namespace fw {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenBuffer {
 public:
  ScreenBuffer(int width = 80, int height = 25) { Resize(width, height); }

  void Resize(int width, int height) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    cells_.assign(static_cast<std::size_t>(width_) * height_, Cell{});
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Callers check Inside() first; views only write through clipped draw calls.
  Cell& At(int x, int y) { return cells_[static_cast<std::size_t>(y) * width_ + x]; }
  const Cell& At(int x, int y) const { return cells_[static_cast<std::size_t>(y) * width_ + x]; }

  // The cursor the terminal shows (hidden when !cursorVisible).
  Point cursor;
  bool cursorVisible = false;
  bool cursorInsertShape = false;  // block cursor in overwrite mode

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace fw
