#include "editor/key_maps.h"

#include "framework/keys.h"

namespace ed {

namespace {

constexpr std::uint8_t kFirstKeypadScan = 0x47;  // Home
constexpr std::uint8_t kLastKeypadScan = 0x51;   // PgDn

std::span<const KeyMapEntry> MapOfPrefix(std::uint16_t keyPrefix) {
  switch (keyPrefix) {
    case 1: return quickKeyMap;
    case 2: return blockKeyMap;
    default: return plainKeyMap;
  }
}

}  // namespace

std::uint16_t LookUpKey(std::span<const KeyMapEntry> map, std::uint16_t keyCode) {
  const std::uint8_t ch = keyCode & 0xFF;
  const std::uint8_t scan = keyCode >> 8;
  for (const KeyMapEntry& entry : map) {
    const std::uint8_t entryScan = entry.keyCode >> 8;
    if ((entry.keyCode & 0xFF) == ch && (entryScan == 0 || entryScan == scan)) return entry.command;
  }
  return 0;
}

void TranslateEditorKey(fw::Event& event, std::uint16_t& keyPrefix) {
  if (event.what != fw::evKeyDown) return;
  fw::KeyDownEvent& key = event.keyDown;
  const std::uint8_t scan = key.ScanCode();
  if ((key.shiftState & fw::kbShift) && scan >= kFirstKeypadScan && scan <= kLastKeypadScan) {
    key.keyCode &= 0xFF00;
  }

  std::uint16_t code = key.keyCode;
  const std::uint8_t typed = code & 0xFF;
  // A Cyrillic letter stands for the Latin letter on its key (the Russian layout
  // is on), after a prefix and with Ctrl.
  const std::uint8_t latinKey = typed >= 0x80 ? fw::LatinLetterOfKey(typed) : 0;
  if (keyPrefix != 0) {
    // After a prefix Ctrl+F, F and f are the same key.
    std::uint8_t ch = latinKey != 0 ? latinKey : typed;
    if (ch >= 1 && ch <= 26) ch += 64;
    if (ch >= 'a' && ch <= 'z') ch -= 32;
    code = static_cast<std::uint16_t>((code & 0xFF00) | ch);
  } else if (latinKey != 0 && (key.shiftState & fw::kbCtrlShift) &&
             !(key.shiftState & fw::kbAltShift)) {
    code = static_cast<std::uint16_t>((code & 0xFF00) | (latinKey - 64));
  }
  const std::uint16_t command = LookUpKey(MapOfPrefix(keyPrefix), code);
  keyPrefix = 0;
  if (command == 0) return;  // stays a key event
  if ((command & 0xFF00) == kPrefixCommand) {
    keyPrefix = command & 0xFF;
    event.Clear();
    return;
  }
  event.what = fw::evCommand;
  event.message.command = command;
  event.message.infoPtr = nullptr;
}

}  // namespace ed
