// Sorted string lists and list viewers: order and uniqueness, keyboard and
// mouse navigation, the focus and selection broadcasts, columns, scroll bar.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "charset/literal.h"
#include "framework/application.h"
#include "framework/button.h"
#include "framework/dialog.h"
#include "framework/list_box.h"
#include "framework/scroll_bar.h"
#include "framework/terminal/headless_terminal.h"

namespace fw {
namespace {

TEST(StringList, SortedByCharacterCodeWithoutDuplicates) {
  StringList list;
  for (std::string_view s : {std::string_view("b"), std::string_view("a"), std::string_view("B"),
                             "р"_cp, "Я"_cp, "а"_cp, std::string_view("a"), std::string_view()})
    list.Insert(s);
  const std::vector<std::string> expected = {
      "", "B", "a", "b", std::string("Я"_cp), std::string("а"_cp), std::string("р"_cp)};
  EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), expected);
  EXPECT_FALSE(list.Insert("b"));
  EXPECT_EQ(list.IndexOf("Я"_cp), 4);
  EXPECT_EQ(list.IndexOf("c"), -1);
}

// A dialog holding one list box (5 rows at screen 2,2), an OK default button,
// and a record of the list broadcasts; it takes the chosen item when asked.
class ListDialog : public Dialog {
 public:
  ListDialog(int numCols, bool withScrollBar, StringList items) : Dialog({0, 0, 40, 12}, "List") {
    ScrollBar* bar =
        withScrollBar ? Insert(std::make_unique<ScrollBar>(Rect{22, 2, 23, 7})) : nullptr;
    Insert(std::make_unique<Button>(Rect{26, 8, 36, 10}, "OK", cmOK, bfDefault));
    list = Insert(std::make_unique<ListBox>(Rect{2, 2, 22, 7}, numCols, bar));
    list->NewList(std::move(items));
    scrollBar = bar;
  }
  void HandleEvent(Event& event) override {
    Dialog::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmListItemSelected) {
      chosen.push_back(list->Focused());
      if (takeChoice) ClearEvent(event);
    }
  }
  ListBox* list;
  ScrollBar* scrollBar;
  std::vector<int> chosen;
  bool takeChoice = true;
};

StringList Fruit() {
  return {"apple", "apricot", "banana", "blueberry", "cherry", "date",
          "fig",   "grape",   "kiwi",   "lemon",     "lime",   "mango"};
}

TEST(ListViewer, KeysMoveTheFocusAndScroll) {
  HeadlessTerminal term;
  Application app(term);
  ListDialog d(1, true, Fruit());
  struct Case {
    std::uint16_t key;
    int focused;
    int top;
  };
  const std::vector<Case> cases = {
      {kbDown, 1, 0},  {kbDown, 2, 0}, {kbUp, 1, 0}, {kbPgDn, 6, 2}, {kbPgDn, 11, 7},
      {kbDown, 11, 7}, {kbHome, 0, 0}, {kbUp, 0, 0}, {kbEnd, 11, 7}, {kbPgUp, 6, 6},
      {'b', 2, 2},     {'B', 3, 2},    {'b', 2, 2},  {'m', 11, 7},   {'x', 11, 7},
  };
  for (std::size_t i = 0; i <= cases.size(); ++i) {
    term.Then([&, i] {
      if (i > 0) {
        SCOPED_TRACE(i - 1);
        EXPECT_EQ(d.list->Focused(), cases[i - 1].focused);
        EXPECT_EQ(d.list->TopItem(), cases[i - 1].top);
        EXPECT_EQ(d.scrollBar->Value(), cases[i - 1].focused);
      }
      if (i < cases.size()) term.Key(cases[i].key);
    });
  }
  app.ExecView(d);
  EXPECT_TRUE(d.chosen.empty());
}

