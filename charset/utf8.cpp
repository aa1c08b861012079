/*
 * Converts single code points and whole texts between UTF-8 and CP866. DecodeUtf8 is the one
 * parser: the validity check and the three conversions to CP866 loop on it and rely on it moving
 * the position forward even when it fails. Those conversions differ in what they do with a
 * character CP866 lacks: replace or drop it, drop it, or stop there. The other direction needs no
 * decoding and copies ready-made records from a table indexed by the CP866 byte.
 */
#include "charset/utf8.h"

#include <array>
#include <cstring>

#include "charset/cp866_table.h"

namespace charset {
namespace {

// The UTF-8 form of one CP866 glyph: every glyph lies in the Basic Multilingual
// Plane, so three bytes hold it, and the length fills the record to four bytes.
struct Utf8Glyph {
  char bytes[3];
  std::uint8_t size;
};
constexpr std::size_t kMaxGlyphBytes = sizeof(Utf8Glyph::bytes);

// Has no four-byte form, so `u` must stay below 0x10000. For U+0416, 0x416 >> 6 is 0x10 and the
// low six bits are 0x16, which gives the bytes D0 96 and size 2.
constexpr Utf8Glyph EncodeGlyph(char32_t u) {
  if (u < 0x80) return {{static_cast<char>(u), 0, 0}, 1};
  if (u < 0x800)
    return {{static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F)), 0}, 2};
  return {{static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
           static_cast<char>(0x80 | (u & 0x3F))},
          3};
}

// The glyph of every CP866 byte as UTF-8, made once at compile time: output lines
// are converted a byte at a time, and a run may print millions of them.
constexpr std::array<Utf8Glyph, 256> kCp866Utf8 = [] {
  std::array<Utf8Glyph, 256> table{};
  for (std::size_t code = 0; code < table.size(); ++code)
    table[code] = EncodeGlyph(kCp866ToUnicode[code]);
  return table;
}();
// AppendCp866AsUtf8 copies whole records and leaves just one spare byte for that; a larger record
// would write past the end of its buffer.
static_assert(sizeof(Utf8Glyph) == 4);

}  // namespace

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Needs `pos` below text.size(), since the lead byte is read unchecked. `out` is written on
// success alone, so a caller keeps its old value after a failure.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& out) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  // The continuation bytes that must follow, the bits gathered so far, and the smallest value that
  // needs a sequence of this length.
  int extra;
  char32_t value;
  char32_t minimum;
  if (lead < 0x80) {
    out = lead;
    ++pos;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return false;
  }
  // The bytes left include the lead: with E2 80 at the end of the text, 2 <= 2 holds and the third
  // byte is never read.
  if (text.size() - pos <= static_cast<std::size_t>(extra)) {  // truncated sequence
    ++pos;
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char c = byte(pos + k);
    if ((c & 0xC0) != 0x80) {
      // Skip the lead alone, so that the byte that broke the sequence is decoded afresh: in D0 41
      // the D0 fails, then 41 is read as 'A'.
      ++pos;
      return false;
    }
    value = (value << 6) | (c & 0x3F);
  }
  // C0 AF would give 0x2F, below the minimum 0x80, and F4 90 80 80 would give 0x110000, above the
  // last code point.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return false;
  }
  pos += extra + 1;
  out = value;
  return true;
}

bool IsValidUtf8(std::string_view text) {
  char32_t u;
  for (std::size_t pos = 0; pos < text.size();)
    if (!DecodeUtf8(text, pos, u)) return false;
  return true;
}

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  out.reserve(cp866.size() * 2);
  AppendCp866AsUtf8(out, cp866);
  return out;
}

void AppendCp866AsUtf8(std::string& out, std::string_view cp866) {
  // Room for the longest form of every byte, and one byte more: each glyph is
  // stored as its whole four-byte record, and the next one overwrites the excess.
  const std::size_t start = out.size();
  out.resize(start + cp866.size() * kMaxGlyphBytes + 1);
  // Taken after the resize, which may move the buffer; the string must not grow again until the
  // length has been measured from it.
  char* const first = out.data();
  char* end = first + start;
  for (const char c : cp866) {
    // Through unsigned char, because a signed char would turn bytes from 0x80 up into negative
    // indexes.
    const Utf8Glyph& glyph = kCp866Utf8[static_cast<unsigned char>(c)];
    std::memcpy(end, &glyph, sizeof glyph);
    end += glyph.size;
  }
  out.resize(static_cast<std::size_t>(end - first));
}

std::string_view PlainFormOf(char32_t u) {
  switch (u) {
    case U'«':
    case U'»':
    case U'„':
    case U'“':
    case U'”': return "\"";
    case U'‘':
    case U'’':
    case U'‚': return "'";
    case U'—':
    case U'–':
    case U'−': return "-";
    case U'…': return "...";
    default: return {};
  }
}

// `dropped` is raised but never cleared, so the caller initialises it and may gather it over
// several calls. Malformed bytes do not raise it.
std::string Utf8ToCp866Typed(std::string_view utf8, bool& dropped) {
  std::string out;
  char32_t u;
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (!DecodeUtf8(utf8, pos, u)) continue;
    if (const int code = FindCp866(u); code >= 0) {
      out += static_cast<char>(code);
    } else {
      const std::string_view plain = PlainFormOf(u);
      out += plain;
      dropped = dropped || plain.empty();
    }
  }
  return out;
}

std::string Utf8ToCp866Lossy(std::string_view utf8) {
  std::string out;
  char32_t u;
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (!DecodeUtf8(utf8, pos, u)) continue;
    const int code = FindCp866(u);
    if (code >= 0) out += static_cast<char>(code);
  }
  return out;
}

bool Utf8ToCp866Exact(std::string_view utf8, std::string& out, std::size_t& badOffset,
                      char32_t& badChar) {
  out.clear();
  char32_t u;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const bool ok = DecodeUtf8(utf8, pos, u);
    const int code = ok ? FindCp866(u) : -1;
    if (code < 0) {
      badOffset = start;
      // A malformed sequence has no code point, so its first byte stands in: a stray FF is
      // reported as 0xFF.
      badChar = ok ? u : static_cast<unsigned char>(utf8[start]);
      return false;
    }
    out += static_cast<char>(code);
  }
  return true;
}

}  // namespace charset
