#include "framework/terminal/input_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/literal.h"
#include "framework/commands.h"

namespace fw {
namespace {

std::vector<Event> TakeAll(InputParser& parser) {
  std::vector<Event> events;
  Event event;
  while (parser.Take(event)) events.push_back(event);
  return events;
}

std::vector<Event> Decode(std::string_view bytes) {
  InputParser parser;
  parser.Feed(bytes, 1000);
  return TakeAll(parser);
}

struct KeyCase {
  const char* bytes;
  std::uint16_t keyCode;
  std::uint8_t shiftState;
};

constexpr std::uint8_t kCtrlShiftBoth = kbCtrlShift | kbShift;

const KeyCase kKeyCases[] = {
    // Typed characters carry the scan code of their key; Cyrillic has none.
    {"a", 0x1E61, 0},
    {"Z", 0x2C5A, 0},
    {" ", kbSpace, 0},
    {"7", 0x0837, 0},
    {"\xD0\xB6", 0x00A6, 0},  // ж
    {"\xD0\x81", 0x00F0, 0},  // Ё
    // Control codes.
    {"\r", kbEnter, 0},
    {"\t", kbTab, 0},
    {"\x7F", kbBack, 0},
    {"\x08", kbBack, 0},
    {"\x01", 0x1E01, kbCtrlShift},
    {"\x11", 0x1011, kbCtrlShift},
    {"\x13", 0x1F13, kbCtrlShift},
    {"\x03", 0x2E03, kbCtrlShift},
    {"\x1A", 0x2C1A, kbCtrlShift},
    {"\x1C", 0x2B1C, kbCtrlShift},
    // Alt: letters (Ч and Ф of the Russian layout as X and A, the keys they are on)
    // and digits become the Alt codes; anything else, Ж on ';' too, gains the flag.
    {"\x1Bx", kbAltX, kbAltShift},
    {"\x1BX", kbAltX, kbAltShift},
    {"\x1B"
     "1",
     kbAlt1, kbAltShift},
    {"\x1B\xD1\x87", kbAltX, kbAltShift},
    {"\x1B\xD0\xA4", 0x1E00, kbAltShift},
    {"\x1B"
     "9",
     0x8000, kbAltShift},
    {"\x1B"
     "0",
     0x8100, kbAltShift},
    {"\x1B\xD0\xB6", 0x00A6, kbAltShift},
    {"\x1B\r", kbEnter, kbAltShift},
    // Function keys as xterm, rxvt and the Linux console send them.
    {"\x1BOP", kbF1, 0},
    {"\x1B[11~", kbF1, 0},
    {"\x1B[[A", kbF1, 0},
    {"\x1B[[E", kbF5, 0},
    {"\x1BOS", kbF4, 0},
    {"\x1B[15~", kbF5, 0},
    {"\x1B[20~", kbF9, 0},
    {"\x1B[21~", kbF10, 0},
    {"\x1B[1;2P", 0x5400, kbShift},
    {"\x1B[20;5~", 0x6600, kbCtrlShift},
    {"\x1B[15;3~", 0x6C00, kbAltShift},
    {"\x1BO5P", 0x5E00, kbCtrlShift},
    // Cursor keys, normal and application mode, with modifiers.
    {"\x1B[A", kbUp, 0},
    {"\x1BOB", kbDown, 0},
    {"\x1B[C", kbRight, 0},
    {"\x1BOD", kbLeft, 0},
    {"\x1B[1;2C", kbRight, kbShift},
    {"\x1B[1;2A", kbUp, kbShift},
    {"\x1B[1;5D", kbCtrlLeft, kbCtrlShift},
    {"\x1B[1;5C", kbCtrlRight, kbCtrlShift},
    {"\x1B[1;6D", kbCtrlLeft, kCtrlShiftBoth},
    {"\x1B[a", kbUp, kbShift},
    {"\x1BOd", kbCtrlLeft, kbCtrlShift},
    {"\x1B[H", kbHome, 0},
    {"\x1BOF", kbEnd, 0},
    {"\x1B[1~", kbHome, 0},
    {"\x1B[4~", kbEnd, 0},
    {"\x1B[7~", kbHome, 0},
    {"\x1B[1;2H", kbHome, kbShift},
    {"\x1B[1;5H", kbCtrlHome, kbCtrlShift},
    {"\x1B[1;5F", kbCtrlEnd, kbCtrlShift},
    {"\x1B[5~", kbPgUp, 0},
    {"\x1B[6~", kbPgDn, 0},
    {"\x1B[5;2~", kbPgUp, kbShift},
    {"\x1B[5;5~", kbCtrlPgUp, kbCtrlShift},
    {"\x1B[6;5~", kbCtrlPgDn, kbCtrlShift},
    // Editing keys: Shift and Ctrl forms have codes of their own.
    {"\x1B[2~", kbIns, 0},
    {"\x1B[3~", kbDel, 0},
    {"\x1B[2;2~", kbShiftIns, kbShift},
    {"\x1B[2;5~", kbCtrlIns, kbCtrlShift},
    {"\x1B[3;2~", kbShiftDel, kbShift},
    {"\x1B[3;5~", kbCtrlDel, kbCtrlShift},
    {"\x1B[Z", kbShiftTab, kbShift},
    {"\x1BOM", kbEnter, 0},
    {"\x1BOp", 0x0B30, 0},
};

TEST(InputParserTest, DecodesEachKeySequence) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const std::vector<Event> events = Decode(c.bytes);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].what, evKeyDown);
    EXPECT_EQ(events[0].keyDown.keyCode, c.keyCode);
    EXPECT_EQ(events[0].keyDown.shiftState, c.shiftState);
  }
}