TEST(ListViewer, ShowsTheFocusedItemAndFollowsItsScrollBar) {
  HeadlessTerminal term;
  Application app(term);
  ListDialog d(1, true, Fruit());
  term.Key(kbDown);
  term.Then([&] {
    EXPECT_EQ(term.Text(2, 2, 8), " apple  ");
    EXPECT_EQ(term.Text(2, 3, 8), " apricot");
    EXPECT_EQ(term.AttrAt(2, 2), 0x30);   // normal
    EXPECT_EQ(term.AttrAt(21, 3), 0x1F);  // focused item of the focused list
    term.Click(22, 6);                    // the scroll bar's down arrow
  });
  term.Then([&] {
    EXPECT_EQ(d.list->Focused(), 2);
    term.Key(kbTab);  // the focus leaves the list
  });
  term.Then([&] { EXPECT_EQ(term.AttrAt(2, 4), 0x3E); });
  app.ExecView(d);
}

Event Wheel(int x, int y, int direction) {
  Event event;
  event.what = evMouseWheel;
  event.mouse.where = {x, y};
  event.mouse.wheel = static_cast<std::int8_t>(direction);
  return event;
}

TEST(ListViewer, TheWheelMovesThreeItemsOrAColumnAndTheScrollBarThreeSteps) {
  HeadlessTerminal term;
  Application app(term);
  ListDialog one(1, true, Fruit());
  term.Feed(Wheel(5, 3, 1));
  term.Feed(Wheel(5, 3, 1));
  term.Feed(Wheel(5, 3, -1));
  term.Feed(Wheel(22, 4, 1));  // over the scroll bar
  term.Then([&] {
    EXPECT_EQ(one.list->Focused(), 6);
    term.Key(kbEsc);
  });
  app.ExecView(one);

  ListDialog columns(2, false, Fruit());
  term.Feed(Wheel(5, 3, 1));
  term.Then([&] {
    EXPECT_EQ(columns.list->Focused(), 5);  // one column of 5 rows on
    term.Key(kbEsc);
  });
  app.ExecView(columns);
}

TEST(ListViewer, ClickFocusesAndDoubleClickOrEnterChooses) {
  HeadlessTerminal term;
  Application app(term);
  ListDialog d(1, false, Fruit());
  term.Click(5, 4);  // third row: banana
  term.Then([&] {
    EXPECT_EQ(d.list->Focused(), 2);
    EXPECT_TRUE(d.chosen.empty());
    term.Click(5, 5);
    term.Click(5, 5);  // double click on blueberry
  });
  term.Then([&] {
    EXPECT_EQ(d.chosen, std::vector<int>{3});
    term.Key(kbDown);
    term.Key(kbEnter);
  });
  term.Then([&] {
    EXPECT_EQ(d.chosen, (std::vector<int>{3, 4}));
    EXPECT_EQ(d.list->Focused(), 4);
    d.takeChoice = false;
    term.Key(kbEnter);  // nobody takes the choice: the default button does
  });
  EXPECT_EQ(app.ExecView(d), cmOK);
  EXPECT_EQ(d.chosen, (std::vector<int>{3, 4, 4}));
}

TEST(ListViewer, ColumnsFillTopToBottom) {
  HeadlessTerminal term;
  Application app(term);
  ListDialog d(2, false, Fruit());  // two columns of 10 cells, five rows
  term.Key(kbRight);
  term.Then([&] {
    EXPECT_EQ(d.list->Focused(), 5);
    EXPECT_EQ(term.Text(12, 2, 6), " date ");
    EXPECT_EQ(term.CharAt(11, 2), 0xB3);  // the divider
    term.Key(kbRight);                    // past the second column: scrolls by one column
  });
  term.Then([&] {
    EXPECT_EQ(d.list->Focused(), 10);
    EXPECT_EQ(d.list->TopItem(), 5);
    term.Click(13, 3);  // second column, second row
  });
  term.Then([&] { EXPECT_EQ(d.list->Focused(), 11); });
  app.ExecView(d);
}

TEST(ListViewer, EmptyListIgnoresKeysAndChoices) {
  HeadlessTerminal term;
  Application app(term);
  ListDialog d(1, true, {});
  term.Key(kbDown);
  term.Key(kbEnd);
  term.Key('a');
  term.Click(5, 3);
  term.Click(5, 3);
  term.Key(kbEnter);  // no item to choose: the default button
  EXPECT_EQ(app.ExecView(d), cmOK);
  EXPECT_EQ(d.list->Focused(), 0);
  EXPECT_TRUE(d.chosen.empty());
}

}  // namespace
}  // namespace fw
