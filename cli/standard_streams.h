// The runner's standard streams: typed lines from standard input, output lines to
// standard output (UTF-8 or raw CP866), reports to standard error (UTF-8).
#pragma once

#include <string>
#include <string_view>

#include "cli/run_host.h"

namespace cli {

class StandardStreams final : public TypedLines, public RunSink {
 public:
  explicit StandardStreams(bool cp866Output) : cp866Output_(cp866Output) {}

  bool NextLine(std::string& cp866) override;
  void OutputLine(std::string_view cp866) override;
  void ErrorLine(std::string_view utf8) override;

 private:
  bool cp866Output_;
  bool cp866Input_ = false;  // standard input turned out not to be UTF-8
  std::string buffer_;       // reused for every line written
};

}  // namespace cli
