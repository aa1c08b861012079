// State shared by every editor for the program's lifetime: the search and file
// options, the texts of the last find and replace, the dialog function the
// editors ask for their messages, and whether the edit window exists.
#pragma once

#include <cstdint>
#include <string>

namespace ed {

// (dialog kind dk..., argument whose meaning depends on the kind) -> command code.
using EditorDialogFunction = std::uint16_t (*)(int kind, void* info);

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

extern std::uint16_t editorOptions;  // starts as kInitialEditorOptions
extern std::string findText;         // at most kSearchTextLimit characters
extern std::string replaceText;      // at most kSearchTextLimit characters
// The dialog function the editors ask; starts as CancelAllDialogs.
extern EditorDialogFunction editorDialogHook;
// True from the construction of the edit window until its destruction.
extern bool editWindowOpen;

}  // namespace ed
