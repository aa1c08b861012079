/*
 * Keeps the breakpoints sorted and free of duplicates, which the binary searches rely on, and
 * renumbers them after edits.
 */
#include "editor/line_marks.h"

#include <algorithm>

namespace ed {

void LineMarks::ToggleBreakpoint(int line) {
  const auto at = std::lower_bound(breakpoints_.begin(), breakpoints_.end(), line);
  if (at != breakpoints_.end() && *at == line)
    breakpoints_.erase(at);
  else
    breakpoints_.insert(at, line);
}

bool LineMarks::HasBreakpoint(int line) const {
  return std::binary_search(breakpoints_.begin(), breakpoints_.end(), line);
}

void LineMarks::LinesReplaced(int line, bool atLineStart, int removed, int inserted) {
  errorLine = -1;
  if (removed == 0 && inserted == 0) return;
  const int first = atLineStart ? line : line + 1;  // the first line that moves
  std::vector<int> kept;
  kept.reserve(breakpoints_.size());
  for (const int b : breakpoints_) {
    if (b < first)
      kept.push_back(b);
    else if (b >= first + removed)
      kept.push_back(b - removed + inserted);
  }
  breakpoints_ = std::move(kept);
}

}  // namespace ed
