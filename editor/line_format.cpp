#include "editor/line_format.h"

#include <algorithm>

namespace ed {

void FormatTextLine(const EditBuffer& buffer, std::span<fw::Cell> cells, std::uint16_t p, int width,
                    std::uint8_t normal, std::uint8_t selected,
                    std::span<const std::uint8_t> charColors) {
  width = std::min(width, static_cast<int>(cells.size()));
  const int textWidth = std::min(width, kColumnLimit);
  const std::uint16_t lineStart = p;
  // The blanks after the text take the colour of the run the walk stopped in: a
  // CR inside the selection leaves the rest of the row selected.
  std::uint8_t fill = normal;
  int count = 0;
  while (count < textWidth && p < buffer.textLength) {
    const bool isSelected = buffer.selectionStart <= p && p < buffer.selectionEnd;
    const std::size_t index = p - lineStart;
    const std::uint8_t own = index < charColors.size() ? charColors[index] : normal;
    const std::uint8_t attr = isSelected ? selected : own;
    const std::uint8_t c = buffer.CharAt(p);
    if (c == kCR) {
      fill = attr;
      break;
    }
    if (c == kTab) {
      do { cells[count++] = {' ', attr}; } while (count < textWidth && count % 8 != 0);
    } else {
      cells[count++] = {c, attr};
    }
    ++p;
  }
  for (; count < width; ++count) cells[count] = {' ', fill};
}

}  // namespace ed
