// Comparing a run's output with the expected output, line by line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The first line where two outputs differ. A side that has no such line (its
// output ended before) has no text.
struct Difference {
  std::size_t line = 0;  // 1-based
  std::optional<std::string> expected;
  std::optional<std::string> received;
};

// Compares two UTF-8 texts of LF-ended lines; a missing LF after the last line
// does not count. With `ignoreTrailingSpaces` spaces and tabs at the ends of
// lines do not count either. None when they are equal.
std::optional<Difference> FirstDifference(std::string_view expected, std::string_view received,
                                          bool ignoreTrailingSpaces);

}  // namespace cli
