// The lines the editor marks beside its text: breakpoints, which the user sets
// and clears and which move with their lines as text is inserted and deleted,
// and the failing line of the last run, shown until the next key or edit.
// Neither is part of the text, so neither is ever saved.
#pragma once

#include <vector>

namespace ed {

class LineMarks {
 public:
  // Sets a breakpoint on the 0-based `line`, or clears the one there.
  void ToggleBreakpoint(int line);
  bool HasBreakpoint(int line) const;
  // The lines with a breakpoint, in ascending order.
  const std::vector<int>& Breakpoints() const { return breakpoints_; }

  // Text from line `line` on was replaced: `removed` line ends went and
  // `inserted` came. When the change began at the start of that line the line
  // itself moves (or goes) with it; otherwise it stays and the lines after it do.
  void LinesReplaced(int line, bool atLineStart, int removed, int inserted);

  int errorLine = -1;  // the failing line while it is shown, -1 otherwise

 private:
  std::vector<int> breakpoints_;
};

}  // namespace ed
