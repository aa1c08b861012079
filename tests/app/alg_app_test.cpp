// The application: the first screen, the menus and the status line, the
// commands of the menus and keys, and quitting with and without changes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/app_commands.h"
#include "charset/literal.h"
#include "framework/dialog.h"
#include "framework/menu_bar.h"
#include "framework/status_line.h"
#include "framework/terminal/ncurses_colors.h"
#include "tests/app/app_screen.h"
#include "tests/editor/temp_dir.h"

namespace app::test {
namespace {

const std::string kKeysLine =
    " Alt+X-Выход  F2-Сохранить  F3-Открыть  F7-Пошаговое выполнение  F9-Выполнение  ";

TEST(AppStart, UntitledWindowFillsTheDesktopBetweenMenuAndStatusLine) {
  AppScreen s;
  s.Run();
  EXPECT_EQ(s.term.Text(0, 0, 38), "  Файл  Выполнение  Настройка  Помощь ");
  EXPECT_NE(s.Row(1).find(" : Без имени "), std::string::npos) << s.term.Dump();
  EXPECT_NE(s.Row(23).find(" 1:1 "), std::string::npos) << s.term.Dump();
  EXPECT_EQ(s.Row(24), kKeysLine);
  ASSERT_NE(s.app.CurrentWindow(), nullptr);
  EXPECT_EQ(s.app.CurrentWindow()->GetBounds(), (fw::Rect{0, 0, 80, 23}));
  EXPECT_TRUE(s.app.CurrentWindow()->editor->autoIndentMode);
  EXPECT_TRUE(s.app.CurrentWindow()->editor->GetState(fw::sfFocused));
}

TEST(AppStart, LargerTerminalGivesTheWindowTheWholeDesktop) {
  AppScreen s(120, 40);
  s.term.Then([&] { s.term.ResizeTo(100, 30); });
  s.term.Then([] {});
  s.Run();
  EXPECT_EQ(s.app.CurrentWindow()->GetBounds(), (fw::Rect{0, 0, 100, 28}));
  EXPECT_EQ(s.Row(29).substr(0, kKeysLine.size()), kKeysLine);
  EXPECT_NE(s.Row(28).find(" 1:1 "), std::string::npos) << s.term.Dump();
}

// Each menu opened with F10 and the arrow keys shows its items, key texts and
// separators.
TEST(AppMenus, EachMenuShowsItsItems) {
  struct Menu {
    int rights;  // Right presses after F10
    std::vector<std::string> rows;
    bool keys;  // the help context of the first item shows the keys in the status line
  };
  const std::vector<Menu> menus{
      {0,
       {"│ Создать          │", "│ Открыть       F3 │", "│ Сохранить     F2 │",
        "│ Сохранить как... │", "├──────────────────┤", "│ Выход      Alt-X │"},
       false},
      {1,
       {"│ Выполнение                   F9 │", "│ Пошаговое выполнение         F7 │",
        "│ Проверка без выполнения  Alt-F9 │"},
       true},
      {2, {"│ Цвета │"}, true},
      {3,
       {"│ Содержание     │", "│ Поиск          │", "├────────────────┤", "│ О программе... │"},
       true},
  };
  for (const Menu& menu : menus) {
    AppScreen s;
    s.term.Key(fw::kbF10);
    for (int i = 0; i < menu.rights; ++i) s.term.Key(fw::kbRight);
    s.term.Key(fw::kbDown);
    s.term.Then([&] {
      for (std::size_t i = 0; i < menu.rows.size(); ++i) {
        const fw::Point at = s.term.Find(menu.rows[i]);
        EXPECT_EQ(at.y, static_cast<int>(i) + 2) << menu.rows[i] << "\n" << s.term.Dump();
      }
      EXPECT_EQ(s.Row(24) == kKeysLine, menu.keys) << s.Row(24);
    });
    s.Run();
  }
}

// A view executed modally whose help context chooses the status line.
TEST(AppStatusLine, DefinitionFollowsTheHelpContextOfTheTopView) {
  struct Case {
    std::uint16_t helpCtx;
    bool keys;
  };
  for (const Case c : {Case{0, true}, Case{10, true}, Case{11, false}, Case{100, false}}) {
    AppScreen s;
    fw::Dialog dialog({20, 5, 60, 15}, "test");
    dialog.helpCtx = c.helpCtx;
    s.term.Then([&] { s.app.ExecView(dialog); });
    s.term.Then([&] {
      EXPECT_EQ(s.Row(24) == kKeysLine, c.keys) << c.helpCtx << ": " << s.Row(24);
      s.term.Key(fw::kbEsc);
    });
    s.term.Then([&] { EXPECT_EQ(s.Row(24), kKeysLine); });
    s.Run();
  }
}

TEST(AppCommands, EscAndAStaleNextStepChangeNothing) {
  AppScreen s;
  s.term.Type("x");
  s.term.Then([&] {
    s.term.Key(fw::kbF10);
    s.term.Key(fw::kbDown);
    s.term.Key(fw::kbEsc);
    s.term.Key(fw::kbEsc);
  });
  s.term.Then([&] {
    fw::Event stale;
    stale.what = fw::evCommand;
    stale.message.command = cmNextStep;  // what a closed run dialog may leave behind
    s.app.PutEvent(stale);
  });
  ed::SourceWindow* window = nullptr;
  s.term.Then([&] { window = s.app.CurrentWindow(); });
  s.Run();
  EXPECT_EQ(s.app.CurrentWindow(), window);
  EXPECT_EQ(s.Text(), "x");
  EXPECT_EQ(s.app.TopView(), &s.app);
  EXPECT_EQ(s.Row(24), kKeysLine);
  EXPECT_EQ(s.term.Text(0, 2, 3), "║x ") << s.term.Dump();
}

TEST(AppCommands, AboutBoxShowsNameVersionAndClosesWithEnter) {
  AppScreen s;
  ChooseFromMenu(s.term, 3, 2);  // О программе...
  s.term.Then([&] {
    EXPECT_EQ(s.term.Find("О программе..."), (fw::Point{33, 7}))
        << s.term.Dump();  // the desktop starts on row 1
    EXPECT_EQ(s.term.Find("Кварелон"), (fw::Point{36, 9}));
    EXPECT_EQ(s.term.Find("Версия 1.0.4 Beta"), (fw::Point{32, 11}));
    EXPECT_EQ(s.term.Find("OK").y, 15);
    s.term.Key(fw::kbEnter);
  });
  s.term.Then([&] { EXPECT_FALSE(s.Shows("Версия")); });
  s.Run();
}

TEST(AppRun, F9RightAfterStartRunsTheEmptyTextAndF9InsideTheDialogDoesNothing) {
  AppScreen s;
  s.term.Key(fw::kbF9);
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("Выполнение ═")) << s.term.Dump();
    EXPECT_EQ(s.app.ModalDepth(), 1);
    s.term.Key(fw::kbF9);  // the modal dialog receives cmRun and ignores it
  });
  s.term.Then([&] {
    EXPECT_EQ(s.app.ModalDepth(), 1);
    s.term.Key(fw::kbEnter);  // Старт
  });
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("   Исполнение алгоритма завершено")) << s.term.Dump();
    s.term.Key(fw::kbEnter);
  });
  s.term.Then([&] { s.term.Key(fw::kbEsc); });
  s.term.Then([&] {
    EXPECT_EQ(s.app.ModalDepth(), 0);
    EXPECT_FALSE(s.Shows("Выполнение ═"));
  });
  s.Run();
}

