// The help window on a headless screen: the topic shown, moving between links
// with the arrows, following them with Enter or a click, Backspace, F1, Esc,
// scrolling a long topic with the keys and the wheel, the page of search
// results, and the program's own help opened on every topic.
#include "help/help_window.h"

#include <gtest/gtest.h>

#include <string>

#include "charset/utf8.h"
#include "framework/application.h"
#include "framework/keys.h"
#include "framework/terminal/headless_terminal.h"
#include "help/help_search.h"
#include "help/help_view.h"
#include "help/program_help.h"

namespace help {
namespace {

std::string Cp(std::string_view utf8) { return charset::Utf8ToCp866Lossy(utf8); }

std::string LongTopic() {
  std::string text = "@topic while Цикл ПОКА\n";
  for (int i = 1; i <= 40; ++i) text += "строка " + std::to_string(i) + "\n";
  return text + "{К содержанию|contents}\n";
}

const HelpDocument& Fixture() {
  static const HelpDocument doc(
      Cp("@topic contents Содержание\n"
         "Темы помощи:\n"
         "  {Цикл|while}  {Вывод|output}\n"
         "  {Ветвление|if}\n" +
         LongTopic() +
         "@topic output Вывод\nКоманда ВЫВОД\n{Назад|contents}\n"
         "@topic if Ветвление\nКоманда ЕСЛИ\n"
         "@topic help О помощи\nКлавиши помощи\n"));
  return doc;
}

// The window fills columns 2-77 and rows 1-23 of 80 x 25; its text begins one
// column inside the frame's left edge plus the margin.
constexpr int kTextX = 4;
constexpr int kTextY = 2;

class HelpWindowTest : public ::testing::Test {
 protected:
  // Runs the help window on `page` until the steps and input run out.
  void RunOn(int topic) {
    HelpWindow window(HelpWindowBounds({80, 25}), Fixture());
    shown = &window;
    window.view->Open(topic);
    result = app.ExecView(window);
    shown = nullptr;
  }
  std::string Row(int y) const { return term.Text(kTextX, kTextY + y, 72); }
  bool TitleShows(std::string_view utf8) const {
    return term.RowText(1).find(std::string(" ").append(utf8).append(" ")) != std::string::npos;
  }
  // The attribute of the link whose text begins at (x, y) of the text area.
  std::uint8_t AttrAt(int x, int y) const { return term.AttrAt(kTextX + x, kTextY + y); }

