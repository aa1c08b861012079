// The menu bar: keyboard (F10, arrows, Enter, hot letters, Esc, Alt+letter),
// mouse, disabled items, and the item keys.
#include <gtest/gtest.h>

#include <functional>

#include "tests/framework/fixture.h"

namespace fw::test {
namespace {

using Commands = std::vector<std::uint16_t>;

struct MenuTest : ::testing::Test {
  HeadlessTerminal term;
  TestApp app{term};
};

TEST_F(MenuTest, KeyboardNavigationChoosesAndEscChoosesNothing) {
  // F10, Right, Right (Настройка), Down opens it, Enter chooses Цвета.
  term.Key(kbF10);
  term.Key(kbRight);
  term.Key(kbRight);
  term.Key(kbDown);
  term.Then([&] {
    EXPECT_EQ(term.Find("Цвета").y, 2);
    term.Key(kbEnter);
  });
  // F10 then Esc: nothing; F10, Down, Esc, Esc: nothing.
  term.Then([&] {
    term.Key(kbF10);
    term.Key(kbEsc);
    term.Key(kbF10);
    term.Key(kbDown);
    term.Key(kbEsc);
    term.Key(kbEsc);
  });
  app.Run();
  EXPECT_EQ(app.commands, Commands{cmColorsIt});
  EXPECT_EQ(term.Find("Цвета").x, -1);  // the box is closed
}

TEST_F(MenuTest, HotLettersAndAltLetters) {
  term.AltKey("Ф");  // the Alt code of the key A, as the terminal sends it
  term.Type("о");    // hot letter in the box, either case
  term.Then([&] {
    term.Key(kbF10);
    term.Type("в");  // the title Выполнение
    term.Type("в");  // its item
  });
  term.Then([&] {
    term.AltKey("d");  // Alt on the key of В with the Latin layout on
    term.Type("в");
  });
  app.Run();
  EXPECT_EQ(app.commands, (Commands{cmOpenFile, cmRunIt, cmRunIt}));
}

TEST_F(MenuTest, DisabledItemIsGreyAndCannotBeChosen) {
  app.DisableCommand(cmNewFile);
  term.Key(kbF10);
  term.Key(kbDown);
  term.Then([&] {
    const Point p = term.Find("Создать");
    ASSERT_GE(p.x, 0);
    EXPECT_EQ(term.AttrAt(p.x + 1, p.y), 0x28);  // highlighted and disabled
    const Point open = term.Find("Открыть");
    EXPECT_EQ(term.AttrAt(open.x + 1, open.y), 0x30);
    term.Key(kbEnter);  // on the disabled item: nothing, the menu stays
    term.Type("с");
    term.Key(kbDown);
    term.Key(kbEnter);  // Открыть
  });
  app.Run();
  EXPECT_EQ(app.commands, Commands{cmOpenFile});
}

TEST_F(MenuTest, MouseOpensAndChooses) {
  app.Run();                                      // draw
  const int x = app.GetMenuBar()->TitleX(2) + 1;  // Настройка
  term.Click(x, 0);
  term.Then([&] {
    const Point item = term.Find("Цвета");
    ASSERT_GE(item.y, 0);
    term.Click(item.x, item.y);
  });
  // A click outside closes the menu without a command.
  term.Then([&] {
    term.Click(x, 0);
    term.Click(40, 12);
  });
  app.Run();
  EXPECT_EQ(app.commands, Commands{cmColorsIt});
  EXPECT_EQ(term.Find("Цвета").x, -1);
}

TEST_F(MenuTest, EscFromAMenuOpenedByAnAltKeyOrAClickReturnsToTheText) {
  app.Run();                                      // draw
  const int x = app.GetMenuBar()->TitleX(1) + 1;  // Выполнение
  const std::function<void()> openings[] = {[&] { term.AltKey("Ф"); }, [&] { term.Click(x, 0); }};
  for (const auto& open : openings) {
    open();
    term.Then([&] {
      EXPECT_NE(term.Find("Открыть").x + term.Find("Выполнение  F9").x, -2);
      term.Key(kbEsc);
    });
    term.Then([&] {
      EXPECT_EQ(app.TopView(), &app);
      term.Type("в");  // a letter for the text, not the menu
    });
    term.Then([&] { EXPECT_EQ(app.TopView(), &app); });
    app.Run();
  }
  EXPECT_EQ(app.commands, Commands{});
}

TEST_F(MenuTest, ItemKeysAndStatusLineKeysWorkInEveryMenuState) {
  const std::function<void(HeadlessTerminal&)> states[] = {
      [](HeadlessTerminal& t) { t.Key(kbF10); },
      [](HeadlessTerminal& t) { t.Key(kbF10), t.Key(kbDown); },
      [](HeadlessTerminal& t) { t.AltKey("Ф"); },
      [](HeadlessTerminal& t) { t.Click(2, 0); },
  };
  for (const auto& state : states) {
    HeadlessTerminal t;
    TestApp a{t};
    state(t);
    t.Key(kbF3);  // the item key of Открыть
    t.Then([&] {
      state(t);
      t.AltKey("x");  // Alt+X, through the status line
    });
    a.Run();
    EXPECT_FALSE(a.InputEnded()) << "Alt+X did not quit";
    EXPECT_EQ(a.commands, Commands{cmOpenFile});
  }
}

TEST_F(MenuTest, ItemKeyChoosesWithTheMenuClosed) {
  term.Key(kbF3);
  app.Run();
  EXPECT_EQ(app.commands, Commands{cmOpenFile});
}

}  // namespace
}  // namespace fw::test
