// libFuzzer target: arbitrary bytes run through the whole interpreter exactly as
// kvarelon-run runs a file. The bytes up to the first NUL are the program file,
// the bytes after it are standard input. The step limit keeps endless loops short.
// The same text also goes through the check that reads it without running.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/run_host.h"
#include "cli/source_file.h"
#include "cli/text_encoding.h"
#include "interpreter/program_check.h"
#include "interpreter/run_state.h"

namespace {

constexpr std::uint64_t kMaxSteps = 1000;

class MemoryLines final : public cli::TypedLines {
 public:
  explicit MemoryLines(std::string_view bytes) : rest_(bytes) {}
  bool NextLine(std::string& cp866) override {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    cp866 = cli::TypedLine(rest_.substr(0, end), cp866Input_);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return true;
  }

 private:
  std::string_view rest_;
  bool cp866Input_ = false;
};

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
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\0');
  const std::string_view file = bytes.substr(0, split);
  const std::string_view typed =
      split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);

  std::string text;
  cli::SourceError refused;
  if (!cli::PrepareSource(file, text, refused)) return 0;
  MemoryLines input(typed);
  CheckingSink sink;
  cli::RunProgram(text, {"fuzz.alg", true, kMaxSteps}, input, sink);
  // The check reads every line of the same text, run or not.
  for (const interp::Problem& problem : interp::CheckProgram(text))
    if (problem.line == 0 || problem.code == 0) __builtin_trap();
  return 0;
}
