// Command-line arguments of kvarelon-run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cli {

struct RunOptions {
  bool echo = false;          // also write each accepted typed text as its own line
  bool cp866Output = false;   // standard output in raw CP866 instead of UTF-8
  std::uint64_t maxSteps = 0; // 0: no limit
  std::optional<std::uint64_t> seed;  // the seed of rnd; none: a different one each run
  bool reference = false;     // run on the literal (reference) engine
  std::string file;           // the program file, as given
};

enum class ArgumentsResult { Run, Help, Invalid };

// Reads argv into `options`. On Invalid, `error` says what is wrong (UTF-8).
ArgumentsResult ParseArguments(int argc, const char* const* argv, RunOptions& options,
                               std::string& error);

// The text of --help (UTF-8).
extern const char* const kHelpText;

}  // namespace cli