TEST(AppRun, F7OpensTheStepDialogWithItsOwnStatusLineAndStartGivesDalee) {
  AppScreen s;
  s.term.Type("АЛГ а()\nНАЧ\nКОН");
  s.term.Then([&] { s.term.Key(fw::kbF7); });
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("Пошаговое выполнение ═")) << s.term.Dump();
    // The dialog's button row covers the status line; it holds the step dialog's keys.
    const fw::StatusDef* shown = s.app.GetStatusLine()->Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->minCtx, 100);
    s.term.Key(fw::kbEnter);  // Старт: the first line
  });
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("Далее")) << s.term.Dump();
    s.term.Key(fw::kbEsc);
  });
  s.term.Then([&] { EXPECT_EQ(s.Row(24), kKeysLine); });
  s.Run();
}

// After F9 ends with an error the editor shows the failing line: the cursor at
// its start, the line in the error colour, the line and the message in the
// status line until the next key.
TEST(AppRun, AnErrorShowsTheFailingLineInTheText) {
  AppScreen s;
  s.term.Type("АЛГ а()\nНАЧ\nЦЕЛ a\na := 1\nb := 2\nКОН");
  s.term.Then([&] {
    s.term.Key(fw::kbCtrlHome);
    s.term.Key(fw::kbF9);
    s.term.Key(fw::kbEnter);  // Старт
  });
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("Неизвестный идентификатор b")) << s.term.Dump();
    EXPECT_TRUE(s.Shows("Строка 5 ")) << s.term.Dump();
    s.term.Key(fw::kbEnter);
  });
  s.term.Then([&] { s.term.Key(fw::kbEsc); });
  s.term.Then([&] {
    EXPECT_EQ(s.app.CurrentWindow()->editor->cursorLocation, (fw::Point{0, 4}));
    EXPECT_EQ(s.Row(24).rfind(" Строка 5: Неизвестный идентификатор b", 0), 0u) << s.Row(24);
    EXPECT_EQ(s.term.Shown().At(1, 6).attr, fw::kErrorAttr);
    s.term.Key(fw::kbRight);
  });
  s.term.Then([&] {
    EXPECT_EQ(s.Row(24), kKeysLine);
    EXPECT_NE(s.term.Shown().At(1, 6).attr, fw::kErrorAttr);
  });
  s.Run();
}

