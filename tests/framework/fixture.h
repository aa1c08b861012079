// A small application for the framework tests: a menu bar (F10 opens it, as a
// program does), a status line for two help-context ranges, and a record of the
// commands that reach the application.
#pragma once

#include <memory>
#include <ostream>
#include <vector>

#include "charset/literal.h"
#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/menu_bar.h"
#include "framework/status_line.h"
#include "framework/terminal/headless_terminal.h"

namespace fw {

// Gives framework tests readable failure output and an application whose commands can be checked
// afterwards. GoogleTest finds the printers by argument-dependent lookup, so they have to stay in
// the namespace of the types they print. TestApp builds its menu bar and status line on
// construction; key and mouse events go to the base class first, and the commands it leaves over
// are recorded in order.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.a.x << "," << r.a.y << ")-(" << r.b.x << "," << r.b.y << ")";
}
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

}  // namespace fw

namespace fw::test {

inline constexpr std::uint16_t cmNewFile = 30, cmOpenFile = 31, cmRunIt = 201, cmColorsIt = 213,
                               cmSaveIt = 32;

class TestApp : public Application {
 public:
  explicit TestApp(HeadlessTerminal& term) : Application(term) {
    InsertMenuBar(std::make_unique<MenuBar>(
        MenuBarBounds(),
        std::vector<MenuItem>{
            SubMenu("~Ф~айл"_cp, 1,
                    {Item("~С~оздать"_cp, cmNewFile, kbNoKey, "", hcNew),
                     Item("~О~ткрыть"_cp, cmOpenFile, kbF3, "F3", hcOpen), Separator(),
                     Item("~В~ыход"_cp, cmQuit, kbAltX, "Alt-X", hcExit)}),
            SubMenu("~В~ыполнение"_cp, 2, {Item("~В~ыполнение"_cp, cmRunIt, kbF9, "F9", 3)}),
            SubMenu("~Н~астройка"_cp, 5, {Item("~Ц~вета"_cp, cmColorsIt, kbNoKey, "", 9)}),
        }));
    // The first range covers help contexts 0 to 10, which takes in the 3 and 9 given to menu items
    // above; the second covers 100 alone. The texts are wrapped in std::string because a
    // string_view does not convert to it implicitly.
    InsertStatusLine(std::make_unique<StatusLine>(
        StatusLineBounds(), std::vector<StatusDef>{
                                {0,
                                 10,
                                 {{std::string("~Alt+X~-Выход"_cp), kbAltX, cmQuit},
                                  {std::string("~F2~-Сохранить"_cp), kbF2, cmSaveIt},
                                  {std::string("~F9~-Выполнение"_cp), kbF9, cmRunIt}}},
                                {100, 100, {{"", kbNoKey, 0}}},
                            }));
  }

  // The base class goes first so that it can act on cmQuit; recording first would clear that
  // command before it could end the program.
  void HandleEvent(Event& event) override {
    Application::HandleEvent(event);
    if (event.what == evCommand) {
      commands.push_back(event.message.command);
      ClearEvent(event);
    } else if (event.what == evKeyDown && event.keyDown.keyCode == kbF10) {
      ClearEvent(event);
      ActivateMenuBar();
    }
  }

  // Repeats are kept: choosing open, run and run again leaves 31, 201, 201.
  std::vector<std::uint16_t> commands;  // commands that reached the application
};

}  // namespace fw::test
