// Key translation: the three maps, the prefixes and the Shift-with-keypad rule.
#include <gtest/gtest.h>

#include "editor/key_maps.h"

namespace ed {
namespace {

// Each row is one call of TranslateEditorKey: a pending prefix, a key code and a shift state go
// in, and the kind of the event, its payload and the new prefix come out. The caller keeps the
// prefix between calls, so a two-key command takes two calls and the table checks the halves
// apart: Ctrl+Q leaves 1, and other rows start from 1 with the second key. Each row that starts
// with a prefix ends with 0, whether or not the second key made a command.
struct KeyCase {
  const char* what;
  // 0 is no prefix, 1 follows Ctrl+Q and 2 follows Ctrl+K.
  std::uint16_t prefixBefore;
  std::uint16_t keyCode;
  // The key code alone does not settle the outcome: 0x4B34 stays a typed key with 0 here and
  // becomes cmCursorLeft with kbRightShift.
  std::uint8_t shift;
  std::uint16_t after;   // evKeyDown, evCommand or evNothing (consumed)
  std::uint16_t result;  // the command, or the key code left in the event
  std::uint16_t prefixAfter;
};

constexpr std::uint16_t kKey = fw::evKeyDown;
constexpr std::uint16_t kCommand = fw::evCommand;
constexpr std::uint16_t kConsumed = fw::evNothing;

const KeyCase kKeyCases[] = {
    {"Backspace", 0, fw::kbBack, 0, kCommand, cmRubOut, 0},
    {"Enter", 0, fw::kbEnter, 0, kCommand, cmBreakLine, 0},
    {"Ctrl+Y", 0, 0x1519, 0, kCommand, cmDeleteWholeLine, 0},
    {"Left", 0, fw::kbLeft, 0, kCommand, cmCursorLeft, 0},
    {"Shift+Left", 0, fw::kbLeft, fw::kbLeftShift, kCommand, cmCursorLeft, 0},
    {"Ctrl+PgDn", 0, fw::kbCtrlPgDn, 0, kCommand, cmToTextEnd, 0},
    {"Shift+Ins", 0, fw::kbShiftIns, 0, kCommand, cmPaste, 0},
    {"Ctrl+Del", 0, fw::kbCtrlDel, 0, kCommand, cmClear, 0},
    {"Tab is typed", 0, fw::kbTab, 0, kKey, fw::kbTab, 0},
    {"a letter is typed", 0, 0x1E61, 0, kKey, 0x1E61, 0},
    {"a Cyrillic letter is typed", 0, 0x00A0, fw::kbLeftShift, kKey, 0x00A0, 0},
    {"F1 is not the editor's", 0, fw::kbF1, 0, kKey, fw::kbF1, 0},
    {"keypad 4 without Shift is typed", 0, 0x4B34, 0, kKey, 0x4B34, 0},
    {"keypad 4 with Shift moves left", 0, 0x4B34, fw::kbRightShift, kCommand, cmCursorLeft, 0},
    {"Ctrl+Q is a prefix", 0, 0x1011, 0, kConsumed, 0, 1},
    {"Ctrl+K is a prefix", 0, 0x250B, 0, kConsumed, 0, 2},
    {"Ctrl+Q Ctrl+F", 1, 0x2106, 0, kCommand, cmFindText, 0},
    {"Ctrl+Q F", 1, 0x2146, 0, kCommand, cmFindText, 0},
    {"Ctrl+Q f", 1, 0x2166, 0, kCommand, cmFindText, 0},
    {"Ctrl+Q Y", 1, 0x1579, 0, kCommand, cmDeleteLineTail, 0},
    {"Ctrl+Q X types X", 1, 0x2D58, 0, kKey, 0x2D58, 0},
    // The Russian layout: a Cyrillic letter is the Latin letter on its key.
    {"Ctrl+Q а (the F key)", 1, 0x00A0, 0, kCommand, cmFindText, 0},
    {"Ctrl+Q Ф (the A key)", 1, 0x0094, fw::kbLeftShift, kCommand, cmReplaceText, 0},
    {"Ctrl+Q ч (the X key) types ч", 1, 0x00E7, 0, kKey, 0x00E7, 0},
    {"Ctrl+Q ж (no letter key) types ж", 1, 0x00A6, 0, kKey, 0x00A6, 0},
    {"Ctrl+K и (the B key)", 2, 0x00A8, 0, kCommand, cmMarkBlockStart, 0},
    {"Ctrl with е (the T key)", 0, 0x00A5, fw::kbCtrlShift, kCommand, cmDeleteWord, 0},
    {"Ctrl with й (the Q key) is a prefix", 0, 0x00A9, fw::kbCtrlShift, kConsumed, 0, 1},
    {"Alt with е is no Ctrl key", 0, 0x00A5, fw::kbCtrlShift | fw::kbAltShift, kKey, 0x00A5, 0},
    {"Ctrl+Q Left does nothing", 1, fw::kbLeft, 0, kKey, fw::kbLeft, 0},
    {"Ctrl+K B", 2, 0x3062, 0, kCommand, cmMarkBlockStart, 0},
    {"Ctrl+K Ctrl+H", 2, fw::kbBack, 0, kCommand, cmUnmarkBlock, 0},
    {"Ctrl+K K", 2, 0x254B, 0, kCommand, cmCopy, 0},
    {"Ctrl+K Ctrl+K is no prefix again", 2, 0x250B, 0, kCommand, cmCopy, 0},
};

TEST(EditorKeys, TranslateKeyTable) {
  for (const KeyCase& c : kKeyCases) {
    fw::Event event;
    event.what = fw::evKeyDown;
    event.keyDown.keyCode = c.keyCode;
    event.keyDown.shiftState = c.shift;
    // A copy, because the call writes the new prefix into it and the row is const.
    std::uint16_t prefix = c.prefixBefore;
    TranslateEditorKey(event, prefix);
    EXPECT_EQ(event.what, c.after) << c.what;
    // The expected kind picks the payload to read. A consumed key has none, so such rows compare 0
    // with 0 and rest on the checks of what and prefix.
    const std::uint16_t result = c.after == kCommand ? event.message.command
                                 : c.after == kKey   ? event.keyDown.keyCode
                                                     : 0;
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(prefix, c.prefixAfter) << c.what;
  }
}

TEST(EditorKeys, OtherEventsAreLeftAlone) {
  fw::Event event;
  event.what = fw::evCommand;
  event.message.command = cmSave;
  // The prefix starts at 1 because a call that wrongly cleared it would go unnoticed from 0. A
  // command event arriving between the two keys must leave the first one pending.
  std::uint16_t prefix = 1;
  TranslateEditorKey(event, prefix);
  EXPECT_EQ(event.what, fw::evCommand);
  EXPECT_EQ(event.message.command, cmSave);
  EXPECT_EQ(prefix, 1);
}

}  // namespace
}  // namespace ed