// Alt+F9 checks the text without running it: the first problem becomes the
// failing line, as after a failed run, and the status line counts the problems.
TEST(AppCheck, AltF9ShowsTheFirstProblemAndTheirNumber) {
  AppScreen s;
  s.term.Type("АЛГ а()\nНАЧ\nЦЕЛ a\na := 1 +\nb := 2\nКЦ\nКОН");
  s.term.Then([&] {
    s.term.Key(fw::kbCtrlHome);
    s.term.Key(fw::kbAltF9);
  });
  s.term.Then([&] {
    EXPECT_EQ(s.app.CurrentWindow()->editor->cursorLocation, (fw::Point{0, 3}));
    EXPECT_EQ(s.Row(24).rfind(" Строка 4: Ошибка в выражении (найдено ошибок: 3)", 0), 0u)
        << s.Row(24);
    EXPECT_EQ(s.term.Shown().At(1, 5).attr, fw::kErrorAttr);
    EXPECT_EQ(s.Text(), "АЛГ а()\r\nНАЧ\r\nЦЕЛ a\r\na := 1 +\r\nb := 2\r\nКЦ\r\nКОН"_cp);
    s.term.Key(fw::kbRight);
  });
  s.term.Then([&] { EXPECT_EQ(s.Row(24), kKeysLine); });
  s.Run();
}

TEST(AppCheck, AltF9OnACorrectTextSaysSo) {
  AppScreen s;
  s.term.Type("АЛГ а()\nНАЧ\nВЫВОД(1)\nКОН");
  s.term.Then([&] { s.term.Key(fw::kbAltF9); });
  s.term.Then([&] {
    EXPECT_EQ(s.Row(24).rfind(" Ошибок не найдено", 0), 0u) << s.Row(24);
    EXPECT_NE(s.term.Shown().At(1, 2).attr, fw::kErrorAttr);
  });
  s.Run();
}

