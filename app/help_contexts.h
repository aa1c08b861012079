// Every help context of the program in one place. The menus and the dialogs carry
// them; the status line chooses its definition by the context of the top view.
#pragma once

#include <cstdint>

#include "framework/commands.h"
#include "help/help_window.h"
#include "runui/run_commands.h"

namespace app {

// The framework's standard contexts of the file items.
using fw::hcExit;    // 0xFF08: Файл → Выход
using fw::hcNew;     // 0xFF01: Файл → Создать
using fw::hcOpen;    // 0xFF02: Файл → Открыть
using fw::hcSave;    // 0xFF03: Файл → Сохранить
using fw::hcSaveAs;  // 0xFF04: Файл → Сохранить как...

// The menus and their items.
inline constexpr std::uint16_t hcFileMenu = 1;
inline constexpr std::uint16_t hcRunMenu = 2;
inline constexpr std::uint16_t hcRun = 3;
inline constexpr std::uint16_t hcStepRun = 4;
inline constexpr std::uint16_t hcSettingsMenu = 5;
inline constexpr std::uint16_t hcHelpMenu = hcSettingsMenu;  // the two menus share one context
inline constexpr std::uint16_t hcHelpContents = 6;
inline constexpr std::uint16_t hcHelpSearch = 7;
inline constexpr std::uint16_t hcAbout = 8;
inline constexpr std::uint16_t hcColors = 9;
inline constexpr std::uint16_t hcCheck = 10;

// The status line shows the keys for the contexts from hcKeysFirst to hcKeysLast,
// the step dialog's own keys in the step dialog, the help window's own keys in it,
// and nothing for every other context.
inline constexpr std::uint16_t hcKeysFirst = 0;
inline constexpr std::uint16_t hcKeysLast = 10;
using help::hcHelpWindow;   // 110
using runui::hcStepDialog;  // 100

}  // namespace app
