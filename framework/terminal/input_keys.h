// The keyboard's key codes as the terminal input parser produces them: typed bytes
// and characters with their scan codes, Alt combinations, and the named keys
// (arrows, editing keys, function keys) in their plain, Shift, Ctrl and Alt forms.
#pragma once

#include <cstdint>

#include "framework/event.h"

namespace fw {

// Keys that terminals send as escape sequences.
enum class NamedKey : std::uint8_t {
  Up,
  Down,
  Right,
  Left,
  Home,
  End,
  PgUp,
  PgDn,
  Ins,
  Del,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// A named key with the modifiers held (kbShift, kbCtrlShift, kbAltShift bits).
// Ctrl takes precedence over Alt, Alt over Shift, as on the PC keyboard.
KeyDownEvent NamedKeyEvent(NamedKey key, std::uint8_t shiftState);

// The key of one byte typed without Alt: an ASCII character, a control code or a
// CP866 character (0x80-0xFF). Returns false when the byte is no key (NUL).
bool ByteKey(std::uint8_t byte, KeyDownEvent& key);

// The same key typed with Alt held: letters and digits become the Alt codes of
// their keys (Alt+X and Alt+Ч = 0x2D00, Alt+1 = 0x7800); any other key keeps its
// code and gains kbAltShift.
KeyDownEvent WithAlt(KeyDownEvent key);

}  // namespace fw
