// What every editor of the program shares for its lifetime: the search and file
// options, the texts of the last find and replace, the host the editors ask for
// their messages and dialogs, and whether the edit window exists. The
// application owns one and hands it to its windows; tests build their own.
#pragma once

#include <cstdint>
#include <string>

#include "editor/editor_host.h"
#include "editor/editor_settings.h"

namespace ed {

// Bits of editorOptions.
enum : std::uint16_t {
  optMatchCase = 0x0001,      // compare exactly; else Latin letters match in either case
  optWholeWords = 0x0002,     // a match must not touch word characters on either side
  optPromptReplace = 0x0004,  // ask before each replacement
  optReplaceAll = 0x0008,     // go on after each replacement
  optDoReplace = 0x0010,      // the current search is a replace
  optBackups = 0x0100,        // saving keeps the previous file as NAME.BAK
};

inline constexpr std::uint16_t kInitialEditorOptions = optBackups | optPromptReplace;
inline constexpr std::size_t kSearchTextLimit = 80;  // longest find and replacement text

struct EditorState {
  std::uint16_t editorOptions = kInitialEditorOptions;
  std::string findText;     // at most kSearchTextLimit characters
  std::string replaceText;  // at most kSearchTextLimit characters
  // The host asked for the memory, load, find and replace requests; the file
  // operations' other reports go to the standard dialogs directly
  // (StandardDialogs()). Not owned; it must outlive the editors.
  EditorHost* editorDialogHook = &CancelAllDialogs::Instance();
  // True from the construction of the edit window until its destruction.
  bool editWindowOpen = false;
  // The colours and switches in force, and the file that keeps them (a file
  // system name; empty: they are kept nowhere).
  EditorSettings settings;
  std::string settingsFile;
  // The text last cut or copied (CP866, lines ending in CR LF). It lives outside
  // the text blocks, so it never takes room from a text.
  std::string clipboard;
};

}  // namespace ed
