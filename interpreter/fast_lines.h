// The compiled engine's run mode at full speed. A kept line whose fast form is
// known (FastForm) is executed here with everything its text gives worked out in
// advance: its typed expressions, its target, the skip it takes. Such a line does
// here exactly what the step cycle does with it. Where it cannot do that without
// reporting an error, or the skip it takes is not known yet, or it has no fast
// form, the line is left untouched for the step cycle, which goes through the
// general statements.
#pragma once

#include <cstdint>

namespace interp {

class RunState;
struct CachedLine;

// Works out the fast form of a kept, checked line that the step cycle has just
// executed without an error; it may stay NotYet until a later pass.
void PrepareFastForm(RunState& run, CachedLine& kept);

// Executes up to `budget` lines from NextLinePos, each a step of run mode, as
// long as each has a fast form that can take it; returns how many it took. The
// run stays in run mode with no error, no input field and not at its end.
std::uint32_t RunFastLines(RunState& run, std::uint32_t budget);

}  // namespace interp
