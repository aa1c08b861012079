// The help markup: topics, F1 words, links, notes, what is reported as a
// problem, and searching.
#include "help/help_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charset/literal.h"
#include "charset/utf8.h"

namespace help {
namespace {

// HelpDocument works on CP866 text, where a Cyrillic letter is one byte, so the columns and
// lengths expected below can be counted in characters; in UTF-8 each such letter would take two
// bytes.
std::string Cp(std::string_view utf8) { return charset::Utf8ToCp866Lossy(utf8); }

TEST(HelpMarkup, TopicsWordsRowsAndLinks) {
  // The first lines end in CRLF and the rest in LF, so both endings have to give the same rows,
  // with no stray carriage return left in them.
  const HelpDocument doc(
      Cp(";; a note for the editor of the file\r\n"
         "@topic contents Содержание\r\n"
         "Темы: {Цикл|while} и {Вывод|output}.\r\n"
         "\r\n"
         "@topic while Цикл ПОКА\n"
         "@words ПОКА нц  Кц\n"
         "  ПОКА условие\n"
         ";; not shown\n"
         "{назад|contents}\n"
         "\n"
         "   \n"));
  // There is no topic named output here although a link targets it: the parser does not report a
  // target that is missing, so that has to be checked separately.
  EXPECT_TRUE(doc.Problems().empty());
  ASSERT_EQ(doc.Topics().size(), 2u);

  const HelpTopic& contents = doc.Topics()[0];
  EXPECT_EQ(contents.id, "contents");
  EXPECT_EQ(contents.title, Cp("Содержание"));
  EXPECT_EQ(contents.rows, std::vector<std::string>{Cp("Темы: Цикл и Вывод.")});
  ASSERT_EQ(contents.links.size(), 2u);
  EXPECT_EQ(contents.links[0].row, 0);
  // Columns refer to the row as shown, without markup. "Темы: " takes 6 characters, "Цикл" ends at
  // 10, and " и " puts the second link at 13.
  EXPECT_EQ(contents.links[0].column, 6);
  EXPECT_EQ(contents.links[0].length, 4);
  EXPECT_EQ(contents.links[0].target, "while");
  EXPECT_EQ(contents.links[1].column, 13);
  EXPECT_EQ(contents.links[1].target, "output");

  const HelpTopic& loop = doc.Topics()[1];
  // Words are stored in upper case, and the double space between two of them makes no empty entry.
  EXPECT_EQ(loop.words, (std::vector<std::string>{Cp("ПОКА"), Cp("НЦ"), Cp("КЦ")}));
  EXPECT_EQ(loop.rows,
            (std::vector<std::string>{Cp("  ПОКА условие"), Cp("назад")}));  // blank tail dropped
  ASSERT_EQ(loop.links.size(), 1u);
  // The note line leaves no row behind, so the link directly follows the first row.
  EXPECT_EQ(loop.links[0].row, 1);

  EXPECT_EQ(doc.Find("while"), 1);
  EXPECT_EQ(doc.Find("for"), -1);
  // FindWord gives the index of the topic and ignores letter case, Cyrillic included; -1 means
  // that no topic lists the word.
  EXPECT_EQ(doc.FindWord(Cp("пока")), 1);
  EXPECT_EQ(doc.FindWord(Cp("Нц")), 1);
  EXPECT_EQ(doc.FindWord(Cp("ДЛЯ")), -1);
  EXPECT_EQ(doc.FindWord(""), -1);
}

TEST(HelpMarkup, WhatItCannotReadIsReportedWithTheLine) {
  struct Case {
    std::string line;
    std::string problem;
  };
  const std::vector<Case> cases{
      {"@topic", "line 2: @topic without a valid ID"},
      {"@topic цикл Цикл", "line 2: @topic without a valid ID"},
      {"@topic a", "line 2: @topic without a title"},
      {"@topic contents Again", "line 2: a second topic with the same ID"},
      {"see {this", "line 2: a link needs {text|ID}"},
      {"see {this} and more", "line 2: a link needs {text|ID}"},
      {"see {this|} now", "line 2: a link without a valid ID"},
      {"a } alone", "line 2: '}' outside a link"},
  };
  for (const Case& c : cases) {
    const HelpDocument doc(Cp("@topic contents Содержание\n" + c.line + "\n"));
    EXPECT_EQ(doc.Problems(), std::vector<std::string>{c.problem}) << c.line;
  }
  // Parsing goes on after a problem, so both lines are reported, in order.
  EXPECT_EQ(HelpDocument("text\n@words X\n").Problems(),
            (std::vector<std::string>{"line 1: text before the first @topic",
                                      "line 2: @words before the first @topic"}));
}

TEST(HelpMarkup, DoubledBracesShowABraceAndAnUnclosedLinkStaysVisible) {
  const HelpDocument doc("@topic a A\n{{x}} and {y|a}\nsee {this\n");
  ASSERT_EQ(doc.Topics().size(), 1u);
  EXPECT_EQ(doc.Topics()[0].rows, (std::vector<std::string>{"{x} and y", "see this"}));
  ASSERT_EQ(doc.Topics()[0].links.size(), 1u);
  // "{x}" is 3 characters and " and " 5 more, giving 8; in the source the link's brace stands at
  // 10, because each doubled brace counts twice there.
  EXPECT_EQ(doc.Topics()[0].links[0].column, 8);
}

TEST(HelpSearch, FindsTheWordInTitlesAndRowsInAnyLetterCase) {
  const HelpDocument doc(
      Cp("@topic contents Содержание\n{Цикл|while}\n"
         "@topic while Цикл ПОКА\nТело цикла\nпока УСЛОВИЕ верно\n"
         "@topic output Вывод\nВЫВОД пишет строку\n"));
  const auto hits = doc.Search(Cp("условие"));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].topic, 1);
  EXPECT_EQ(hits[0].row, 1);

  const auto inTitle = doc.Search(Cp("  вывод "));
  ASSERT_EQ(inTitle.size(), 1u);
  EXPECT_EQ(inTitle[0].topic, 2);
  EXPECT_EQ(inTitle[0].row, 0);

  // Three places match, the contents row and both the title and a row of while, yet there are two
  // hits: a topic gives at most one.
  EXPECT_EQ(doc.Search(Cp("цикл")).size(), 2u);  // a link's text counts too
  EXPECT_TRUE(doc.Search(Cp("массив")).empty());
  // Blanks around the word are trimmed, as with "  вывод " above, so a query of blanks is empty
  // and matches nothing instead of everything.
  EXPECT_TRUE(doc.Search("  ").empty());
}

}  // namespace
}  // namespace help
