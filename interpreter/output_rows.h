// The output lines of a run, by row. The panel's rows (the first `height`) are
// held as a ring: scrolling them moves the ring's start and empties the lines
// that enter, instead of copying every line the panel keeps. A run in run mode
// scrolls once for every line it prints when the panel is full. Rows past the
// panel stay in place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "interpreter/fixed_text.h"

namespace interp {

// Output rows of the tallest view a run can have (the dialogs grow with the screen).
inline constexpr std::size_t kMaxOutputLines = 255;
inline constexpr std::size_t kMaxOutputLineLength = 80;

using OutputLine = FixedText<kMaxOutputLineLength>;

class OutputRows {
 public:
  // `height` (at most kMaxOutputLines) is the panel's number of rows.
  explicit OutputRows(std::uint8_t height) : height_(height) {}

  OutputLine& operator[](std::size_t row) { return lines_[Slot(row)]; }
  const OutputLine& operator[](std::size_t row) const { return lines_[Slot(row)]; }

  // Moves the panel's lines up by `rows`: the top ones are lost, empty ones
  // enter at the bottom.
  void ScrollUp(std::size_t rows);
  // Moves the panel's lines down by `rows`: the bottom ones are lost, empty ones
  // enter at the top.
  void ScrollDown(std::size_t rows);

  // All kMaxOutputLines lines from row 0 on.
  class Iterator {
   public:
    Iterator(const OutputRows& rows, std::size_t row) : rows_(&rows), row_(row) {}
    const OutputLine& operator*() const { return (*rows_)[row_]; }
    Iterator& operator++() {
      ++row_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return row_ == other.row_; }

   private:
    const OutputRows* rows_;
    std::size_t row_;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, kMaxOutputLines}; }

  // The same lines on the same rows, however far either ring has gone round.
  friend bool operator==(const OutputRows& a, const OutputRows& b) {
    for (std::size_t row = 0; row < kMaxOutputLines; ++row)
      if (a[row] != b[row]) return false;
    return true;
  }

 private:
  std::size_t Slot(std::size_t row) const {
    if (row >= height_) return row;
    const std::size_t slot = top_ + row;
    return slot < height_ ? slot : slot - height_;
  }
  // Empties the first `rows` rows.
  void ClearTop(std::size_t rows);

  std::array<OutputLine, kMaxOutputLines> lines_;
  std::uint8_t height_;
  std::uint8_t top_ = 0;  // the slot of row 0
};

}  // namespace interp