// F4 runs to the cursor's line; Ctrl+F8 sets a breakpoint, which F9 of the step
// dialog runs to, once per pass of the loop.
TEST(AppRun, F4RunsToTheCursorAndF9ToABreakpoint) {
  AppScreen s;
  s.term.Type("АЛГ а()\nНАЧ\nЦЕЛ i\nДЛЯ i ОТ 1 ДО 5\nНЦ\nВЫВОД(i)\nКЦ\nКОН");
  const auto marked = [&](int line) { return s.term.Shown().At(1, 3 + line).attr == 0x30; };
  s.term.Then([&] {
    s.term.Key(fw::kbUp);
    s.term.Key(fw::kbUp);  // ВЫВОД(i)
    s.term.Key(fw::kbF4);
  });
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("Пошаговое выполнение ═")) << s.term.Dump();
    EXPECT_TRUE(marked(5)) << s.term.Dump();
    s.term.Key(fw::kbEsc);
  });
  s.term.Then([&] {
    s.term.Key(fw::kbCtrlF8);
    s.term.Key(fw::kbF7);
    s.term.Key(fw::kbF9);
  });
  s.term.Then([&] {
    EXPECT_TRUE(marked(5)) << s.term.Dump();
    s.term.Key(fw::kbF9);
  });
  s.term.Then([&] {
    EXPECT_TRUE(marked(5)) << s.term.Dump();
    EXPECT_TRUE(s.Shows("  1 ")) << s.term.Dump();  // the first pass printed beside the line
    s.term.Key(fw::kbEsc);
  });
  s.Run();
}

TEST(AppRun, WithoutColoursTheSelectionAndTheCurrentLineStillStandOut) {
  AppScreen s(80, 25, fw::ColorDepth::None);
  const auto look = [&](fw::Point at) {
    const fw::CursesStyle style = fw::StyleOf(s.term.AttrAt(at.x, at.y), fw::ColorDepth::None);
    return std::tuple(style.bold, style.reverse, style.underline);
  };
  s.term.Type("АЛГ а()\nНАЧ\nКОН");
  s.term.Key(fw::kbLeft, fw::kbShift);
  s.term.Then([&] {
    const fw::Point end = s.term.Find("КОН");
    EXPECT_NE(look({end.x + 1, end.y}), look({end.x + 2, end.y})) << s.term.Dump();
    const fw::Point name = s.term.Find("АЛГ а()");  // a keyword, a blank, a name, symbols
    for (int x = 1; x < 7; ++x) EXPECT_EQ(look({name.x + x, name.y}), look(name)) << x;
    s.term.Key(fw::kbF7);
  });
  const auto currentLineStandsOut = [&](const char* current, const char* other) {
    const fw::Point a = s.term.Find(current), b = s.term.Find(other);
    EXPECT_NE(look(a), look(b)) << s.term.Dump();
    EXPECT_NE(look({a.x + 30, a.y}), look({b.x + 30, b.y}));  // across the panel
  };
  s.term.Then([&] {
    currentLineStandsOut("АЛГ а()", "НАЧ");
    s.term.Key(fw::kbEnter);  // Старт
  });
  s.term.Then([&] { currentLineStandsOut("НАЧ", "АЛГ а()"); });
  s.Run();
}

// A breakpoint survives saving and is not written to the file.
TEST(AppRun, BreakpointsAreKeptBySavingButNotSaved) {
  ed::test::TempDir dir;
  const std::string text("АЛГ а()\r\nНАЧ\r\nКОН\r\n"_cp);
  dir.Write("A.ALG", text);
  AppScreen s;
  s.term.Key(fw::kbDown);
  s.term.Key(fw::kbCtrlF8);
  s.term.Type("x");
  s.term.Key(fw::kbF2);
  s.term.Then([&] {
    EXPECT_EQ(s.app.CurrentWindow()->editor->marks.Breakpoints(), std::vector<int>{1});
    EXPECT_EQ(dir.Read("A.ALG"), std::string("АЛГ а()\r\nxНАЧ\r\nКОН\r\n"_cp));
  });
  s.Run(dir.File("A.ALG"));
}

