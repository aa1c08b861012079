#include "interpreter/source_rows.h"

#include <algorithm>

namespace interp {

void SourceRows::ReadPrevLine(const RunState& run, std::uint16_t& pos) {
  constexpr char kLF = 10;
  // Offsets 0 and 1 lie in the first line (a line starts at 0 or after its CR
  // and the byte after it); stopping there keeps every scroll loop finite even
  // when the text begins with an LF.
  if (pos <= 1) {
    pos = 0;
    return;
  }
  const auto byteAt = [&](std::uint16_t p) {
    return p < run.SourceLength ? run.SourceText[p] : '\0';
  };
  std::uint16_t p = static_cast<std::uint16_t>(pos - 2);  // back over the CR LF before
  while (p > 0 && byteAt(p) != kLF) --p;
  if (byteAt(p) == kLF) ++p;
  pos = p;
}

std::int16_t SourceRows::CountLinesToCurrent(const RunState& run) const {
  constexpr std::int16_t kLimit = INT16_MAX;
  const std::uint16_t current = run.CurrentLinePos;
  std::int16_t count = 0;
  if (current > LastShownPos) {
    for (std::uint16_t p = LastShownPos; p < current && count < kLimit; ++count) run.ReadLine(p);
    return count;
  }
  if (current < FirstShownPos) {
    for (std::uint16_t p = FirstShownPos; p > current && count < kLimit; ++count)
      ReadPrevLine(run, p);
    return static_cast<std::int16_t>(-count);
  }
  return 0;
}

int SourceRows::RowOf(std::uint16_t pos) const {
  const auto found = std::find(rowStarts_.begin(), rowStarts_.end(), pos);
  return found == rowStarts_.end() ? -1 : static_cast<int>(found - rowStarts_.begin());
}

void SourceRows::ReadRows(const RunState& run, int rows) {
  if (rowsTop_ == TopLinePos && static_cast<int>(rowStarts_.size()) == rows) return;
  rowStarts_.resize(static_cast<std::size_t>(rows));
  std::uint16_t pos = TopLinePos;
  for (std::uint16_t& start : rowStarts_) {
    start = pos;
    run.ReadLine(pos);
  }
  rowsTop_ = TopLinePos;
}

}  // namespace interp
