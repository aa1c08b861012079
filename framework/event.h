// Events: key down, mouse, paste, command and broadcast. Key codes are 16-bit:
// scan code in the high byte, character code in the low byte.
#pragma once

#include <cstdint>
#include <string>

#include "framework/geometry.h"

namespace fw {

// Event kinds (bit flags, so a view can mask the kinds it wants).
enum : std::uint16_t {
  evNothing = 0x0000,
  evMouseDown = 0x0001,
  evMouseUp = 0x0002,
  evMouseMove = 0x0004,
  evMouseAuto = 0x0008,   // repeated while a button is held still
  evMouseWheel = 0x0040,  // the wheel turned one notch (MouseEvent::wheel)
  evKeyDown = 0x0010,
  evPaste = 0x0020,  // text pasted into the terminal, in CP866 (Event::paste)
  evCommand = 0x0100,
  evBroadcast = 0x0200,

  evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto,
  evKeyboard = evKeyDown | evPaste,
  evMessage = 0xFF00,
};

// Shift state bits.
enum : std::uint8_t {
  kbRightShift = 0x01,
  kbLeftShift = 0x02,
  kbShift = kbRightShift | kbLeftShift,
  kbCtrlShift = 0x04,
  kbAltShift = 0x08,
};

// Mouse buttons.
enum : std::uint8_t { mbLeftButton = 0x01, mbRightButton = 0x02, mbMiddleButton = 0x04 };

// The key codes read as a table.
// clang-format off
// Key codes used by the program.
enum : std::uint16_t {
  kbNoKey = 0x0000,
  kbEsc = 0x011B,
  kbBack = 0x0E08,
  kbTab = 0x0F09,
  kbShiftTab = 0x0F00,
  kbEnter = 0x1C0D,
  kbSpace = 0x3920,
  kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
  kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,
  kbCtrlF8 = 0x6500,
  kbAltF9 = 0x7000,
  kbHome = 0x4700, kbUp = 0x4800, kbPgUp = 0x4900, kbLeft = 0x4B00, kbRight = 0x4D00,
  kbEnd = 0x4F00, kbDown = 0x5000, kbPgDn = 0x5100, kbIns = 0x5200, kbDel = 0x5300,
  kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlEnd = 0x7500, kbCtrlPgDn = 0x7600,
  kbCtrlHome = 0x7700, kbCtrlPgUp = 0x8400,
  kbCtrlIns = 0x0400, kbShiftIns = 0x0500, kbCtrlDel = 0x0600, kbShiftDel = 0x0700,
  kbAltX = 0x2D00, kbAltZ = 0x2C00,
  // Alt+1 .. Alt+9 are 0x7800 .. 0x8000.
  kbAlt1 = 0x7800,
};

// Ctrl with a letter as its character code alone, the way key maps match it (the
// scan code in the high byte is the letter's key). Ctrl+H is also Backspace,
// Ctrl+I Tab and Ctrl+M Enter.
enum : std::uint16_t {
  kbCtrlA = 0x01, kbCtrlB, kbCtrlC, kbCtrlD, kbCtrlE, kbCtrlF, kbCtrlG, kbCtrlH, kbCtrlI,
  kbCtrlJ, kbCtrlK, kbCtrlL, kbCtrlM, kbCtrlN, kbCtrlO, kbCtrlP, kbCtrlQ, kbCtrlR, kbCtrlS,
  kbCtrlT, kbCtrlU, kbCtrlV, kbCtrlW, kbCtrlX, kbCtrlY, kbCtrlZ,
};
// clang-format on

struct KeyDownEvent {
  std::uint16_t keyCode = 0;
  std::uint8_t shiftState = 0;
  std::uint8_t CharCode() const { return keyCode & 0xFF; }
  std::uint8_t ScanCode() const { return keyCode >> 8; }
};

struct MouseEvent {
  Point where;  // screen coordinates until a view converts them
  std::uint8_t buttons = 0;
  bool doubleClick = false;
  bool tripleClick = false;  // a press soon after a double click, at its place
  std::uint8_t shiftState = 0;
  std::int8_t wheel = 0;  // evMouseWheel: -1 up (towards the start), 1 down
};

struct MessageEvent {
  std::uint16_t command = 0;
  void* infoPtr = nullptr;
};

struct Event {
  std::uint16_t what = evNothing;
  KeyDownEvent keyDown;
  MouseEvent mouse;
  MessageEvent message;
  std::string paste;  // evPaste only: CP866 text, line ends as CR LF

  void Clear() { what = evNothing; }  // the event has been handled
};

}  // namespace fw