TEST(InputParserTest, DecodesSeveralKeysFromOneRead) {
  const std::vector<Event> events = Decode("a\x1B[A\x1B[20~\xD1\x8F\x1Bxb");
  std::vector<std::uint16_t> codes;
  for (const Event& event : events) codes.push_back(event.keyDown.keyCode);
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{0x1E61, kbUp, kbF9, 0x00EF, kbAltX, 0x3062}));
}

TEST(InputParserTest, IgnoresBytesThatAreNoKey) {
  // NUL, the picture of a control code (it would act as Ctrl+A), malformed UTF-8,
  // an unknown sequence and the sideways wheel.
  EXPECT_TRUE(Decode(std::string("\0", 1)).empty());
  EXPECT_TRUE(Decode("\xE2\x98\xBA").empty());  // ☺
  EXPECT_TRUE(Decode("\xFF\x80\xC0").empty());
  EXPECT_TRUE(Decode("\x1B[99~\x1B[1;5X").empty());
  EXPECT_TRUE(Decode("\x1B[<66;5;5M\x1B[<67;5;5M").empty());
  const std::vector<Event> events = Decode(
      "\xFF"
      "a"
      "b");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].keyDown.CharCode(), 'a');
  EXPECT_EQ(events[1].keyDown.CharCode(), 'b');
}

bool IsDroppedNotice(const Event& event) {
  return event.what == evBroadcast && event.message.command == cmCharacterDropped;
}

TEST(InputParserTest, TypographicCharactersInPlainFormsAndOthersDroppedAndSaid) {
  // « — … » typed, then € (no CP866 form, no plain one) between two letters.
  const std::vector<Event> events = Decode(
      "\xC2\xAB\xE2\x80\x94\xE2\x80\xA6\xC2\xBB"
      "a\xE2\x82\xAC"
      "b");
  std::string typed;
  for (const Event& event : events) {
    typed += IsDroppedNotice(event) ? '!' : static_cast<char>(event.keyDown.CharCode());
  }
  EXPECT_EQ(typed, "\"-...\"a!b");

  const std::vector<Event> pasted =
      Decode("\x1B[200~\xE2\x80\x9Cx\xE2\x80\x9D \xE2\x80\x93 \xE2\x82\xAC\x1B[201~");
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(pasted[0].paste, "\"x\" - ");
  EXPECT_TRUE(IsDroppedNotice(pasted[1]));
}

TEST(InputParserTest, CharactersWithEveryModifierReportedAndCtrlInTheRussianLayout) {
  struct Case {
    const char* bytes;
    std::uint16_t charCode;  // 0: check the whole key code
    std::uint16_t keyCode;
  } cases[] = {
      {"\x1B[1092;5u", kbCtrlA, 0},     // Ctrl+ф: the A key
      {"\x1B[27;5;1090~", kbCtrlN, 0},  // Ctrl+т: the N key
      {"\x1B[97;5u", kbCtrlA, 0},       // Ctrl+a
      {"\x1B[1092;1u", 0xE4, 0},        // ф without modifiers: typed
      {"\x1B[1095;3u", 0, kbAltX},      // Alt+ч: Alt+X
  };
  for (const Case& c : cases) {
    const std::vector<Event> events = Decode(c.bytes);
    ASSERT_EQ(events.size(), 1u) << c.bytes + 1;
    if (c.charCode != 0) {
      EXPECT_EQ(events[0].keyDown.CharCode(), c.charCode) << c.bytes + 1;
    } else {
      EXPECT_EQ(events[0].keyDown.keyCode, c.keyCode) << c.bytes + 1;
    }
  }
  EXPECT_TRUE(Decode("\x1B[8364;5u").empty());  // € has no CP866 form
}

