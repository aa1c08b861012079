// Judge mode: runs each program file on every test of a directory and reports a
// table of verdicts with the first difference of each failure.
#pragma once

#include "cli/options.h"

namespace cli {

// Writes the report to standard output; gives the exit status: 0 when every file
// passed every test, 1 otherwise, 2 when the tests cannot be read.
int Judge(const RunOptions& options);

}  // namespace cli
