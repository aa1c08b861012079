// Runs of judge mode, each in a process of its own: one program's endless loop,
// flood of output or crash ends that run alone, within its limits, while the
// others go on in parallel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/run_host.h"

namespace cli {

// The most standard output kept of one run; a run that writes more is stopped.
inline constexpr std::size_t kMaxRunOutput = 1u << 20;

struct IsolatedSettings {
  std::uint64_t maxSteps = 0;
  double seconds = 10;                // wall time of one run
  std::optional<std::uint64_t> seed;  // of rnd; none: each run picks one
};

// One run to make: the program (CP866 text) and the file its standard input
// comes from (empty: no input).
struct RunRequest {
  std::string_view program;
  std::string_view fileName;  // as the reports name it
  std::string inputPath;
};

// How one run went.
struct RunRecord {
  bool exited = false;            // the run ended by itself (not stopped, not crashed)
  RunEnd end = RunEnd::Finished;  // when it exited
  bool timedOut = false;          // stopped at the time limit
  bool outputCut = false;         // stopped for writing more than kMaxRunOutput
  int signal = 0;                 // the signal that ended it otherwise
  std::uint64_t steps = 0;
  double seconds = 0;
  std::string out;  // standard output (UTF-8), at most kMaxRunOutput bytes
  std::string err;  // standard error (UTF-8), cut likewise
};

// Makes every run of `requests`, at most `jobs` at a time, and gives their
// records in the order of the requests.
std::vector<RunRecord> RunIsolated(const std::vector<RunRequest>& requests,
                                   const IsolatedSettings& settings, unsigned jobs);

}  // namespace cli
