// The help in the whole program: Помощь → Содержание and Поиск, F1 on the word
// at the editor's cursor, and the status line of the help window.
#include <gtest/gtest.h>

#include <string>

#include "charset/utf8.h"
#include "framework/keys.h"
#include "tests/app/app_screen.h"

namespace app::test {
namespace {

const std::string kHelpKeys = " Esc-Закрыть  Enter-Перейти  Backspace-Назад  F1-О помощи ";

bool TitleShows(const AppScreen& s, std::string_view utf8) {
  return s.Row(1).find(std::string(" ").append(utf8).append(" ")) != std::string::npos;
}

TEST(AppHelp, ContentsOpensFromTheMenuFollowsLinksAndEscReturnsToTheText) {
  AppScreen s;
  s.term.Type("x");
  s.term.Then([&] { ChooseFromMenu(s.term, 3, 0); });  // Содержание
  s.term.Then([&] {
    EXPECT_TRUE(TitleShows(s, "Содержание")) << s.term.Dump();
    EXPECT_TRUE(s.Shows("Строение алгоритма"));
    EXPECT_EQ(s.Row(24).substr(0, kHelpKeys.size()), kHelpKeys);
    s.term.Key(fw::kbEnter);  // the first link
  });
  s.term.Then([&] {
    EXPECT_TRUE(TitleShows(s, "Строение алгоритма")) << s.term.Dump();
    s.term.Key(fw::kbEsc);  // the status line turns it into cmCancel
  });
  s.Run();
  EXPECT_EQ(s.app.TopView(), &s.app);
  EXPECT_EQ(s.Text(), "x");
  EXPECT_NE(s.Row(24).find("F9-Выполнение"), std::string::npos);
}

TEST(AppHelp, SearchListsTheTopicsWithTheWord) {
  AppScreen s;
  s.term.Then([&] { ChooseFromMenu(s.term, 3, 1); });  // Поиск
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("Поиск в помощи")) << s.term.Dump();
    s.term.Type("ОСТАТОК\r");
  });
  s.term.Then([&] {
    EXPECT_TRUE(TitleShows(s, "Поиск")) << s.term.Dump();
    EXPECT_TRUE(s.Shows("Слово \"ОСТАТОК\" есть в темах:"));
    EXPECT_TRUE(s.Shows("Целое частное и остаток: div и mod"));
    s.term.Key(fw::kbEnter);
  });
  s.term.Then([&] {
    // The first topic found, opened at the row that holds the word.
    EXPECT_TRUE(TitleShows(s, "Числа: диапазон ЦЕЛ и вывод вещественных")) << s.term.Dump();
    EXPECT_TRUE(s.Shows("Целое частное и остаток дают функции")) << s.term.Dump();
    EXPECT_FALSE(s.Shows("Запись чисел в программе:"));  // scrolled down to it
    s.term.Key(fw::kbEsc);
  });
  s.term.Then([&] {
    ChooseFromMenu(s.term, 3, 1);
    s.term.Key(fw::kbEsc);  // a cancelled search opens nothing
  });
  s.Run();
  EXPECT_EQ(s.app.TopView(), &s.app);
}

// F1 opens the topic of the keyword or function the cursor stands in or just
// after; any other word opens the contents.
TEST(AppHelp, F1OpensTheTopicOfTheWordAtTheCursor) {
  struct Case {
    std::string text;  // typed; the cursor ends after it
    int lefts;         // then moved left this far
    std::string title;
  };
  const std::vector<Case> cases{
      {"пока x > 0", 10, "Цикл ПОКА"},
      {"пока x > 0", 8, "Цикл ПОКА"},  // just after the word
      {"y := SQRT", 0, "Математические функции"},
      {"y := mod(a, b)", 7, "Целое частное и остаток: div и mod"},
      {"ВСЕ", 1, "Ветвление ЕСЛИ"},
      {"сумма := 0", 10, "Содержание"},
      {"   ", 1, "Содержание"},
  };
  for (const Case& c : cases) {
    AppScreen s;
    s.term.Type(c.text);
    for (int i = 0; i < c.lefts; ++i) s.term.Key(fw::kbLeft);
    s.term.Key(fw::kbF1);
    s.term.Then([&] {
      EXPECT_TRUE(TitleShows(s, c.title)) << c.text << "\n" << s.term.Dump();
      s.term.Key(fw::kbEsc);
    });
    s.Run();
    EXPECT_EQ(s.Text(), charset::Utf8ToCp866Lossy(c.text));
  }
}

}  // namespace
}  // namespace app::test
