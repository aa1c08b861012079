// The about box: the program's name, its version and what it is for.
#pragma once

#include <memory>

#include "framework/desktop.h"
#include "framework/dialog.h"

namespace app {

// The dialog "О программе..." with its texts and an OK button, at 20,6 to 60,17.
std::unique_ptr<fw::Dialog> NewAboutDialog();

// Executes the about box modally in the desktop, then destroys it.
void ShowAboutBox(fw::Desktop& desktop);

}  // namespace app
