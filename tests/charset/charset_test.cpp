/*
 * Checks the CP866 table and the converters against one another: codes 1 to 255 must each map to a
 * glyph of their own and back, and CP866 text must survive the trip through UTF-8. Other cases
 * cover malformed UTF-8, characters CP866 lacks, and literals converted at compile time. The tests
 * share nothing but constants, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <set>

#include "charset/cp866_table.h"
#include "charset/literal.h"
#include "charset/utf8.h"

namespace {

using charset::kCp866ToUnicode;

TEST(Cp866Table, EveryGlyphIsDistinctAndMapsBack) {
  std::set<char32_t> seen;
  for (int code = 1; code < 256; ++code) {
    EXPECT_TRUE(seen.insert(kCp866ToUnicode[code]).second) << "code " << code;
    EXPECT_EQ(charset::FindCp866(kCp866ToUnicode[code]), code) << "code " << code;
  }
  EXPECT_EQ(charset::FindCp866(U' '), 32);  // never the blank of code 0
  EXPECT_EQ(charset::FindCp866(U'€'), -1);
}

TEST(Cp866Table, LandmarkCodes) {
  const struct {
    int code;
    char32_t glyph;
  } cases[] = {
      {15, U'☼'},  {27, U'←'},  {9, U'○'},   {10, U'◙'},  {127, U'⌂'},
      {128, U'А'}, {159, U'Я'}, {160, U'а'}, {175, U'п'}, {176, U'░'},
      {179, U'│'}, {196, U'─'}, {205, U'═'}, {219, U'█'}, {224, U'р'},
      {239, U'я'}, {240, U'Ё'}, {241, U'ё'}, {252, U'№'}, {255, U'\u00A0'},
  };
  for (const auto& c : cases) EXPECT_EQ(kCp866ToUnicode[c.code], c.glyph) << c.code;
}

TEST(Utf8, DecodeRejectsMalformedSequences) {
  // In order: a continuation byte alone, '/' spelled overlong in two bytes and in three, the
  // surrogate D800, 110000 (one past the last code point), two sequences cut short, and a byte
  // UTF-8 never uses.
  const std::string_view bad[] = {
      "\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
      "\xD0", "\xE2\x94", "\xFF"};
  for (const auto text : bad) EXPECT_FALSE(charset::IsValidUtf8(text)) << text;
  EXPECT_TRUE(charset::IsValidUtf8("АЛГ ☼ 😀"));
}

TEST(Utf8, RoundTripOfAllCp866Bytes) {
  std::string all;
  for (int code = 1; code < 256; ++code) all += static_cast<char>(code);
  const std::string utf8 = charset::Cp866ToUtf8(all);
  EXPECT_TRUE(charset::IsValidUtf8(utf8));
  // The lossy converter drops what it cannot map, so a missing glyph would show as a shorter
  // string.
  EXPECT_EQ(charset::Utf8ToCp866Lossy(utf8), all);
}

TEST(Utf8, Cp866TextAppendsTheGlyphOfEveryByteAfterWhatIsThere) {
  std::string all;  // every byte, the three-byte glyphs first and side by side
  for (int code = 255; code >= 0; --code) all += static_cast<char>(code);
  std::string expected = "x:";
  for (const char c : all)
    charset::AppendUtf8(expected, kCp866ToUnicode[static_cast<unsigned char>(c)]);
  std::string whole = "x:";
  charset::AppendCp866AsUtf8(whole, all);
  EXPECT_EQ(whole, expected);
  std::string bytewise = "x:";
  for (const char c : all) charset::AppendCp866AsUtf8(bytewise, std::string_view(&c, 1));
  EXPECT_EQ(bytewise, expected);
  charset::AppendCp866AsUtf8(whole, "");
  EXPECT_EQ(whole, expected);
}

TEST(Utf8, ExactConversionNamesTheFirstUnmappableCharacter) {
  std::string out;
  std::size_t offset = 0;
  char32_t bad = 0;
  EXPECT_TRUE(charset::Utf8ToCp866Exact("ВЫВОД x", out, offset, bad));
  EXPECT_EQ(out, "\x82\x9B\x82\x8E\x84 x");
  EXPECT_FALSE(charset::Utf8ToCp866Exact("ab€c", out, offset, bad));
  EXPECT_EQ(offset, 2u);
  EXPECT_EQ(bad, U'€');
  // Both the unmappable € and the invalid byte FF vanish without a substitute.
  EXPECT_EQ(charset::Utf8ToCp866Lossy("a€b\xFF"), "ab");
}

TEST(Cp866Literal, ConvertsAtCompileTime) {
  constexpr std::string_view kText = "Ёж ё"_cp;
  // Four CP866 bytes; the same text takes seven in UTF-8.
  static_assert(kText.size() == 4);
  EXPECT_EQ(kText, "\xF0\xA6 \xF1");
  EXPECT_EQ("   Исполнение"_cp.size(), 13u);
}

}  // namespace
