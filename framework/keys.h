// Helpers for key codes: the Alt+letter codes, the letter an Alt key stands for,
// and upper-casing of CP866 letters for hot-letter matching.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/event.h"

namespace fw {

// The key code of Alt+ch for a Latin letter or digit (0x2D00 for 'x'), or 0.
std::uint16_t AltKeyOf(std::uint8_t ch);

// The upper-case CP866 letter an Alt key stands for, or 0 when the key is no Alt
// letter. Latin letters come as Alt scan codes (0x2D00 is X); other letters, e.g.
// Cyrillic, come with kbAltShift set and the CP866 character as the char code.
std::uint8_t AltCharOf(const KeyDownEvent& key);

// Upper case of a CP866 letter (Latin and Cyrillic, ё to Ё); other bytes unchanged.
std::uint8_t UpperCp866(std::uint8_t ch);

// The hot letter of a text with a letter between tildes ("~Ф~айл" gives 'Ф'),
// upper-cased; 0 when there is none.
std::uint8_t HotLetterOf(std::string_view text);

// The width of a text with tilde marks, not counting the tildes.
int TildeTextWidth(std::string_view text);

}  // namespace fw