TEST(AppRun, StepInputIntoAFieldLeftWithoutRoomByTheSplit) {
  AppScreen s;
  s.term.Type("АЛГ а()\nНАЧ\nЦЕЛ x\nВВОД(x)\nВЫВОД(x)\nКОН");
  s.term.Then([&] { s.term.Key(fw::kbF7); });
  s.term.Then([&] {
    s.term.Key(fw::kbEnter);  // Старт
    s.term.Key(fw::kbEnter);
    // The border between the panels dragged to the right edge: no output panel.
    s.term.MouseDown(40, 12);
    s.term.MouseMove(79, 12);
    s.term.MouseUp(79, 12);
    s.term.Key(fw::kbEnter);
    s.term.Key(fw::kbEnter);  // ВВОД opens its field, zero cells wide
    s.term.Type("7");
    s.term.MouseDown(60, 15);
    s.term.MouseMove(79, 15);
    s.term.MouseUp(79, 15);
    s.term.Key(fw::kbEnd);
    s.term.Key(fw::kbEnter);  // the value is taken
    s.term.Key(fw::kbEnter);
  });
  s.term.Then([&] { EXPECT_TRUE(s.Shows("ВЫВОД(x)")) << s.term.Dump(); });
  s.Run();
}

TEST(AppRun, ColoursFromTheMenuOpenTheColourDialog) {
  AppScreen s;
  ChooseFromMenu(s.term, 2, 0);  // Настройка → Цвета
  s.term.Then([&] {
    EXPECT_TRUE(s.Shows("Установка цвета")) << s.term.Dump();
    s.term.Key(fw::kbEsc);
  });
  s.term.Then([&] { EXPECT_FALSE(s.Shows("Установка цвета")); });
  s.Run();
}

TEST(AppQuit, UnchangedTextQuitsAtOnceByKeyAndByMenu) {
  for (const bool byMenu : {false, true}) {
    AppScreen s;
    if (byMenu) {
      ChooseFromMenu(s.term, 0, 4);  // Выход, below the separator
    } else {
      s.term.Key(fw::kbAltX);
    }
    s.term.Then([] { ADD_FAILURE() << "still running"; });
    EXPECT_TRUE(s.Run());
  }
}

TEST(AppQuit, ChangedTextAsksAndEachAnswerIsHonoured) {
  struct Case {
    std::uint16_t answer;
    bool quits;
  };
  for (const Case c : {Case{fw::kbEsc, false}, Case{'y', false}, Case{'n', true}}) {
    AppScreen s;
    s.term.Type("алг");
    s.term.Key(fw::kbAltX);
    s.term.Then([&] {
      EXPECT_TRUE(s.Shows("Сохранить безымянный файл ?")) << s.term.Dump();
      EXPECT_TRUE(s.Shows("Information"));
      s.term.Key(c.answer);
    });
    s.term.Then([&] { EXPECT_FALSE(s.Shows("Сохранить безымянный")); });
    EXPECT_EQ(s.Run(), c.quits) << c.answer;
    EXPECT_EQ(s.Text(), std::string("алг"_cp));
  }
}

TEST(AppTyping, TypographicCharactersBecomePlainAndOthersAreDroppedWithANotice) {
  AppScreen s;
  s.term.Type("«Да» — …");
  s.term.Then([&] {
    EXPECT_EQ(s.Text(), std::string("\"Да\" - ..."_cp));
    EXPECT_EQ(s.Row(24), kKeysLine);
    s.term.Type("€");
  });
  s.term.Then([&] {
    EXPECT_NE(s.Row(24).find("пропущен"), std::string::npos) << s.Row(24);
    s.term.Paste("x€y");
  });
  s.term.Then([&] {
    EXPECT_EQ(s.Text(), std::string("\"Да\" - ...xy"_cp));
    EXPECT_NE(s.Row(24).find("пропущен"), std::string::npos) << s.Row(24);
    s.term.Key(fw::kbLeft);  // the next key takes the notice away
  });
  s.term.Then([&] { EXPECT_EQ(s.Row(24), kKeysLine); });
  s.Run();
}

}  // namespace
}  // namespace app::test
