// The CP866 code page as the text screen shows it: one Unicode glyph per byte.
// Codes 0-31 and 127 carry the screen font's pictures (15 is the sun, 27 the left
// arrow), because the screen shows those bytes as pictures, not as control codes.
#pragma once

#include <array>
#include <cstdint>

namespace charset {

// Sixteen characters a row, as the code page is laid out.
// clang-format off
inline constexpr std::array<char32_t, 256> kCp866ToUnicode = {
    // 0-31: screen-font pictures; 0 is blank.
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 32-126: ASCII; 127: the house.
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 128-175: А-Я, а-п.
    U'А', U'Б', U'В', U'Г', U'Д', U'Е', U'Ж', U'З', U'И', U'Й', U'К', U'Л', U'М', U'Н', U'О', U'П',
    U'Р', U'С', U'Т', U'У', U'Ф', U'Х', U'Ц', U'Ч', U'Ш', U'Щ', U'Ъ', U'Ы', U'Ь', U'Э', U'Ю', U'Я',
    U'а', U'б', U'в', U'г', U'д', U'е', U'ж', U'з', U'и', U'й', U'к', U'л', U'м', U'н', U'о', U'п',
    // 176-223: shades and box drawing.
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 224-239: р-я.
    U'р', U'с', U'т', U'у', U'ф', U'х', U'ц', U'ч', U'ш', U'щ', U'ъ', U'ы', U'ь', U'э', U'ю', U'я',
    // 240-255: Ё ё, Ukrainian and Belarusian letters, signs, the no-break space.
    U'Ё', U'ё', U'Є', U'є', U'Ї', U'ї', U'Ў', U'ў', U'°', U'∙', U'·', U'√', U'№', U'¤', U'■', U'\u00A0',
};
// clang-format on

// The CP866 byte whose glyph is `u`, or -1 when there is none. The blank glyph of
// code 0 is never chosen: a space is 32. Usable at compile time.
constexpr int FindCp866(char32_t u) {
  if (u < 0x80) return u == 0 ? 0 : static_cast<int>(u);
  for (int code = 128; code < 256; ++code)
    if (kCp866ToUnicode[code] == u) return code;
  for (int code = 1; code < 32; ++code)
    if (kCp866ToUnicode[code] == u) return code;
  if (u == kCp866ToUnicode[127]) return 127;
  return -1;
}

}  // namespace charset
