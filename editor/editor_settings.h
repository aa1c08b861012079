// The settings every editor works with: the syntax colours, whether they are
// used, and whether a new line takes the indentation of the one above. They are
// kept between runs in the settings file (settings_file.h).
#pragma once

#include "editor/syntax_colors.h"

namespace ed {

struct EditorSettings {
  GroupColors groups = kDefaultGroupColors;
  bool highlighting = true;  // off: the window's two plain colours
  bool autoIndent = true;    // what a new edit window starts with
};

}  // namespace ed