TEST(InputParserTest, TheWheelUpAndDownInBothEncodings) {
  const std::vector<Event> events = Decode("\x1B[<64;5;7M\x1B[<65;1;1M\x1B[M`!!\x1B[Ma**");
  ASSERT_EQ(events.size(), 4u);
  const int wheel[] = {-1, 1, -1, 1};
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].what, evMouseWheel) << i;
    EXPECT_EQ(events[i].mouse.wheel, wheel[i]) << i;
  }
  EXPECT_EQ(events[0].mouse.where, (Point{4, 6}));
  EXPECT_EQ(events[3].mouse.where, (Point{9, 9}));
}

TEST(InputParserTest, LoneEscapeBecomesEscOnlyAfter40Ms) {
  InputParser parser;
  parser.Feed("\x1B", 100);
  EXPECT_FALSE(parser.HasEvent());
  EXPECT_EQ(parser.MsUntilDeadline(100), 40);
  parser.Advance(139);
  EXPECT_FALSE(parser.HasEvent());
  parser.Advance(140);
  const std::vector<Event> events = TakeAll(parser);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyDown.keyCode, kbEsc);
  EXPECT_EQ(parser.MsUntilDeadline(200), -1);
}

TEST(InputParserTest, EscapeFollowedInTimeJoinsTheNextBytes) {
  InputParser parser;
  parser.Feed("\x1B", 0);
  parser.Feed("x", 10);
  std::vector<Event> events = TakeAll(parser);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyDown.keyCode, kbAltX);
  // A sequence that trickles in byte by byte, each within the delay of the last.
  parser.Feed("\x1B", 100);
  parser.Feed("[", 130);
  parser.Feed("1;5", 160);
  parser.Advance(190);
  parser.Feed("C", 195);
  events = TakeAll(parser);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyDown.keyCode, kbCtrlRight);
}

TEST(InputParserTest, SettlesIncompleteInputAfterTheDelay) {
  InputParser parser;
  // Esc pressed twice: the first at once, the second after the delay.
  parser.Feed("\x1B\x1B", 0);
  EXPECT_EQ(TakeAll(parser).size(), 1u);
  parser.Advance(40);
  std::vector<Event> events = TakeAll(parser);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyDown.keyCode, kbEsc);
  // Alt+[ looks like the start of a sequence until the delay is over.
  parser.Feed("\x1B[", 100);
  parser.Advance(140);
  events = TakeAll(parser);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyDown.CharCode(), '[');
  EXPECT_EQ(events[0].keyDown.shiftState, kbAltShift);
  // A sequence broken off and a UTF-8 character cut short come to nothing, and the
  // input after them is read normally.
  parser.Feed("\x1B[1;5", 200);
  parser.Advance(240);
  parser.Feed("\xD0", 300);
  parser.Advance(340);
  EXPECT_TRUE(TakeAll(parser).empty());
  parser.Feed("\xD0", 400);
  parser.Feed("\xB6", 401);
  events = TakeAll(parser);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyDown.keyCode, 0x00A6);
}

Event MouseEvent(InputParser& parser, std::string_view bytes, std::uint64_t nowMs) {
  parser.Feed(bytes, nowMs);
  std::vector<Event> events = TakeAll(parser);
  EXPECT_EQ(events.size(), 1u) << testing::PrintToString(std::string(bytes));
  return events.empty() ? Event{} : events[0];
}

TEST(InputParserTest, DecodesSgrMouseReports) {
  InputParser parser;
  Event event = MouseEvent(parser, "\x1B[<0;11;6M", 0);
  EXPECT_EQ(event.what, evMouseDown);
  EXPECT_EQ(event.mouse.where, (Point{10, 5}));
  EXPECT_EQ(event.mouse.buttons, mbLeftButton);
  EXPECT_FALSE(event.mouse.doubleClick);
  event = MouseEvent(parser, "\x1B[<32;12;6M", 10);
  EXPECT_EQ(event.what, evMouseMove);
  EXPECT_EQ(event.mouse.where, (Point{11, 5}));
  EXPECT_EQ(event.mouse.buttons, mbLeftButton);
  parser.Feed("\x1B[<32;12;6M", 20);  // the same cell again
  EXPECT_FALSE(parser.HasEvent());
  event = MouseEvent(parser, "\x1B[<0;12;6m", 30);
  EXPECT_EQ(event.what, evMouseUp);
  EXPECT_EQ(event.mouse.buttons, 0);
  // Right button with Shift and Ctrl.
  event = MouseEvent(parser, "\x1B[<22;1;1M", 40);
  EXPECT_EQ(event.mouse.buttons, mbRightButton);
  EXPECT_EQ(event.mouse.where, (Point{0, 0}));
  EXPECT_EQ(event.mouse.shiftState, kbShift | kbCtrlShift);
}

