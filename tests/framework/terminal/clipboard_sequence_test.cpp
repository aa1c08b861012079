// The OSC 52 sequence: base64 of the UTF-8 text with LF line ends.
#include <gtest/gtest.h>

#include <string>

#include "charset/literal.h"
#include "framework/terminal/clipboard_sequence.h"

namespace fw {
namespace {

TEST(ClipboardSequence, Base64OfUtf8WithLfLineEnds) {
  struct Case {
    std::string_view cp866, base64;
  } cases[] = {
      {"", ""},
      {"a", "YQ=="},
      {"ab", "YWI="},
      {"abc", "YWJj"},
      {"x\r\ny\tz", "eAp5CXo="},  // "x\ny\tz"
      {"Да"_cp, "0JTQsA=="},      // UTF-8 D0 94 D0 B0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClipboardSequence(c.cp866), "\x1b]52;c;" + std::string(c.base64) + "\a") << c.base64;
  }
}

TEST(ClipboardSequence, AFullTextMakesOneSequence) {
  const std::string text(16384, '\x8F');  // П, two bytes in UTF-8
  const std::string sequence = ClipboardSequence(text);
  EXPECT_EQ(sequence.size(), 7 + (2 * 16384 + 2) / 3 * 4 + 1);
  EXPECT_EQ(sequence.find('\a'), sequence.size() - 1);
}

}  // namespace
}  // namespace fw
