// libFuzzer target: the same program and typed input run on the compiled engine
// and on the literal reference engine must give the same output lines, the same
// error reports (code, text, line), the same end and the same number of steps.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/run_host.h"
#include "cli/source_file.h"
#include "fuzz_input.h"

namespace {

constexpr std::uint64_t kMaxSteps = 3000;
constexpr std::uint64_t kSeed = 1;  // both runs draw the same numbers from rnd

// Every line of a run, output and reports alike, in order, each marked by kind.
class TranscriptSink final : public cli::RunSink {
 public:
  void OutputLine(std::string_view cp866) override {
    transcript += "out ";
    transcript += cp866;
    transcript += '\n';
  }
  void ErrorLine(std::string_view utf8) override {
    transcript += "err ";
    transcript += utf8;
    transcript += '\n';
  }

  std::string transcript;
};

struct Outcome {
  cli::RunResult result;
  std::string transcript;
};

Outcome Run(const std::string& text, std::string_view typed, bool reference) {
  fuzz::MemoryLines lines(typed);
  TranscriptSink sink;
  const cli::RunResult result =
      cli::RunProgram(text, {"fuzz.alg", true, kMaxSteps, kSeed, reference}, lines, sink);
  return {result, sink.transcript};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput input = fuzz::SplitInput(data, size);
  std::string text;
  cli::SourceError refused;
  if (!cli::PrepareSource(input.file, text, refused)) return 0;
  const Outcome compiled = Run(text, input.typed, false);
  const Outcome reference = Run(text, input.typed, true);
  if (compiled.result.end != reference.result.end ||
      compiled.result.steps != reference.result.steps ||
      compiled.transcript != reference.transcript) {
    std::fprintf(stderr,
                 "engines differ: end %d/%d, steps %llu/%llu\n--- compiled\n%s--- reference\n%s",
                 static_cast<int>(compiled.result.end), static_cast<int>(reference.result.end),
                 static_cast<unsigned long long>(compiled.result.steps),
                 static_cast<unsigned long long>(reference.result.steps),
                 compiled.transcript.c_str(), reference.transcript.c_str());
    __builtin_trap();
  }
  return 0;
}
