// A row of cells that a view composes before writing it in one call.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/screen_buffer.h"

namespace fw {

class DrawBuffer {
 public:
  explicit DrawBuffer(int width) : cells_(width > 0 ? width : 0) {}

  int Width() const { return static_cast<int>(cells_.size()); }
  const Cell* Data() const { return cells_.data(); }
  // A cell outside the buffer reads as a blank and is never written: a view may be
  // any size, zero included, and draws through these without checking its width.
  Cell At(int x) const { return x >= 0 && x < Width() ? cells_[x] : Cell{}; }
  void PutCell(int x, Cell cell);

  // Each writer clips at the buffer's ends and returns the column after the text.
  int MoveChar(int x, std::uint8_t ch, std::uint8_t attr, int count);
  int MoveStr(int x, std::string_view text, std::uint8_t attr);
  // Text with a hot letter between tildes: the tildes toggle between the normal
  // and the hot attribute and take no cell.
  int MoveCStr(int x, std::string_view text, std::uint8_t normal, std::uint8_t hot);
  void PutAttr(int x, std::uint8_t attr);
  void PutChar(int x, std::uint8_t ch);

 private:
  std::vector<Cell> cells_;
};

}  // namespace fw
