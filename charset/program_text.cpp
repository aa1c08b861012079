/*
 * Turns the bytes of a program file into CP866 text with CR LF line ends, and back. Decoding
 * settles the character set first and the line ends second, recording both in a TextFormat;
 * encoding follows that record in a single pass. Characters that CP866 lacks are dropped while
 * decoding, so encoding cannot bring them back.
 */
#include "charset/program_text.h"

#include <algorithm>

#include "charset/cp866_table.h"
#include "charset/utf8.h"

namespace charset {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool HasHighByte(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Converts valid UTF-8, leaving out (and noting the first of) the characters
// that CP866 cannot hold.
std::string FromUtf8(std::string_view utf8, std::optional<LostCharacter>& firstLost) {
  std::string text;
  text.reserve(utf8.size());
  char32_t u = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    DecodeUtf8(utf8, pos, u);
    const int code = FindCp866(u);
    if (code >= 0) {
      text += static_cast<char>(code);
    } else if (!firstLost) {
      const auto line = 1 + std::count(utf8.begin(), utf8.begin() + start, '\n');
      firstLost = LostCharacter{static_cast<int>(line), u};
    }
  }
  return text;
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + std::count(text.begin(), text.end(), '\n'));
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

ProgramText DecodeProgramText(std::string_view bytes) {
  ProgramText result;
  TextFormat& format = result.format;
  // Pure ASCII reads the same either way and is recorded as not UTF-8.
  format.utf8 = HasHighByte(bytes) && IsValidUtf8(bytes);
  if (format.utf8) {
    format.byteOrderMark = bytes.starts_with(kByteOrderMark);
    if (format.byteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    result.text = FromUtf8(bytes, result.firstLost);
  } else {
    result.text.assign(bytes);
  }
  // A single CR anywhere leaves the line ends untouched, mixed ones included.
  if (result.text.find('\r') == std::string::npos) {
    format.lfLineEnds = result.text.find('\n') != std::string::npos;
    result.text = WithCrLf(result.text);
  }
  return result;
}

std::string EncodeProgramText(std::string_view cp866, const TextFormat& format) {
  std::string out;
  if (format.byteOrderMark) out = kByteOrderMark;
  for (std::size_t i = 0; i < cp866.size(); ++i) {
    const auto c = static_cast<unsigned char>(cp866[i]);
    // Drops a CR only directly before LF; a lone CR is kept.
    if (format.lfLineEnds && c == '\r' && i + 1 < cp866.size() && cp866[i + 1] == '\n') continue;
    // Lower codes must bypass the table, which holds screen pictures for control codes: LF (10)
    // would become ◙.
    if (format.utf8 && c >= 0x80) {
      AppendUtf8(out, kCp866ToUnicode[c]);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace charset
