// The program's menu bar and status line.
#pragma once

#include <memory>

#include "framework/geometry.h"
#include "framework/menu_bar.h"
#include "framework/status_line.h"

namespace app {

// Файл, Выполнение, Настройка, Помощь.
std::unique_ptr<fw::MenuBar> NewMenuBar(const fw::Rect& bounds);
// Alt+X, F2, F3, F7 and F9 with their commands, for help contexts 0 to 10; an
// empty line for 100 and for every other context but the help window's.
std::unique_ptr<fw::StatusLine> NewStatusLine(const fw::Rect& bounds);

}  // namespace app
