// The settings file: a small text a person can read and edit, one "key = value"
// line per setting, '#' starting a comment line:
//
//   highlighting = on
//   auto-indent = on
//   reserved-words = white on blue
//
// Colours are named (yellow, lightcyan, ...), the background one of the first
// eight. The file is $XDG_CONFIG_HOME/kvarelon/settings (~/.config/kvarelon/...
// without it), written whole to a temporary file that then replaces it.
#pragma once

#include <string>
#include <string_view>

#include "editor/editor_settings.h"
#include "editor/editor_state.h"

namespace ed {

struct ParsedSettings {
  EditorSettings settings;  // the defaults for everything that could not be read
  bool damaged = false;     // some line could not be read
};

ParsedSettings ParseSettings(std::string_view text);
std::string FormatSettings(const EditorSettings& settings);

// Where the settings file is (a file system name); empty when neither
// XDG_CONFIG_HOME (an absolute path) nor HOME says.
std::string SettingsPath();

enum class SettingsRead { ok, missing, damaged };

// Reads the file at path into settings (the defaults for what is missing or
// cannot be read).
SettingsRead ReadSettings(const std::string& path, EditorSettings& settings);

// Writes the settings to path atomically, making its directory when needed.
// False when that could not be done; the file is then as it was.
bool WriteSettings(const std::string& path, const EditorSettings& settings);

// Takes the editors' settings from the file at path and keeps them there from
// now on. A damaged file gives the defaults for what cannot be read and a
// status-line notice.
void UseSettingsFile(EditorState& state, std::string path);

// Writes the editors' settings to the file that keeps them, if any; a
// status-line notice when that fails, and the program goes on.
void SaveSettings(const EditorState& state);

}  // namespace ed
