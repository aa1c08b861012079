// UTF-8 encoding and decoding of single code points and whole texts, and the
// conversions between UTF-8 texts and CP866 texts used at the program's edges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace charset {

// Appends the UTF-8 form of `u` (a code point up to U+10FFFF) to `out`.
void AppendUtf8(std::string& out, char32_t u);

// Decodes one code point starting at `pos` and advances `pos` past it. Returns
// false (and advances by one byte) for a malformed, overlong or truncated sequence
// or a surrogate.
bool DecodeUtf8(std::string_view text, std::size_t& pos, char32_t& out);

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// The glyph of every CP866 byte, encoded as UTF-8 (control codes become pictures).
std::string Cp866ToUtf8(std::string_view cp866);
// The same glyphs appended to `out`, for a caller that reuses its buffer.
void AppendCp866AsUtf8(std::string& out, std::string_view cp866);

// The plain CP866 text that stands for a typographic character CP866 cannot
// hold: the quotes « » „ “ ” as '"', ‘ ’ ‚ as '\'', the dashes and the minus sign
// — – − as '-', the ellipsis … as "..."; empty for any other character.
std::string_view PlainFormOf(char32_t u);

// Converts typed or pasted UTF-8 text to CP866: typographic characters become
// their plain forms (PlainFormOf); other characters without a CP866 form and
// malformed bytes are dropped, and `dropped` is set when a character was.
std::string Utf8ToCp866Typed(std::string_view utf8, bool& dropped);

// Converts UTF-8 text to CP866. Characters without a CP866 form and malformed
// bytes are dropped, as typed characters that the program cannot hold are.
std::string Utf8ToCp866Lossy(std::string_view utf8);

// Converts UTF-8 text to CP866 exactly. On a character without a CP866 form it
// returns false and sets `badOffset` to that character's byte offset in `utf8`
// and `badChar` to the character.
bool Utf8ToCp866Exact(std::string_view utf8, std::string& out, std::size_t& badOffset,
                      char32_t& badChar);

}  // namespace charset
