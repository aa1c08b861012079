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
    {fw::kbCtrlA, cmWordBack},         {fw::kbCtrlC, cmScreenDown},
    {fw::kbCtrlD, cmCursorRight},      {fw::kbCtrlE, cmCursorUp},
    {fw::kbCtrlF, cmWordForward},      {fw::kbCtrlG, cmDeleteChar},
    {fw::kbCtrlH, cmRubOut},  // also Backspace
    {fw::kbCtrlK, kBlockPrefix},       {fw::kbCtrlL, cmRepeatSearch},
    {fw::kbCtrlM, cmBreakLine},  // also Enter
    {fw::kbCtrlO, cmToggleAutoIndent}, {fw::kbCtrlQ, kQuickPrefix},
    {fw::kbCtrlR, cmScreenUp},         {fw::kbCtrlS, cmCursorLeft},
    {fw::kbCtrlT, cmDeleteWord},       {fw::kbCtrlU, cmUndo},
    {fw::kbCtrlV, cmToggleOverwrite},  {fw::kbCtrlX, cmCursorDown},
    {fw::kbCtrlY, cmDeleteWholeLine},  {fw::kbLeft, cmCursorLeft},
    {fw::kbRight, cmCursorRight},      {fw::kbCtrlLeft, cmWordBack},
    {fw::kbCtrlRight, cmWordForward},  {fw::kbHome, cmToLineStart},
    {fw::kbEnd, cmToLineEnd},          {fw::kbUp, cmCursorUp},
    {fw::kbDown, cmCursorDown},        {fw::kbPgUp, cmScreenUp},
    {fw::kbPgDn, cmScreenDown},        {fw::kbCtrlPgUp, cmToTextStart},
    {fw::kbCtrlPgDn, cmToTextEnd},     {fw::kbIns, cmToggleOverwrite},
    {fw::kbDel, cmDeleteChar},         {fw::kbShiftIns, cmPaste},
    {fw::kbShiftDel, cmCut},           {fw::kbCtrlIns, cmCopy},
    {fw::kbCtrlDel, cmClear},          {fw::kbCtrlZ, cmUndoEdit},
    {fw::kbAltZ, cmRedoEdit},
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
