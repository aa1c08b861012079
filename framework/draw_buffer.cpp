/*
 * Fills a row of cells from left to right, where columns below 0 still use up characters:
 * MoveStr(-2, "abcd", attr) writes c and d to cells 0 and 1 and returns 2.
 */
#include "framework/draw_buffer.h"

namespace fw {

int DrawBuffer::MoveChar(int x, std::uint8_t ch, std::uint8_t attr, int count) {
  for (; count > 0 && x < Width(); --count, ++x)
    if (x >= 0) cells_[x] = {ch, attr};
  return x;
}

int DrawBuffer::MoveStr(int x, std::string_view text, std::uint8_t attr) {
  for (char c : text) {
    if (x >= Width()) break;
    if (x >= 0) cells_[x] = {static_cast<std::uint8_t>(c), attr};
    ++x;
  }
  return x;
}

int DrawBuffer::MoveCStr(int x, std::string_view text, std::uint8_t normal, std::uint8_t hot) {
  bool inHot = false;
  for (char c : text) {
    // Handled before the width check and without moving x, so "O~K~" takes two cells, the K in the
    // hot attribute.
    if (c == '~') {
      inHot = !inHot;
      continue;
    }
    if (x >= Width()) break;
    if (x >= 0) cells_[x] = {static_cast<std::uint8_t>(c), inHot ? hot : normal};
    ++x;
  }
  return x;
}

void DrawBuffer::PutCell(int x, Cell cell) {
  if (x >= 0 && x < Width()) cells_[x] = cell;
}

void DrawBuffer::PutAttr(int x, std::uint8_t attr) {
  if (x >= 0 && x < Width()) cells_[x].attr = attr;
}

void DrawBuffer::PutChar(int x, std::uint8_t ch) {
  if (x >= 0 && x < Width()) cells_[x].ch = ch;
}

}  // namespace fw