  fw::HeadlessTerminal term;
  fw::Application app{term};
  HelpWindow* shown = nullptr;
  std::uint16_t result = 0;
};

TEST_F(HelpWindowTest, ArrowsMoveBetweenLinksEnterFollowsBackspaceReturnsEscCloses) {
  term.Then([&] {
    EXPECT_TRUE(TitleShows("Содержание")) << term.Dump();
    EXPECT_EQ(Row(0).find("Темы помощи:"), 0u) << term.Dump();
    EXPECT_EQ(shown->view->SelectedLink(), 0);  // the first link in sight
    EXPECT_NE(AttrAt(2, 1), AttrAt(8, 1));      // Цикл is marked, Вывод is not
    EXPECT_EQ(AttrAt(8, 1), AttrAt(2, 2));
    term.Key(fw::kbRight);
  });
  term.Then([&] {
    EXPECT_EQ(shown->view->SelectedLink(), 1);  // Вывод
    EXPECT_NE(AttrAt(8, 1), AttrAt(2, 1));
    term.Key(fw::kbDown);
  });
  term.Then([&] {
    EXPECT_EQ(shown->view->SelectedLink(), 2);  // Ветвление, on the row below
    term.Key(fw::kbUp);
  });
  term.Then([&] {
    EXPECT_EQ(shown->view->SelectedLink(), 1);  // the last link of the row above
    term.Key(fw::kbEnter);
  });
  term.Then([&] {
    EXPECT_TRUE(TitleShows("Вывод")) << term.Dump();
    EXPECT_NE(Row(0).find("Команда ВЫВОД"), std::string::npos);
    EXPECT_EQ(Row(2).find_first_not_of(' '), std::string::npos);  // the old rows are gone
    term.Key(fw::kbBack);
  });
  term.Then([&] {
    EXPECT_TRUE(TitleShows("Содержание"));
    EXPECT_EQ(shown->view->SelectedLink(), 1);  // where it was
    term.Key(fw::kbEsc);
  });
  RunOn(0);
  EXPECT_EQ(result, fw::cmCancel);
  EXPECT_EQ(app.TopView(), &app);
}

TEST_F(HelpWindowTest, ALongTopicScrollsWhereNoLinkIsInSight) {
  term.Then([&] {
    EXPECT_NE(Row(0).find("строка 1 "), std::string::npos);
    EXPECT_EQ(shown->view->SelectedLink(), -1);
    term.Key(fw::kbDown);
  });
  term.Then([&] {
    EXPECT_EQ(shown->view->TopRow(), 1);
    EXPECT_NE(Row(0).find("строка 2 "), std::string::npos);
    term.Key(fw::kbEnd);
  });
  term.Then([&] {
    EXPECT_EQ(shown->view->TopRow(), 41 - 21);  // 41 rows in a view of 21
    EXPECT_EQ(shown->view->SelectedLink(), 0);  // the link came into sight
    EXPECT_NE(Row(20).find("К содержанию"), std::string::npos);
    term.Key(fw::kbPgUp);
  });
  term.Then([&] {
    EXPECT_EQ(shown->view->TopRow(), 0);
    EXPECT_EQ(shown->view->SelectedLink(), -1);
    term.Key(fw::kbTab);  // the next link, scrolled into sight
  });
  term.Then([&] {
    EXPECT_EQ(shown->view->SelectedLink(), 0);
    EXPECT_NE(Row(20).find("К содержанию"), std::string::npos) << term.Dump();
    term.Key(fw::kbEnter);
  });
  term.Then([&] {
    EXPECT_TRUE(TitleShows("Содержание"));
    term.Key(fw::kbBack);  // to where it was, then its start
    term.Key(fw::kbHome);
    fw::Event wheel;
    wheel.what = fw::evMouseWheel;
    wheel.mouse.where = {kTextX + 5, kTextY + 5};
    wheel.mouse.wheel = 1;
    term.Feed(wheel);
    term.Feed(wheel);
  });
  term.Then([&] {
    EXPECT_EQ(shown->view->TopRow(), 6);  // three rows a notch
    EXPECT_NE(Row(0).find("строка 7 "), std::string::npos);
    term.Key(fw::kbEsc);
  });
  RunOn(1);
}

TEST_F(HelpWindowTest, AClickFollowsALinkAndF1OpensTheTopicOnTheHelp) {
  term.Then([&] { term.Click(kTextX + 2, kTextY + 2); });  // Ветвление
  term.Then([&] {
    EXPECT_TRUE(TitleShows("Ветвление")) << term.Dump();
    term.Click(kTextX + 2, kTextY + 5);  // no link there: nothing happens
  });
  term.Then([&] {
    EXPECT_TRUE(TitleShows("Ветвление"));
    term.Key(fw::kbF1);
  });
  term.Then([&] {
    EXPECT_TRUE(TitleShows("О помощи"));
    EXPECT_NE(Row(0).find("Клавиши помощи"), std::string::npos);
    term.Key(fw::kbBack);
    term.Key(fw::kbBack);
  });
  term.Then([&] {
    EXPECT_TRUE(TitleShows("Содержание"));
    term.Key(fw::kbBack);  // nothing before the first topic
    term.Key(fw::kbEsc);
  });
  RunOn(0);
  EXPECT_EQ(result, fw::cmCancel);
}

// The program's own help opens on each of its topics with the topic's title in
// the frame and its first row on the screen.
TEST(ProgramHelpWindow, OpensOnEveryTopic) {
  fw::HeadlessTerminal term;
  fw::Application app{term};
  std::size_t shown = 0;
  for (const HelpTopic& topic : ProgramHelp().Topics()) {
    term.Then([&] {
      ++shown;
      const std::string title = charset::Cp866ToUtf8(topic.title);
      EXPECT_NE(term.RowText(1).find(" " + title + " "), std::string::npos) << term.Dump();
      const std::string first = charset::Cp866ToUtf8(topic.rows.empty() ? "" : topic.rows[0]);
      EXPECT_EQ(term.Text(kTextX, kTextY, 72).find(first), 0u) << topic.id;
      term.Key(fw::kbEsc);
    });
    ShowHelpTopic(topic.id);
    EXPECT_EQ(app.TopView(), &app) << topic.id;
  }
  EXPECT_EQ(shown, ProgramHelp().Topics().size());
}

TEST(HelpSearchPage, ListsTheTopicsFoundAsLinksOrSaysThatNoneWas) {
  const HelpDocument& doc = Fixture();
  const HelpTopic found = SearchResultsPage(doc, Cp("команда"));
  EXPECT_EQ(found.title, Cp("Поиск"));
  ASSERT_EQ(found.links.size(), 3u);  // Вывод, Ветвление, and the contents
  EXPECT_EQ(found.links[0].target, "output");
  EXPECT_EQ(found.links[1].target, "if");
  EXPECT_EQ(found.links[2].target, "contents");
  EXPECT_EQ(found.links[0].targetRow, 0);  // the row that holds the word
  EXPECT_EQ(found.rows[0], Cp("Слово \"команда\" есть в темах:"));
  EXPECT_EQ(found.rows[found.links[1].row].substr(found.links[1].column, found.links[1].length),
            Cp("Ветвление"));

  const HelpTopic none = SearchResultsPage(doc, Cp("массив"));
  EXPECT_EQ(none.rows[0], Cp("Слово \"массив\" в помощи не найдено."));
  ASSERT_EQ(none.links.size(), 1u);
  EXPECT_EQ(none.links[0].target, "contents");
}

}  // namespace
}  // namespace help
