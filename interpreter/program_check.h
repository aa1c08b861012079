// Checking a whole program without running it: every line is tokenised and
// checked as a run would read it, declarations are taken in the order of the
// text, expressions are translated (not evaluated) and the block structure is
// matched. Each problem is one the run would report when it reached that line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interpreter/errors.h"

namespace interp {

struct Problem {
  std::uint32_t line = 0;  // 1-based, counted as the run reads lines
  ErrorNumber code = errNone;
  std::string extra;  // the report's extra text (CP866)
};

// Every problem of `text` (CP866, lines ended by CR LF) in the order of the text.
// Checking stops after the first КОН outside every block, where a run ends.
std::vector<Problem> CheckProgram(std::string_view text);

}  // namespace interp
