// A small program made of the framework's parts, for trying them in a real
// terminal: a menu bar (F10), a status line, two windows and a dialog with an
// input line, and the message box. Alt+X ends it.
#include <memory>
#include <string>

#include "charset/literal.h"
#include "framework/application.h"
#include "framework/button.h"
#include "framework/demo/demo_main.h"
#include "framework/desktop.h"
#include "framework/dialog.h"
#include "framework/input_line.h"
#include "framework/menu_bar.h"
#include "framework/message_box.h"
#include "framework/scroll_bar.h"
#include "framework/static_text.h"
#include "framework/status_line.h"
#include "framework/window.h"

namespace {

constexpr std::uint16_t cmNewWindow = 100, cmAskName = 101, cmQuestion = 102;

// The menu and the status line only name commands; HandleEvent carries out the program's own ones,
// whichever of the two they came from.
class DemoApp : public fw::Application {
 public:
  explicit DemoApp(fw::Terminal& terminal) : Application(terminal) {
    using namespace fw;
    InsertMenuBar(std::make_unique<MenuBar>(
        MenuBarBounds(),
        std::vector<MenuItem>{
            SubMenu("~Ф~айл"_cp, 1,
                    {Item("~О~кно"_cp, cmNewWindow, kbF3, "F3"), Item("~И~мя..."_cp, cmAskName),
                     Item("~В~опрос"_cp, cmQuestion), Separator(),
                     Item("~В~ыход"_cp, cmQuit, kbAltX, "Alt-X", hcExit)}),
            SubMenu("~О~кна"_cp, 2, {Item("~М~озаика"_cp, cmTile), Item("~К~аскад"_cp, cmCascade)}),
        }));
    InsertStatusLine(std::make_unique<StatusLine>(
        StatusLineBounds(),
        std::vector<StatusDef>{{0,
                                0xFFFF,
                                {{std::string("~Alt+X~-Выход"_cp), kbAltX, cmQuit},
                                 {std::string("~F3~-Окно"_cp), kbF3, cmNewWindow},
                                 {std::string("~F10~-Меню"_cp), kbF10, cmMenu}}}}));
    // The first window gets number 1. This call needs the desktop, which the base class must have
    // set up by now.
    NewWindow();
  }

  // The base class goes first, and only what it leaves uncleared is handled here. F10 is accepted
  // both as a raw key and as the status line's cmMenu command, with the same result.
  void HandleEvent(fw::Event& event) override {
    Application::HandleEvent(event);
    if (event.what == fw::evKeyDown && event.keyDown.keyCode == fw::kbF10) {
      ClearEvent(event);
      ActivateMenuBar();
      return;
    }
    if (event.what != fw::evCommand) return;
    switch (event.message.command) {
      case fw::cmMenu: ActivateMenuBar(); break;
      case cmNewWindow: NewWindow(); break;
      case cmAskName: AskName(); break;
      case cmQuestion:
        fw::MessageBox("Сохранить изменения?"_cp, fw::mfInformation | fw::mfYesNoCancel);
        break;
      // Returning here skips ClearEvent, so a command this program does not know stays unhandled
      // for the caller.
      default: return;
    }
    ClearEvent(event);
  }

 private:
  void NewWindow() {
    // The count only goes up, so a closed window's number is not used again. It also sets the
    // place: window 1 covers {2, 1, 42, 13} and window 3 {6, 3, 46, 15}, each 40 by 12 and one
    // step further down and right.
    const int n = ++windows_;
    auto* w = GetDesktop()->Insert(std::make_unique<fw::Window>(
        fw::Rect{n * 2, n, n * 2 + 40, n + 12}, std::string("Окно "_cp) + std::to_string(n), n));
    // Desktop::Tile and Desktop::Cascade pass over views without this flag, so the window menu's
    // two commands would not move this window.
    w->options |= fw::ofTileable;
    w->Insert(
        std::make_unique<fw::StaticText>(fw::Rect{2, 2, 37, 9},
                                         "Окно можно двигать за заголовок, менять размер за угол, "
                                         "распахнуть значком справа и закрыть значком слева."_cp));
    // Column 39 is the last of the window's 40, and rows 1 to 10 leave its top and bottom corners
    // free.
    w->Insert(std::make_unique<fw::ScrollBar>(fw::Rect{39, 1, 40, 11}))->SetParams(0, 0, 10, 3, 1);
  }

  void AskName() {
    // The dialog lives on the stack and outlasts ExecView, so the input line it holds can still be
    // read after the dialog has closed. The pointer must not be kept beyond this function.
    fw::Dialog dialog({15, 5, 65, 14}, "Имя"_cp);
    auto* line = dialog.Insert(std::make_unique<fw::InputLine>(fw::Rect{3, 2, 47, 3}, 60));
    dialog.Insert(
        std::make_unique<fw::Button>(fw::Rect{10, 5, 20, 7}, "O~K~", fw::cmOK, fw::bfDefault));
    dialog.Insert(std::make_unique<fw::Button>(fw::Rect{28, 5, 40, 7}, "Отмена"_cp, fw::cmCancel,
                                               fw::bfNormal));
    // Typing should start in the input line, whatever view the insertions left selected.
    line->Select();
    // Any result other than cmOK ends here without a greeting, and the typed text goes away with
    // the dialog.
    if (GetDesktop()->ExecView(dialog) == fw::cmOK)
      fw::MessageBox(fw::FormatMessage("Здравствуйте, %s!"_cp, line->Text()),
                     fw::mfInformation | fw::mfOKButton);
  }

  int windows_ = 0;
};

}  // namespace

// The exit status is 1 when the terminal cannot be opened, in which case no DemoApp is built.
int main() { return RunDemo<DemoApp>(); }
