// The input of the fuzz targets: the bytes up to the first NUL are the program
// file, the bytes after it are standard input, one typed line per LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/run_host.h"
#include "cli/text_encoding.h"

namespace fuzz {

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

struct FuzzInput {
  std::string_view file;
  std::string_view typed;
};

inline FuzzInput SplitInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = bytes.find('\0');
  return {bytes.substr(0, split),
          split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1)};
}

}  // namespace fuzz
