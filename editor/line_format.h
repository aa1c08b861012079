// Composes one screen line of the editor's text into a row of cells: the normal
// colour or each character's own (syntax colours), the selected colour over the
// selection, tabs as blanks to the next multiple of 8, nothing beyond column 256,
// and a selected line end highlighted to the row's end.
#pragma once

#include <cstdint>
#include <span>

#include "editor/edit_buffer.h"
#include "framework/screen_buffer.h"

namespace ed {

// Fills cells[0 .. width) from the line starting at text position p. Rows below
// the last line come out blank. charColors[i], where given, is the colour of the
// line's character i instead of normal; the blanks after the line stay normal.
void FormatTextLine(const EditBuffer& buffer, std::span<fw::Cell> cells, std::uint16_t p, int width,
                    std::uint8_t normal, std::uint8_t selected,
                    std::span<const std::uint8_t> charColors = {});

}  // namespace ed
