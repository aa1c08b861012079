// The settings every editor works with: the syntax colours, whether they are
// used, and whether a new line takes the indentation of the one above. They are
// kept between runs in the settings file (settings_file.h).
#pragma once

#include <string>

#include "editor/syntax_colors.h"

namespace ed {

struct EditorSettings {
  GroupColors groups = kDefaultGroupColors;
  bool highlighting = true;  // off: the window's two plain colours
  bool autoIndent = true;    // what a new edit window starts with
};

// The settings in force now.
EditorSettings& CurrentSettings();

// Takes the settings from the file at path (a file system name) and keeps them
// there from now on. A damaged file gives the defaults for what cannot be read
// and a status-line notice. Until this is called nothing is read or written.
void UseSettingsFile(std::string path);

// Writes CurrentSettings() to the settings file in use; a status-line notice
// when that fails, and the program goes on.
void SaveSettings();

}  // namespace ed
