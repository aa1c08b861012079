// File names at the program's edge: exact and shown CP866 forms, wildcards,
// extensions.
#include <gtest/gtest.h>

#include "charset/literal.h"
#include "framework/file_names.h"

namespace fw {
namespace {

// Checks conversion of names between the system's UTF-8 and CP866, then wildcard matching and
// extension lookup. The exact conversion yields a value only if the whole name fits CP866; the
// shown form puts a question mark for what does not.
TEST(FileNames, OnlyExactFormsConvertToText) {
  EXPECT_EQ(NameToText("Привет.alg"), std::string("Привет.alg"_cp));
  EXPECT_EQ(TextToName("Привет.alg"_cp), "Привет.alg");
  EXPECT_EQ(NameToText("☺"), std::string("\x01"));  // the glyph of code 1 comes back as itself
  struct Case {
    const char* native;
    const char* shown;
  };
  // Marks count characters, not bytes: 日本 is six bytes and gives two. An invalid byte gives one,
  // and so does raw code 1, which keeps it distinct from its glyph.
  for (const Case& c : {Case{"€uro.alg", "?uro.alg"}, Case{"a\xff.alg", "a?.alg"},
                        Case{"a\x01", "a?"}, Case{"\x7f", "?"}, Case{"日本", "??"}}) {
    SCOPED_TRACE(c.native);
    EXPECT_FALSE(NameToText(c.native));
    EXPECT_EQ(NameToShownText(c.native), c.shown);
  }
}

TEST(FileNames, WildcardsMatchLettersInEitherCase) {
  struct Case {
    std::string_view name;
    std::string_view wildcard;
    bool matches;
  };
  // A name without a dot still matches a pattern ending in ".*", while "?" needs exactly one
  // character.
  const Case cases[] = {
      {"prog.alg", "*.ALG", true},
      {"PROG.ALG", "*.alg", true},
      {"prog.alg.bak", "*.ALG", false},
      {"a.b.alg", "*.ALG", true},
      {"привет.alg"_cp, "П*.ALG"_cp, true},
      {"ёж.alg"_cp, "Ё*"_cp, true},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      {"noext", "*.*", true},
      {"a.b", "*.*", true},
      {"prog", "prog.*", true},
      {"", "*", true},
      {"x", "", false},
      {"aXbXc", "*b*c", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + std::string(c.wildcard));
    EXPECT_EQ(MatchesWildcard(c.name, c.wildcard), c.matches);
  }
}

TEST(FileNames, ExtensionsOfNamesAndWildcards) {
  EXPECT_TRUE(HasExtension("prog.alg"));
  EXPECT_TRUE(HasExtension("prog."));
  EXPECT_FALSE(HasExtension("prog"));
  // A leading dot alone starts no extension.
  EXPECT_FALSE(HasExtension(".profile"));
  EXPECT_EQ(WildcardExtension("*.ALG"), ".ALG");
  // An extension holding a wildcard character counts as none.
  EXPECT_EQ(WildcardExtension("*.*"), "");
  EXPECT_EQ(WildcardExtension("*.A?G"), "");
  EXPECT_EQ(WildcardExtension("*"), "");
}

}  // namespace
}  // namespace fw
