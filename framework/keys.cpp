#include "framework/keys.h"

#include <array>

namespace fw {
namespace {

// Scan codes of the letter keys A..Z on the standard keyboard.
constexpr std::array<std::uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Alt+1 .. Alt+9 are 0x78 .. 0x80, Alt+0 is 0x81.
constexpr std::uint8_t kAltDigitScan0 = 0x81;

// The Latin letter on the key of each upper-case Cyrillic letter А..Я (CP866
// 0x80..0x9F) in the Russian layout; '.' where the key is no letter key
// (Б Ж Х Ъ Э Ю are on , ; [ ] ' .).
constexpr char kLatinKeyOfCyrillic[] = "F.DULT.PBQRKVYJGHCNEA.WXIO.SM..Z";
static_assert(sizeof kLatinKeyOfCyrillic == 32 + 1);

// The Latin letter on the key of an upper-case letter (the letter itself when
// it is Latin); 0 for a Cyrillic letter on a key that is no letter key.
std::uint8_t LatinLetterOnKey(std::uint8_t upper) {
  if (upper < 0x80 || upper > 0x9F) return upper;
  const char latin = kLatinKeyOfCyrillic[upper - 0x80];
  return latin == '.' ? 0 : static_cast<std::uint8_t>(latin);
}

}  // namespace

std::uint8_t LatinLetterOfKey(std::uint8_t ch) {
  const std::uint8_t latin = LatinLetterOnKey(UpperCp866(ch));
  return latin >= 'A' && latin <= 'Z' ? latin : 0;
}

std::uint16_t AltKeyOf(std::uint8_t ch) {
  ch = LatinLetterOnKey(UpperCp866(ch));
  if (ch >= 'A' && ch <= 'Z') return static_cast<std::uint16_t>(kLetterScan[ch - 'A'] << 8);
  if (ch == '0') return kAltDigitScan0 << 8;
  if (ch >= '1' && ch <= '9') return static_cast<std::uint16_t>((kbAlt1 >> 8) + (ch - '1')) << 8;
  return 0;
}

std::uint8_t AltCharOf(const KeyDownEvent& key) {
  if (key.CharCode() != 0) {
    return (key.shiftState & kbAltShift) ? UpperCp866(key.CharCode()) : 0;
  }
  const std::uint8_t scan = key.ScanCode();
  for (int i = 0; i < 26; ++i)
    if (kLetterScan[i] == scan) return static_cast<std::uint8_t>('A' + i);
  if (scan == kAltDigitScan0) return '0';
  if (scan >= (kbAlt1 >> 8) && scan < (kbAlt1 >> 8) + 9)
    return static_cast<std::uint8_t>('1' + scan - (kbAlt1 >> 8));
  return 0;
}

bool IsAltOfHotLetter(const KeyDownEvent& key, std::uint8_t hot) {
  const std::uint8_t letter = AltCharOf(key);
  if (hot == 0 || letter == 0) return false;
  return letter == hot || (AltKeyOf(hot) != 0 && AltKeyOf(hot) == AltKeyOf(letter));
}

std::uint8_t UpperCp866(std::uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return ch - 32;
  if (ch >= 0xA0 && ch <= 0xAF) return ch - 0x20;  // а..п
  if (ch >= 0xE0 && ch <= 0xEF) return ch - 0x50;  // р..я
  if (ch == 0xF1) return 0xF0;                     // ё
  return ch;
}

std::uint8_t HotLetterOf(std::string_view text) {
  const auto tilde = text.find('~');
  if (tilde == std::string_view::npos || tilde + 1 >= text.size()) return 0;
  return UpperCp866(static_cast<std::uint8_t>(text[tilde + 1]));
}

int TildeTextWidth(std::string_view text) {
  int width = 0;
  for (char c : text)
    if (c != '~') ++width;
  return width;
}

}  // namespace fw
