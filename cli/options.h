// Command-line arguments of kvarelon-run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// What the runner does with its files.
enum class Mode {
  Run,    // run the one file with standard input and output
  Check,  // report every problem of each file that is known without running it
  Judge,  // run each file on every test of a directory and print a table
};

struct RunOptions {
  Mode mode = Mode::Run;
  bool echo = false;           // also write each accepted typed text as its own line
  bool cp866Output = false;    // standard output in raw CP866 instead of UTF-8
  std::uint64_t maxSteps = 0;  // 0: no limit (judge mode: its own default)
  bool maxStepsGiven = false;
  std::optional<std::uint64_t> seed;  // the seed of rnd; none: a different one each run
  bool reference = false;             // run on the literal (reference) engine
  std::vector<std::string> files;     // the program files, as given
  // Judge mode.
  std::string testsDir;   // NAME.in / NAME.out pairs
  double timeLimit = 10;  // seconds of wall time per test
  unsigned jobs = 0;      // parallel runs; 0: one per processor
  bool ignoreTrailingSpaces = false;
  bool json = false;
  // Answers that end the runner before anything runs.
  bool help = false;
  bool version = false;
};

// The step limit of one judged test when --max-steps is not given.
inline constexpr std::uint64_t kJudgeMaxSteps = 10'000'000;

enum class ArgumentsResult { Run, Help, Version, Invalid };

// Reads argv into `options`. On Invalid, `error` says what is wrong (UTF-8).
ArgumentsResult ParseArguments(int argc, const char* const* argv, RunOptions& options,
                               std::string& error);

// The text of --help (UTF-8), with a line for every option.
std::string HelpText();

// The text of --version (UTF-8).
std::string VersionText();

}  // namespace cli
