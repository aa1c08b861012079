// Every command number of the program in one place. The numbers are fixed: the
// menus, the status line, the buttons and the run itself send them. Commands the
// framework or the editor already number are taken from there.
#pragma once

#include <cstdint>

#include "editor/editor_commands.h"
#include "framework/commands.h"
#include "runui/run_commands.h"

namespace app {

// The framework's own commands.
using fw::cmCancel;    // 11: "Выход", "Отмена", Esc
using fw::cmClose;     // 4: the edit window's close icon
using fw::cmFileOpen;  // 800: "Открыть" of the file dialog
using fw::cmNo;        // 13
using fw::cmOK;        // 10
using fw::cmQuit;      // 1: Файл → Выход, Alt+X
using fw::cmYes;       // 12

// Served by the editor.
using ed::cmSave;    // 32: Файл → Сохранить, F2
using ed::cmSaveAs;  // 33: Файл → Сохранить как...

// The commands of a run and of the colour dialog.
using runui::cmColorOK;  // 214: "OK" of the colour dialog
using runui::cmNextStep;  // 209: one interpreter step ("Далее", Enter in ВВОД, the run itself)
using runui::cmRunFinished;  // 212: the run ended
using runui::cmRunHelp;      // 206: "Помощь" of a run
using runui::cmStart;        // 210: "Старт"

// Served by the application.
inline constexpr std::uint16_t cmNew = 30;   // Файл → Создать
inline constexpr std::uint16_t cmOpen = 31;  // Файл → Открыть, F3
inline constexpr std::uint16_t cmRun = 201;  // Выполнение → Выполнение, F9
inline constexpr std::uint16_t cmStepRun = 202;  // Выполнение → Пошаговое выполнение, F7
inline constexpr std::uint16_t cmAbout = 204;         // Помощь → О программе...
inline constexpr std::uint16_t cmHelpContents = 205;  // Помощь → Содержание
inline constexpr std::uint16_t cmHelpSearch = 208;    // Помощь → Поиск
inline constexpr std::uint16_t cmColors = 213;        // Настройка → Цвета
inline constexpr std::uint16_t cmCheck = 220;  // Выполнение → Проверка без выполнения, Alt+F9

}  // namespace app
