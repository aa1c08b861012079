// The tests of judge mode: a directory of NAME.out files (the expected output),
// each with an optional NAME.in (the standard input), taken in name order.
#pragma once

#include <string>
#include <vector>

namespace cli {

struct TestCase {
  std::string name;       // NAME, as the file is named (UTF-8 where the name is)
  std::string inputPath;  // NAME.in; empty when the test has no input
  std::string expected;   // the content of NAME.out, as UTF-8 with LF line ends
};

// The tests of `dir`. False with `error` (UTF-8) when the directory cannot be
// read, holds no test or a test file cannot be read. An input without its
// expected output adds a line to `warnings` and is left out.
bool LoadTests(const std::string& dir, std::vector<TestCase>& tests,
               std::vector<std::string>& warnings, std::string& error);

// A text read from a file as UTF-8 with LF line ends: valid UTF-8 stays, any other
// text is CP866 and becomes its glyphs; CR before LF is dropped.
std::string AsUtf8Lines(std::string_view bytes);

}  // namespace cli
