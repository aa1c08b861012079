/*
 * Walks two texts in step, one line from each per turn, and stops at the first pair that differs
 * or when both run out.
 */
#include "cli/output_diff.h"

namespace cli {

namespace {

// Reads the lines of a text one at a time.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}
  // The next line without its LF; none after the last.
  std::optional<std::string_view> Next(bool trimSpaces) {
    if (rest_.empty()) return std::nullopt;
    const std::size_t end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    // Without an LF the rest is used up whole; npos + 1 would wrap to 0 and the reader would never
    // end.
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (trimSpaces) {
      const std::size_t last = line.find_last_not_of(" \t");
      line = line.substr(0, last == std::string_view::npos ? 0 : last + 1);
    }
    return line;
  }

 private:
  std::string_view rest_;
};

// Copies the line, so a Difference may outlive the compared texts.
std::optional<std::string> Owned(std::optional<std::string_view> line) {
  if (!line) return std::nullopt;
  return std::string(*line);
}

}  // namespace

std::optional<Difference> FirstDifference(std::string_view expected, std::string_view received,
                                          bool ignoreTrailingSpaces) {
  Lines want(expected), got(received);
  for (std::size_t line = 1;; ++line) {
    const auto a = want.Next(ignoreTrailingSpaces);
    const auto b = got.Next(ignoreTrailingSpaces);
    if (!a && !b) return std::nullopt;
    if (a != b) return Difference{line, Owned(a), Owned(b)};
  }
}

}  // namespace cli
