// Helpers for key codes: the Alt+letter codes, the letter an Alt key stands for,
// and upper-casing of CP866 letters for hot-letter matching.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/event.h"

namespace fw {

// The key code of Alt+ch for a Latin letter or digit (0x2D00 for 'x'), or for a
// Cyrillic letter on a Latin letter's key of the Russian layout (0x2D00 for 'ч'
// too, as the keyboard sends Alt with a key whatever the layout); 0 otherwise.
std::uint16_t AltKeyOf(std::uint8_t ch);

// The upper-case Latin letter on the key of a letter in either layout: 'F' for
// 'f', 'F', 'а' and 'А'; 0 for any other character (Cyrillic letters on keys that
// are no letter keys, such as Ж on ';', included).
std::uint8_t LatinLetterOfKey(std::uint8_t ch);

// The upper-case CP866 letter an Alt key stands for, or 0 when the key is no Alt
// letter. Letter keys come as Alt scan codes (0x2D00 is X, also when the Russian
// layout made it Ч); other letters, such as Ж on the key ';', come with
// kbAltShift set and the CP866 character as the char code.
std::uint8_t AltCharOf(const KeyDownEvent& key);

// True when the key is Alt with the hot letter (upper-case CP866) in either
// layout: Alt+A and Alt+Ф are both the hot letter 'Ф' and the hot letter 'A'.
bool IsAltOfHotLetter(const KeyDownEvent& key, std::uint8_t hot);

// Upper case of a CP866 letter (Latin and Cyrillic, ё to Ё); other bytes unchanged.
std::uint8_t UpperCp866(std::uint8_t ch);

// The hot letter of a text with a letter between tildes ("~Ф~айл" gives 'Ф'),
// upper-cased; 0 when there is none.
std::uint8_t HotLetterOf(std::string_view text);

// The width of a text with tilde marks, not counting the tildes.
int TildeTextWidth(std::string_view text);

}  // namespace fw
