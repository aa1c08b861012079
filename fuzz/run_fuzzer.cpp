// libFuzzer target: arbitrary bytes run through the whole interpreter exactly as
// kvarelon-run runs a file (see fuzz_input.h for the split into program and
// input). The step limit keeps endless loops short.
// The same text also goes through the check that reads it without running.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/run_host.h"
#include "cli/source_file.h"
#include "fuzz_input.h"
#include "interpreter/program_check.h"
#include "interpreter/run_state.h"

namespace {

constexpr std::uint64_t kMaxSteps = 1000;

// Discards the lines, but stops at once on a line the screen could not hold.
class CheckingSink final : public cli::RunSink {
 public:
  void OutputLine(std::string_view cp866) override {
    if (cp866.size() > interp::MaxOutputLineLength) __builtin_trap();
  }
  void ErrorLine(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput input = fuzz::SplitInput(data, size);
  std::string text;
  cli::SourceError refused;
  if (!cli::PrepareSource(input.file, text, refused)) return 0;
  fuzz::MemoryLines lines(input.typed);
  CheckingSink sink;
  cli::RunProgram(text, {"fuzz.alg", true, kMaxSteps}, lines, sink);
  // The check reads every line of the same text, run or not.
  for (const interp::Problem& problem : interp::CheckProgram(text))
    if (problem.line == 0 || problem.code == 0) __builtin_trap();
  return 0;
}
