// The input and output of a benchmark run: no typed input, the output dropped;
// an error report is printed, since it means the benchmark program is broken.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/run_host.h"

class NoInput final : public cli::TypedLines {
 public:
  bool NextLine(std::string&) override { return false; }
};

class NullSink final : public cli::RunSink {
 public:
  void OutputLine(std::string_view) override {}
  void ErrorLine(std::string_view line) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
};
