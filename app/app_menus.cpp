/*
 * Describes the menus and the status line as tables that tie a label, a key and a command
 * together, then moves each table into the view that uses it. Choosing an entry only sends its
 * command; the work is done by whoever handles that number. Several keys stand in both tables, so
 * a changed key has to be changed in each.
 */
#include "app/app_menus.h"

#include <string>
#include <vector>

#include "app/app_commands.h"
#include "app/help_contexts.h"
#include "charset/literal.h"

namespace app {

std::unique_ptr<fw::MenuBar> NewMenuBar(const fw::Rect& bounds) {
  using fw::Item;
  using fw::Separator;
  using fw::SubMenu;
  // The key code and the key's printed name are separate arguments, as in fw::kbF3 and "F3", and
  // must be kept in step. An item without a shortcut has kbNoKey and an empty name.
  std::vector<fw::MenuItem> menus{
      SubMenu("~Ф~айл"_cp, hcFileMenu,
              {Item("~С~оздать"_cp, cmNew, fw::kbNoKey, "", hcNew),
               Item("~О~ткрыть"_cp, cmOpen, fw::kbF3, "F3", hcOpen),
               Item("Со~х~ранить"_cp, cmSave, fw::kbF2, "F2", hcSave),
               Item("Сохранить ~к~ак..."_cp, cmSaveAs, fw::kbNoKey, "", hcSaveAs), Separator(),
               Item("~В~ыход"_cp, cmQuit, fw::kbAltX, "Alt-X", hcExit)}),
      SubMenu("~В~ыполнение"_cp, hcRunMenu,
              {Item("~В~ыполнение"_cp, cmRun, fw::kbF9, "F9", hcRun),
               Item("~П~ошаговое выполнение"_cp, cmStepRun, fw::kbF7, "F7", hcStepRun),
               Item("Пр~о~верка без выполнения"_cp, cmCheck, fw::kbAltF9, "Alt-F9", hcCheck)}),
      SubMenu("~Н~астройка"_cp, hcSettingsMenu,
              {Item("~Ц~вета"_cp, cmColors, fw::kbNoKey, "", hcColors)}),
      SubMenu("~П~омощь"_cp, hcHelpMenu,
              {Item("~С~одержание"_cp, cmHelpContents, fw::kbNoKey, "", hcHelpContents),
               Item("~П~оиск"_cp, cmHelpSearch, fw::kbNoKey, "", hcHelpSearch), Separator(),
               Item("~О~ программе..."_cp, cmAbout, fw::kbNoKey, "", hcAbout)}),
  };
  return std::make_unique<fw::MenuBar>(bounds, std::move(menus));
}

std::unique_ptr<fw::StatusLine> NewStatusLine(const fw::Rect& bounds) {
  // Copies the label into a string, so the item doesn't depend on the view passed in.
  const auto item = [](std::string_view text, std::uint16_t key, std::uint16_t command) {
    return fw::StatusItem{std::string(text), key, command};
  };
  // Both ends of a context range are included, and the ranges 0 to 10, 100 and 110 don't overlap,
  // so one context matches at most one definition. The same key may therefore differ by context:
  // F9 sends cmRun in the first and cmRunToBreakpoint in the second. Entries with kbNoKey and
  // command 0 are labels that bind no key here.
  std::vector<fw::StatusDef> defs{
      {hcKeysFirst,
       hcKeysLast,
       {item("~Alt+X~-Выход"_cp, fw::kbAltX, cmQuit), item("~F2~-Сохранить"_cp, fw::kbF2, cmSave),
        item("~F3~-Открыть"_cp, fw::kbF3, cmOpen),
        item("~F7~-Пошаговое выполнение"_cp, fw::kbF7, cmStepRun),
        item("~F9~-Выполнение"_cp, fw::kbF9, cmRun)}},
      {hcStepDialog,
       hcStepDialog,
       {item("~F6~-Значения"_cp, fw::kbF6, runui::cmToggleValues),
        item("~F9~-До точки останова"_cp, fw::kbF9, runui::cmRunToBreakpoint)}},
      {hcHelpWindow,
       hcHelpWindow,
       {item("~Esc~-Закрыть"_cp, fw::kbEsc, cmCancel), item("~Enter~-Перейти"_cp, fw::kbNoKey, 0),
        item("~Backspace~-Назад"_cp, fw::kbNoKey, 0), item("~F1~-О помощи"_cp, fw::kbNoKey, 0)}},
  };
  return std::make_unique<fw::StatusLine>(bounds, std::move(defs));
}

}  // namespace app
