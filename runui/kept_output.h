// The output lines a run-mode run keeps for scrolling back once it has ended:
// the newest kKeptOutputLines, in a ring that takes its memory once, so a line
// printed costs a copy and no allocation.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "interpreter/output_rows.h"

namespace runui {

inline constexpr std::size_t kKeptOutputLines = 10000;

class KeptOutput {
 public:
  // Keeps `line` as the newest, dropping the oldest once kKeptOutputLines are kept.
  void Add(std::string_view line) {
    if (lines_.size() < kKeptOutputLines) {
      if (lines_.empty()) lines_.reserve(kKeptOutputLines);
      lines_.emplace_back(line);
      return;
    }
    lines_[oldest_].Assign(line);
    oldest_ = (oldest_ + 1) % kKeptOutputLines;
  }
  std::size_t Size() const { return lines_.size(); }
  // The k-th line kept, counted from the oldest.
  std::string_view operator[](std::size_t k) const {
    return lines_[(oldest_ + k) % lines_.size()].View();
  }

 private:
  std::vector<interp::OutputLine> lines_;
  std::size_t oldest_ = 0;  // where the oldest line is once the ring is full
};

}  // namespace runui
