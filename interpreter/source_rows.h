// Which line of the text stands on each row of step mode's source panel, and
// how following the current line couples the output to it. Every draw of step
// mode brings the current line into the rows: when it is not on one, the panel
// moves one line at a time towards the top that puts it on the bottom row (or
// as low as the start of the text allows), and each such move shifts the
// output lines by one row the same way. OutputRow then becomes the current
// line's row, so what a line prints stands beside it.
#pragma once

#include <cstdint>
#include <vector>

#include "interpreter/console.h"
#include "interpreter/run_state.h"

namespace interp {

class SourceRows {
 public:
  // Moves `pos` from the start of a line to the start of the line before it
  // (0 for the first line).
  static void ReadPrevLine(const RunState& run, std::uint16_t& pos);

  // Positive when the current line lies below the last line shown at the last
  // full draw, negative when above the first, 0 otherwise.
  std::int16_t CountLinesToCurrent(const RunState& run) const;

  // Brings the current line into the `rows` rows (see above) and puts OutputRow
  // on its row. `frame(top)` is called after each one-line move with the top
  // line of that move; the output lines have already been shifted.
  template <class Frame>
  void Follow(RunState& run, int rows, Frame&& frame);
  void Follow(RunState& run, int rows) {
    Follow(run, rows, [](std::uint16_t) {});
  }

  // The row of the line starting at `pos`, or -1 when no row shows it.
  int RowOf(std::uint16_t pos) const;

  std::uint16_t TopLinePos = 0;     // the line on the first row
  std::uint16_t FirstShownPos = 0;  // the lines on the first and last rows at the last
  std::uint16_t LastShownPos = 0;   // full draw

 private:
  // The line starts of the rows from TopLinePos, read again when the top or the
  // number of rows changes (the text never changes during a run).
  void ReadRows(const RunState& run, int rows);

  std::vector<std::uint16_t> rowStarts_;
  std::uint16_t rowsTop_ = 0;
};

template <class Frame>
void SourceRows::Follow(RunState& run, int rows, Frame&& frame) {
  if (rows <= 0) return;
  ReadRows(run, rows);
  if (RowOf(run.CurrentLinePos) < 0) {
    std::uint16_t newTop = run.CurrentLinePos;
    for (int row = 1; row < rows; ++row) ReadPrevLine(run, newTop);
    const std::int16_t direction = CountLinesToCurrent(run);
    std::uint16_t top = TopLinePos;
    if (direction > 0) {
      while (top < newTop) {
        run.ReadLine(top);
        ScrollOutput(run, 1);
        frame(top);
      }
    } else if (direction < 0) {
      while (top > newTop) {
        ReadPrevLine(run, top);
        ScrollOutput(run, -1);
        frame(top);
      }
    }
    if (direction != 0) TopLinePos = newTop;
    ReadRows(run, rows);
  }
  FirstShownPos = rowStarts_.front();
  LastShownPos = rowStarts_.back();
  const int row = RowOf(run.CurrentLinePos);
  if (row >= 0) run.OutputRow = static_cast<std::uint8_t>(row);
}

}  // namespace interp
