// The program's menu bar and status line.
#pragma once

#include <memory>

#include "framework/geometry.h"
#include "framework/menu_bar.h"
#include "framework/status_line.h"

namespace app {

// Файл, Выполнение, Настройка, Помощь.
std::unique_ptr<fw::MenuBar> NewMenuBar(const fw::Rect& bounds);
// Alt+X, F2, F3, F7 and F9 with their commands, for help contexts 0 to 10; F6
// (values) and F9 (run to a breakpoint) for 100; the help window's keys in it; an
// empty line for every other context.
std::unique_ptr<fw::StatusLine> NewStatusLine(const fw::Rect& bounds);

}  // namespace app
