/*
 * Builds 16-bit key codes with the scan code in the high byte and the character in the low one.
 * ByteKey does this for typed bytes through a table made at compile time, NamedKeyEvent looks its
 * codes up by key and modifier, and WithAlt rewrites a key that is already built, since it needs
 * both halves of the code.
 */
#include "framework/terminal/input_keys.h"

#include <array>
#include <string_view>

#include "framework/keys.h"

namespace fw {
namespace {

// The PC keyboard's scan code of every key that types an ASCII character, with the
// characters it types unshifted and shifted (US layout).
struct ScanKey {
  std::uint8_t scan;
  std::string_view chars;
};

constexpr ScanKey kScanKeys[] = {
    {0x02, "1!"},  {0x03, "2@"}, {0x04, "3#"}, {0x05, "4$"}, {0x06, "5%"},  {0x07, "6^"},
    {0x08, "7&"},  {0x09, "8*"}, {0x0A, "9("}, {0x0B, "0)"}, {0x0C, "-_"},  {0x0D, "=+"},
    {0x10, "qQ"},  {0x11, "wW"}, {0x12, "eE"}, {0x13, "rR"}, {0x14, "tT"},  {0x15, "yY"},
    {0x16, "uU"},  {0x17, "iI"}, {0x18, "oO"}, {0x19, "pP"}, {0x1A, "[{"},  {0x1B, "]}"},
    {0x1E, "aA"},  {0x1F, "sS"}, {0x20, "dD"}, {0x21, "fF"}, {0x22, "gG"},  {0x23, "hH"},
    {0x24, "jJ"},  {0x25, "kK"}, {0x26, "lL"}, {0x27, ";:"}, {0x28, "'\""}, {0x29, "`~"},
    {0x2B, "\\|"}, {0x2C, "zZ"}, {0x2D, "xX"}, {0x2E, "cC"}, {0x2F, "vV"},  {0x30, "bB"},
    {0x31, "nN"},  {0x32, "mM"}, {0x33, ",<"}, {0x34, ".>"}, {0x35, "/?"},  {0x39, " "},
};

// Turns the list round to be indexed by character: '1' and '!' both give 0x02. Characters not in
// the list, control codes among them, stay 0.
constexpr std::array<std::uint8_t, 128> MakeScanOfChar() {
  std::array<std::uint8_t, 128> table{};
  for (const ScanKey& key : kScanKeys)
    for (const char c : key.chars) table[static_cast<unsigned char>(c)] = key.scan;
  return table;
}

constexpr std::array<std::uint8_t, 128> kScanOfChar = MakeScanOfChar();

// Control codes 28-31 come from Ctrl with \ ] 6 -.
constexpr std::uint16_t kCtrlPunctuation[4] = {0x2B1C, 0x1B1D, 0x071E, 0x0C1F};

// Codes of a named key: plain, with Shift, with Ctrl, with Alt.
struct NamedKeyCodes {
  std::uint16_t plain, shift, ctrl, alt;
};

// Rows stand in the order of NamedKey, whose value is the index: F1 is 10 and reads the eleventh
// row. A new key needs its row at the matching place.
constexpr NamedKeyCodes kNamedKeyCodes[] = {
    {kbUp, kbUp, 0x8D00, 0x9800},
    {kbDown, kbDown, 0x9100, 0xA000},
    {kbRight, kbRight, kbCtrlRight, 0x9D00},
    {kbLeft, kbLeft, kbCtrlLeft, 0x9B00},
    {kbHome, kbHome, kbCtrlHome, 0x9700},
    {kbEnd, kbEnd, kbCtrlEnd, 0x9F00},
    {kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900},
    {kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100},
    {kbIns, kbShiftIns, kbCtrlIns, 0xA200},
    {kbDel, kbShiftDel, kbCtrlDel, 0xA300},
    {kbF1, 0x5400, 0x5E00, 0x6800},
    {kbF2, 0x5500, 0x5F00, 0x6900},
    {kbF3, 0x5600, 0x6000, 0x6A00},
    {kbF4, 0x5700, 0x6100, 0x6B00},
    {kbF5, 0x5800, 0x6200, 0x6C00},
    {kbF6, 0x5900, 0x6300, 0x6D00},
    {kbF7, 0x5A00, 0x6400, 0x6E00},
    {kbF8, 0x5B00, 0x6500, 0x6F00},
    {kbF9, 0x5C00, 0x6600, 0x7000},
    {kbF10, 0x5D00, 0x6700, 0x7100},
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
};

}  // namespace

// Only the code follows a single modifier; shiftState keeps every bit given, so Ctrl+Shift+F1 is
// 0x5E00 with both bits set.
KeyDownEvent NamedKeyEvent(NamedKey key, std::uint8_t shiftState) {
  const NamedKeyCodes& codes = kNamedKeyCodes[static_cast<int>(key)];
  KeyDownEvent event;
  event.shiftState = shiftState;
  if (shiftState & kbCtrlShift)
    event.keyCode = codes.ctrl;
  else if (shiftState & kbAltShift)
    event.keyCode = codes.alt;
  else if (shiftState & kbShift)
    event.keyCode = codes.shift;
  else
    event.keyCode = codes.plain;
  return event;
}

bool ByteKey(std::uint8_t byte, KeyDownEvent& key) {
  key = {};
  switch (byte) {
    case 0x00: return false;
    case 0x08:
    case 0x7F: key.keyCode = kbBack; return true;
    case 0x09: key.keyCode = kbTab; return true;
    case 0x0D: key.keyCode = kbEnter; return true;
    case 0x1B: key.keyCode = kbEsc; return true;
    default: break;
  }
  if (byte <= 26) {  // Ctrl+A .. Ctrl+Z carry the scan code of their letter
    // Byte 3 is Ctrl+C: 'c' has scan code 0x2E, so the code is 0x2E03.
    key.keyCode = static_cast<std::uint16_t>(kScanOfChar['a' + byte - 1] << 8 | byte);
    key.shiftState = kbCtrlShift;
  } else if (byte < 0x20) {
    key.keyCode = kCtrlPunctuation[byte - 28];
    key.shiftState = kbCtrlShift;
  } else if (byte < 0x80) {
    key.keyCode = static_cast<std::uint16_t>(kScanOfChar[byte] << 8 | byte);
  } else {
    key.keyCode = byte;
  }
  return true;
}

KeyDownEvent WithAlt(KeyDownEvent key) {
  const std::uint8_t ch = key.CharCode();
  // Set before the returns below, so a key whose code stays as it was still carries Alt.
  key.shiftState |= kbAltShift;
  if (ch >= 0x80) {  // a Cyrillic letter: the Alt code of its key, as in the Latin layout
    if (const std::uint16_t code = AltKeyOf(ch)) key.keyCode = code;
    return key;
  }
  if (key.ScanCode() == 0) return key;
  // The test is on the character, not the scan code, so '!' keeps its code although it shares a
  // key with '1'. Digits run on from Alt+1: '3' gives 0x7800 + 0x0200 = 0x7A00. Letters lose the
  // character half, 0x2D78 for 'x' becoming 0x2D00.
  if (ch >= '1' && ch <= '9')
    key.keyCode = static_cast<std::uint16_t>(kbAlt1 + ((ch - '1') << 8));
  else if (ch == '0')
    key.keyCode = 0x8100;
  else if (ch == '-')
    key.keyCode = 0x8200;
  else if (ch == '=')
    key.keyCode = 0x8300;
  else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))
    key.keyCode = static_cast<std::uint16_t>(key.ScanCode() << 8);
  return key;
}

}  // namespace fw
