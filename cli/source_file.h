// Loading a program file for kvarelon-run: the bytes become the CP866 text with
// CR LF line ends that the environment itself would hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// The largest program text the environment holds.
inline constexpr std::size_t kMaxSourceBytes = 16384;

// Turns the bytes of a program file into its CP866 text:
// - valid UTF-8 holding a byte >= 0x80 is converted to CP866 (a leading byte-order
//   mark is dropped); any other bytes are CP866 already;
// - a text without any CR gets CR LF for every LF;
// - empty, binary (a NUL byte) and too large texts are refused.
// On refusal returns false and describes the problem in `error`.
struct SourceError {
  int line = 0;         // 1-based line the problem is on; 0 for the whole file
  std::string message;  // UTF-8
};
bool PrepareSource(std::string_view fileBytes, std::string& text, SourceError& error);

// Reads the file at `path` and prepares it. On failure `error` is a complete UTF-8
// message beginning with `path` ("prog.alg: файл не найден").
bool LoadSourceFile(const std::string& path, std::string& text, std::string& error);

// Why a file could not be opened or read, from its errno, in the runner's words.
std::string OpenFailure(int err);

}  // namespace cli