TEST(InputParserTest, DecodesX10MouseReports) {
  InputParser parser;
  std::string press = "\x1B[M";
  press += {static_cast<char>(32 + 0), static_cast<char>(33 + 10), static_cast<char>(33 + 5)};
  Event event = MouseEvent(parser, press, 0);
  EXPECT_EQ(event.what, evMouseDown);
  EXPECT_EQ(event.mouse.where, (Point{10, 5}));
  EXPECT_EQ(event.mouse.buttons, mbLeftButton);
  event = MouseEvent(parser, "\x1B[M#+&", 10);  // 3: release
  EXPECT_EQ(event.what, evMouseUp);
  EXPECT_EQ(event.mouse.buttons, 0);
}

TEST(InputParserTest, RecognisesDoubleClicks) {
  InputParser parser;
  const auto click = [&](std::string_view cell, std::uint64_t nowMs) {
    const Event down = MouseEvent(parser, std::string("\x1B[<0;") + std::string(cell) + "M", nowMs);
    MouseEvent(parser, std::string("\x1B[<0;") + std::string(cell) + "m", nowMs + 5);
    return down.mouse.doubleClick;
  };
  // Two presses at most 400 ms apart make a double click.
  EXPECT_FALSE(click("5;5", 0));
  EXPECT_TRUE(click("5;5", 400));
  EXPECT_FALSE(click("5;5", 450));  // a third is a new click
  EXPECT_FALSE(click("6;5", 500));  // another cell
  EXPECT_FALSE(click("6;5", 901));  // too late
  // Another button does not make a double click either.
  EXPECT_FALSE(MouseEvent(parser, "\x1B[<2;6;5M", 950).mouse.doubleClick);
}

TEST(InputParserTest, RepeatsWhileAButtonIsHeldStill) {
  InputParser parser;
  EXPECT_EQ(parser.MsUntilDeadline(0), -1);
  // The first repeat 400 ms after the press, then one every 50 ms.
  MouseEvent(parser, "\x1B[<0;3;4M", 0);
  EXPECT_EQ(parser.MsUntilDeadline(0), 400);
  parser.Advance(399);
  EXPECT_FALSE(parser.HasEvent());
  parser.Advance(400);
  std::vector<Event> events = TakeAll(parser);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].what, evMouseAuto);
  EXPECT_EQ(events[0].mouse.where, (Point{2, 3}));
  EXPECT_EQ(events[0].mouse.buttons, mbLeftButton);
  parser.Advance(449);
  EXPECT_FALSE(parser.HasEvent());
  parser.Advance(450);
  EXPECT_EQ(TakeAll(parser).size(), 1u);
  MouseEvent(parser, "\x1B[<0;3;4m", 1000);
  EXPECT_EQ(parser.MsUntilDeadline(1000), -1);
  parser.Advance(5000);
  EXPECT_FALSE(parser.HasEvent());
}

TEST(InputParserTest, BracketedPasteBecomesOneEventWithCrLfLines) {
  // LF, CR LF and CR all end a line; a tab stays; a character without a CP866 form,
  // a control code and a control picture go.
  const std::vector<Event> events = Decode(
      "\x1B[200~abc\n\xD0\xB4\xD0\xB5\r\n\xD1\x84\xE2\x82\xAC\x01\xE2\x98\xBA\tx\r\x1B[201~z");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].what, evPaste);
  EXPECT_EQ(events[0].paste, std::string("abc\r\nде\r\nф\tx\r\n"_cp));
  EXPECT_TRUE(IsDroppedNotice(events[1]));  // for the character without a CP866 form
  EXPECT_EQ(events[2].keyDown.CharCode(), 'z');
}

std::vector<std::uint16_t> KeyCodes(const std::vector<Event>& events) {
  std::vector<std::uint16_t> codes;
  for (const Event& event : events)
    codes.push_back(event.what == evKeyDown ? event.keyDown.keyCode : 0);
  return codes;
}

