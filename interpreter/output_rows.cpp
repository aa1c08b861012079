/*
 * Scrolls by moving top_ and clearing the rows that enter.
 */
#include "interpreter/output_rows.h"

namespace interp {

void OutputRows::ScrollUp(std::size_t rows) {
  if (rows >= height_) {
    ClearTop(height_);
    return;
  }
  // Cleared before the move turns these slots into the bottom rows.
  ClearTop(rows);
  top_ = static_cast<std::uint8_t>(Slot(rows));
}

void OutputRows::ScrollDown(std::size_t rows) {
  if (rows >= height_) {
    ClearTop(height_);
    return;
  }
  // Moved first: with height 5 and top_ 0, scrolling 2 clears slots 3 and 4.
  top_ = static_cast<std::uint8_t>(Slot(height_ - rows));
  ClearTop(rows);
}

void OutputRows::ClearTop(std::size_t rows) {
  for (std::size_t row = 0; row < rows; ++row) (*this)[row].Clear();
}

}  // namespace interp
