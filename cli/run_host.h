// Runs one algorithm without a screen, the way the run dialog runs it: the host
// stands in for the screen and the event loop, typed lines come from a source of
// lines and output lines and error reports go to a sink.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The lines a user would type, one confirmed with Enter each.
class TypedLines {
 public:
  virtual ~TypedLines() = default;
  // The next typed text (CP866, at most the input field's length), or false when
  // no more lines exist.
  virtual bool NextLine(std::string& cp866) = 0;
};

// Where a run's lines go.
class RunSink {
 public:
  virtual ~RunSink() = default;
  // One line of the output panel (CP866), in order.
  virtual void OutputLine(std::string_view cp866) = 0;
  // One report line for standard error (UTF-8, without the line end).
  virtual void ErrorLine(std::string_view utf8) = 0;
};

// How a run ended; the values are the runner's exit statuses.
enum class RunEnd : int {
  Finished = 0,   // the algorithm ran to its end
  Failed = 1,     // an error was reported
  NoInput = 3,    // the algorithm waits for input and no typed line is left
  StepLimit = 4,  // the step limit was reached before the end
};

struct HostSettings {
  std::string_view fileName;            // as given on the command line, for the reports
  bool echo = false;                    // accepted typed texts are output lines too
  std::uint64_t maxSteps = 0;           // 0: no limit
  std::optional<std::uint64_t> seed{};  // the seed of rnd; none: the run picks one
  bool reference = false;               // the literal engine instead of the compiled one
};

struct RunResult {
  RunEnd end = RunEnd::Finished;
  std::uint64_t steps = 0;  // steps taken; a nested step (the one an ИНАЧЕ takes) is no step
};

// One report line: "FILE:LINE: ошибка CODE: TEXT" (UTF-8), TEXT as the error
// dialog shows it.
std::string ErrorReport(std::string_view fileName, std::uint32_t line, std::uint8_t code,
                        std::string_view extra);

// Runs the program `text` (CP866, CR LF) to its end or to the step limit.
RunResult RunProgram(std::string_view text, const HostSettings& settings, TypedLines& input,
                     RunSink& sink);

}  // namespace cli
