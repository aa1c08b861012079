// The report of judge mode: what each file did on each test, as a table with the
// first difference of every failure under it, or as JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/output_diff.h"

namespace cli {

enum class Verdict {
  OK,  // the expected output
  WA,  // another output (or more than is kept)
  RE,  // stopped with an error, crashed or could not be run
  NI,  // needed more input than the test has
  TL,  // reached the step or the time limit
};

struct TestResult {
  Verdict verdict = Verdict::OK;
  std::uint64_t steps = 0;
  double seconds = 0;
  std::optional<Difference> difference;  // WA with a differing line
  std::string problem;                   // every other failure: the error line or what happened
};

struct FileResult {
  std::string file;               // as given on the command line
  std::vector<TestResult> tests;  // by test, in the order of the test names
  std::string loadError;          // set when the file could not be run at all
  std::size_t Passed() const;
};

struct JudgeReport {
  std::vector<std::string> testNames;
  std::vector<FileResult> files;
};

// The verdict's two letters.
const char* VerdictName(Verdict verdict);

// The table, a blank line and the first difference of every failure (UTF-8).
std::string FormatTable(const JudgeReport& report);

// The same content as one JSON object.
std::string FormatJson(const JudgeReport& report);

}  // namespace cli