TEST(InputParserTest, PasteMayArriveInPieces) {
  InputParser parser;
  parser.Feed("\x1B[200~ab", 0);
  parser.Feed("c\x1B", 10);  // maybe the end marker
  parser.Feed("[20", 20);
  parser.Advance(150);
  EXPECT_FALSE(parser.HasEvent());
  parser.Feed("1~", 150);
  const std::vector<Event> events = TakeAll(parser);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].paste, "abc");
}

TEST(InputParserTest, APasteWithoutItsEndEndsAtAKeySequenceOrAfterAFifthOfASecond) {
  // A key sequence or a mouse report is no pasted text: the paste ends there, the
  // key and the report are read as such, and the late end marker types nothing.
  struct Case {
    const char* after;
    std::uint16_t keyCode;  // 0: a mouse event
  };
  const Case cases[] = {{"\x1B[A", kbUp}, {"\x1BOQ", kbF2}, {"\x1Bx", kbAltX}, {"\x1B[<0;5;5M", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.after));
    InputParser parser;
    parser.Feed("\x1B[200~text", 0);
    parser.Feed(c.after, 500);
    parser.Feed("q\x1B[201~", 510);
    const std::vector<Event> events = TakeAll(parser);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].paste, "text");
    EXPECT_EQ(events[1].what, c.keyCode ? evKeyDown : evMouseDown);
    if (c.keyCode) { EXPECT_EQ(events[1].keyDown.keyCode, c.keyCode); }
    EXPECT_EQ(events[2].keyDown.CharCode(), 'q');
  }
  // Plain typing after a paste whose end never came: 200 ms of quiet end it.
  InputParser parser;
  parser.Feed("\x1B[200~xyz", 2000);
  EXPECT_EQ(parser.MsUntilDeadline(2000), 200);
  parser.Advance(2199);
  EXPECT_FALSE(parser.HasEvent());
  parser.Advance(2200);
  std::vector<Event> events = TakeAll(parser);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].paste, "xyz");
  parser.Feed("q", 2300);
  EXPECT_EQ(KeyCodes(TakeAll(parser)), (std::vector<std::uint16_t>{0x1071}));
}

TEST(InputParserTest, TerminalStringRepliesAreReadToTheirEndAndDropped) {
  // OSC ended by BEL or by ESC \, DCS, APC: nothing of them is typed.
  EXPECT_EQ(KeyCodes(Decode("\x1B]11;rgb:0000/0000/0000\x07"
                            "a")),
            (std::vector<std::uint16_t>{0x1E61}));
  EXPECT_EQ(KeyCodes(Decode("\x1B]52;c;aGVsbG8=\x1B\\"
                            "a")),
            (std::vector<std::uint16_t>{0x1E61}));
  EXPECT_EQ(KeyCodes(Decode("\x1BP1$r0m\x1B\\\x1B_Gi=1;OK\x1B\\"
                            "a")),
            (std::vector<std::uint16_t>{0x1E61}));
  // In pieces, the terminator split too.
  InputParser parser;
  parser.Feed("\x1B]11;rgb:ff", 0);
  parser.Feed("ff/0000\x1B", 5);
  parser.Advance(100);
  EXPECT_FALSE(parser.HasEvent());
  parser.Feed("\\\x1B[B", 110);
  EXPECT_EQ(KeyCodes(TakeAll(parser)), (std::vector<std::uint16_t>{kbDown}));
  // A reply that lost its end: a key sequence ends it, and so do 200 ms of quiet.
  parser.Feed("\x1B]11;rgb", 200);
  parser.Feed("\x1B[A", 210);
  EXPECT_EQ(KeyCodes(TakeAll(parser)), (std::vector<std::uint16_t>{kbUp}));
  parser.Feed("\x1BP>|term", 300);
  parser.Advance(499);
  parser.Feed("lost", 499);  // still part of the reply
  parser.Advance(699);
  parser.Feed("z", 700);
  EXPECT_EQ(KeyCodes(TakeAll(parser)), (std::vector<std::uint16_t>{0x2C7A}));
  // A control sequence reply too long to keep, in two reads: its rest types nothing.
  parser.Feed("\x1B[?64;1;2;6;9;15;16;17;18;21;22;28;29", 800);
  parser.Feed(
      ";30;31c"
      "a",
      801);
  EXPECT_EQ(KeyCodes(TakeAll(parser)), (std::vector<std::uint16_t>{0x1E61}));
  // ESC ] alone, nothing following within 40 ms, is Alt+].
  parser.Feed("\x1B]", 1000);
  parser.Advance(1040);
  const std::vector<Event> events = TakeAll(parser);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyDown.CharCode(), ']');
  EXPECT_EQ(events[0].keyDown.shiftState, kbAltShift);
}

}  // namespace
}  // namespace fw
