// The settings file: what it says and reads back, damaged and missing files,
// where it is, and writing it in place of the old one or not at all.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <random>
#include <string>

#include "editor/settings_file.h"
#include "framework/application.h"
#include "framework/status_line.h"
#include "framework/terminal/headless_terminal.h"
#include "tests/editor/temp_dir.h"

namespace ed::test {
namespace {

// Checks the settings text in both directions and the file around it. FormatSettings output goes
// back through ParseSettings, malformed text goes to the parser alone, and SettingsPath is worked
// out from environment variables. The later tests use real files in a TempDir, first through
// ReadSettings and WriteSettings, then through UseSettingsFile and SaveSettings with an
// application whose status line carries the notice.
TEST(SettingsFile, RoundTripInReadableText) {
  EditorSettings settings;
  settings.highlighting = false;
  settings.autoIndent = false;
  // Each byte holds the background in its high four bits and the foreground in the low four: 0x70
  // is written as black on lightgray, and 0x61, the last group, as blue on brown.
  settings.groups = {0x70, 0x0F, 0x12, 0x3C, 0x4A, 0x61};
  const std::string text = FormatSettings(settings);
  EXPECT_NE(text.find("highlighting = off\n"), std::string::npos);
  EXPECT_NE(text.find("reserved-words = black on lightgray\n"), std::string::npos);
  EXPECT_NE(text.find("numbers = blue on brown\n"), std::string::npos);
  const ParsedSettings parsed = ParseSettings(text);
  EXPECT_FALSE(parsed.damaged);
  EXPECT_EQ(parsed.settings.groups, settings.groups);
  EXPECT_FALSE(parsed.settings.highlighting);
  EXPECT_FALSE(parsed.settings.autoIndent);
  EXPECT_EQ(FormatSettings(ParsedSettings{}.settings), FormatSettings(EditorSettings{}));
}

// Damage is counted per line: a bad line sets the flag and leaves its key at the default, while a
// good line beside it still takes effect.
TEST(SettingsFile, WhatCannotBeReadKeepsItsDefault) {
  constexpr std::uint8_t kDefault = kDefaultGroupColors[static_cast<int>(SyntaxGroup::String)];
  struct Case {
    std::string text;
    bool damaged;
    // Yellow on black gives 0x0E: foreground 14 in the low half, background 0 in the high half.
    std::uint8_t strings;  // the colour of strings read
  } cases[] = {
      {"", false, kDefault},
      {"# only a comment\n\n   \n", false, kDefault},
      {"  strings =  yellow on black \r\n", false, 0x0E},
      {"strings = yellow on white\n", true, kDefault},  // no bright backgrounds
      {"strings = yellow\n", true, kDefault},
      {"colour = red on blue\n", true, kDefault},  // an unknown key
      {"highlighting = maybe\n", true, kDefault},
      {"strings = yellow on black\n\x01\xFF\x80=\n", true, 0x0E},
      {"strings = yellow on black" + std::string(300, ' ') + "\n", true, kDefault},  // too long
  };
  for (const Case& c : cases) {
    const ParsedSettings parsed = ParseSettings(c.text);
    EXPECT_EQ(parsed.damaged, c.damaged) << c.text;
    EXPECT_EQ(parsed.settings.groups[static_cast<int>(SyntaxGroup::String)], c.strings) << c.text;
    EXPECT_TRUE(parsed.settings.highlighting);
  }
  // The fixed seed makes the same bytes on every run, so a crash can be repeated. Lengths run from
  // 0 to 1999.
  std::mt19937 random(17);
  for (int round = 0; round < 200; ++round) {
    std::string bytes(random() % 2000, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    ParseSettings(bytes);  // never fails, whatever it reads
  }
}

TEST(SettingsFile, WhereItIs) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // Copied before the first setenv, which may invalidate what getenv returned. Afterwards the two
  // pointers serve only to tell whether a variable was set.
  const std::string savedConfig = config ? config : "", savedHome = home ? home : "";
  ::setenv("XDG_CONFIG_HOME", "/x/conf", 1);
  EXPECT_EQ(SettingsPath(), "/x/conf/kvarelon/settings");
  ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not a place: the default
  ::setenv("HOME", "/home/p", 1);
  EXPECT_EQ(SettingsPath(), "/home/p/.config/kvarelon/settings");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("HOME");
  EXPECT_EQ(SettingsPath(), "");
  // The checks above are EXPECTs, so this is reached even when one fails and later tests get their
  // environment back.
  if (config) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  if (home) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(SettingsFile, WrittenWholeInPlaceOfTheOldOneOrNotAtAll) {
  TempDir dir;
  const std::string path = dir.File("conf/kvarelon/settings");
  EditorSettings read;
  // The directories above the file do not exist either, and that still counts as missing, not
  // damaged.
  EXPECT_EQ(ReadSettings(path, read), SettingsRead::Missing);
  EditorSettings settings;
  settings.groups[0] = 0x4F;
  ASSERT_TRUE(WriteSettings(path, settings));  // the directories are made
  ASSERT_TRUE(WriteSettings(path, settings));  // and the file replaced
  EXPECT_EQ(ReadSettings(path, read), SettingsRead::Ok);
  EXPECT_EQ(read.groups[0], 0x4F);
  EXPECT_EQ(std::filesystem::directory_iterator(dir.File("conf/kvarelon"))->path().filename(),
            "settings");  // no temporary file is left

  dir.Write("plain", "a file where a directory should be");
  EXPECT_FALSE(WriteSettings(dir.File("plain/kvarelon/settings"), settings));
  EXPECT_EQ(ReadSettings(dir.File("conf"), read), SettingsRead::Damaged);  // a directory
  // One line of 102400 bytes: it is damaged although a short line starting with # is a valid
  // comment.
  dir.Write("big", std::string(100 * 1024, '#'));
  EXPECT_EQ(ReadSettings(dir.File("big"), read), SettingsRead::Damaged);
}

TEST(SettingsFile, ADamagedOrUnwritableFileGivesOneNotice) {
  TempDir dir;
  dir.Write("settings", "numbers = red on blue\nwhat is this\nthis neither\n");
  fw::HeadlessTerminal term{80, 25};
  fw::Application app{term};
  // The notice is read through app.GetStatusLine(), so the status line has to be in place before
  // the settings file is used.
  app.InsertStatusLine(
      std::make_unique<fw::StatusLine>(app.StatusLineBounds(), std::vector<fw::StatusDef>{{}}));
  EditorState state;
  UseSettingsFile(state, dir.File("settings"));
  // Red on blue is 0x14, taken from the good first line in spite of the two bad ones.
  EXPECT_EQ(state.settings.groups[static_cast<int>(SyntaxGroup::Number)], 0x14);
  EXPECT_FALSE(app.GetStatusLine()->Notice().empty());

  // Clears the first notice, so that the one checked below must come from the calls that follow.
  app.GetStatusLine()->ShowNotice({});
  UseSettingsFile(state, dir.File("settings/inside"));  // a file where the directory should be
  SaveSettings(state);
  EXPECT_FALSE(app.GetStatusLine()->Notice().empty());
}

}  // namespace
}  // namespace ed::test
