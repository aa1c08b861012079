#include "framework/terminal/clipboard_sequence.h"

#include <cstdint>

#include "charset/utf8.h"

namespace fw {
namespace {

constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void AppendBase64(std::string& out, std::string_view bytes) {
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16 |
                            static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                            static_cast<std::uint8_t>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kBase64Digits[(n >> shift) & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 0) return;
  std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
  if (rest == 2) n |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
  out += kBase64Digits[(n >> 18) & 63];
  out += kBase64Digits[(n >> 12) & 63];
  out += rest == 2 ? kBase64Digits[(n >> 6) & 63] : '=';
  out += '=';
}

// The text as other programs expect it: UTF-8 with LF line ends and real tabs
// (the screen shows CR, LF and tab as glyphs, but a pasted text needs them).
std::string PlainUtf8(std::string_view cp866) {
  std::string out;
  for (std::size_t i = 0; i < cp866.size(); ++i) {
    const char c = cp866[i];
    if (c == '\r') {
      if (i + 1 < cp866.size() && cp866[i + 1] == '\n') ++i;
      out += '\n';
    } else if (c == '\n' || c == '\t') {
      out += c;
    } else {
      charset::AppendCp866AsUtf8(out, cp866.substr(i, 1));
    }
  }
  return out;
}

}  // namespace

std::string ClipboardSequence(std::string_view cp866) {
  std::string out = "\x1b]52;c;";
  AppendBase64(out, PlainUtf8(cp866));
  out += '\a';
  return out;
}

}  // namespace fw
