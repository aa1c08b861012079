// Program file bytes and the text the program holds: which files are UTF-8 or
// have LF line ends, and that writing them back gives the same bytes.
#include "charset/program_text.h"

#include <gtest/gtest.h>

#include <string>

#include "charset/literal.h"

namespace charset {
namespace {

TEST(ProgramText, EachFileComesBackAsItWasWritten) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;  // CP866, CR LF
    TextFormat format;
  } cases[] = {
      {"CP866 with CR LF", std::string("АЛГ\r\nКОН"_cp), std::string("АЛГ\r\nКОН"_cp), {}},
      {"ASCII with LF", "begin\nend\n", "begin\r\nend\r\n", {false, false, true}},
      {"UTF-8 with LF", "АЛГ\nКОН", std::string("АЛГ\r\nКОН"_cp), {true, false, true}},
      {"UTF-8 with CR LF", "нач\r\nкон", std::string("нач\r\nкон"_cp), {true, false, false}},
      {"UTF-8 with a mark", "\xEF\xBB\xBFАЛГ\n", std::string("АЛГ\r\n"_cp), {true, true, true}},
      // Not valid UTF-8 (0x80 cannot start a character): CP866, as it always was.
      {"invalid UTF-8 is CP866", "\x80\xE0\n", "\x80\xE0\r\n", {false, false, true}},
      {"a lone CR keeps CR LF", "a\rb\nc", "a\rb\nc", {}},
      {"no line end at all", "x", "x", {}},
  };
  for (const Case& c : cases) {
    const ProgramText decoded = DecodeProgramText(c.bytes);
    EXPECT_EQ(decoded.text, c.text) << c.name;
    EXPECT_EQ(decoded.format, c.format) << c.name;
    EXPECT_FALSE(decoded.firstLost) << c.name;
    EXPECT_EQ(EncodeProgramText(decoded.text, decoded.format), c.bytes) << c.name;
  }
}

TEST(ProgramText, ACharacterCp866CannotHoldIsLeftOutAndNamed) {
  const ProgramText decoded = DecodeProgramText("АЛГ\nвывод \"€\"\nКОН € ✓\n");
  ASSERT_TRUE(decoded.firstLost);
  EXPECT_EQ(decoded.firstLost->line, 2);
  EXPECT_EQ(decoded.firstLost->character, U'€');
  EXPECT_EQ(decoded.text, std::string("АЛГ\r\nвывод \"\"\r\nКОН  \r\n"_cp));
  // What is written back is the text without it.
  EXPECT_EQ(EncodeProgramText(decoded.text, decoded.format), "АЛГ\nвывод \"\"\nКОН  \n");
}

}  // namespace
}  // namespace charset
