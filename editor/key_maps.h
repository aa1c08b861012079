// The editor's three key maps and the translation of key events into editor
// commands. A map entry whose key code has a zero high byte matches on the
// character code alone; an entry whose command has the high byte 0xFF is a
// prefix key, its low byte the next keyPrefix (1: quickKeyMap, 2: blockKeyMap).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "editor/editor_commands.h"
#include "framework/event.h"

namespace ed {

struct KeyMapEntry {
  std::uint16_t keyCode;
  std::uint16_t command;
};

inline constexpr std::uint16_t kPrefixCommand = 0xFF00;
inline constexpr std::uint16_t kQuickPrefix = 0xFF01;  // Ctrl+Q
inline constexpr std::uint16_t kBlockPrefix = 0xFF02;  // Ctrl+K

inline constexpr std::array<KeyMapEntry, 39> plainKeyMap = {{
    {0x0001, cmWordBack},         // Ctrl+A
    {0x0003, cmScreenDown},       // Ctrl+C
    {0x0004, cmCursorRight},      // Ctrl+D
    {0x0005, cmCursorUp},         // Ctrl+E
    {0x0006, cmWordForward},      // Ctrl+F
    {0x0007, cmDeleteChar},       // Ctrl+G
    {0x0008, cmRubOut},           // Backspace, Ctrl+H
    {0x000B, kBlockPrefix},       // Ctrl+K
    {0x000C, cmRepeatSearch},     // Ctrl+L
    {0x000D, cmBreakLine},        // Enter, Ctrl+M
    {0x000F, cmToggleAutoIndent}, // Ctrl+O
    {0x0011, kQuickPrefix},       // Ctrl+Q
    {0x0012, cmScreenUp},         // Ctrl+R
    {0x0013, cmCursorLeft},       // Ctrl+S
    {0x0014, cmDeleteWord},       // Ctrl+T
    {0x0015, cmUndo},             // Ctrl+U
    {0x0016, cmToggleOverwrite},  // Ctrl+V
    {0x0018, cmCursorDown},       // Ctrl+X
    {0x0019, cmDeleteWholeLine},  // Ctrl+Y
    {0x4B00, cmCursorLeft},       // Left
    {0x4D00, cmCursorRight},      // Right
    {0x7300, cmWordBack},         // Ctrl+Left
    {0x7400, cmWordForward},      // Ctrl+Right
    {0x4700, cmToLineStart},      // Home
    {0x4F00, cmToLineEnd},        // End
    {0x4800, cmCursorUp},         // Up
    {0x5000, cmCursorDown},       // Down
    {0x4900, cmScreenUp},         // PgUp
    {0x5100, cmScreenDown},       // PgDn
    {0x8400, cmToTextStart},      // Ctrl+PgUp
    {0x7600, cmToTextEnd},        // Ctrl+PgDn
    {0x5200, cmToggleOverwrite},  // Ins
    {0x5300, cmDeleteChar},       // Del
    {0x0500, cmPaste},            // Shift+Ins
    {0x0700, cmCut},              // Shift+Del
    {0x0400, cmCopy},             // Ctrl+Ins
    {0x0600, cmClear},            // Ctrl+Del
    {0x001A, cmUndoEdit},         // Ctrl+Z
    {0x2C00, cmRedoEdit},         // Alt+Z
}};

inline constexpr std::array<KeyMapEntry, 8> quickKeyMap = {{
    {'A', cmReplaceText},
    {'C', cmToTextEnd},
    {'D', cmToLineEnd},
    {'F', cmFindText},
    {'H', cmDeleteLineHead},
    {'R', cmToTextStart},
    {'S', cmToLineStart},
    {'Y', cmDeleteLineTail},
}};

inline constexpr std::array<KeyMapEntry, 5> blockKeyMap = {{
    {'B', cmMarkBlockStart},
    {'C', cmPaste},
    {'H', cmUnmarkBlock},
    {'K', cmCopy},
    {'Y', cmCut},
}};

// The command of the first entry matching keyCode, or 0 when none matches.
std::uint16_t LookUpKey(std::span<const KeyMapEntry> map, std::uint16_t keyCode);

// Rewrites a key event into a command event, consumes a prefix key (setting
// keyPrefix), or leaves it a key event; other events are not touched. A shifted
// keypad key loses its character so that it acts as its cursor key.
void TranslateEditorKey(fw::Event& event, std::uint16_t& keyPrefix);

}  // namespace ed
