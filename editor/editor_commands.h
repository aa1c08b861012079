// Command numbers the editor reacts to or enables. The numbers are fixed: menus,
// the status line and the key maps send them.
#pragma once

#include <cstdint>

#include "framework/commands.h"

namespace ed {

// Editing commands the framework numbers.
using fw::cmClear;
using fw::cmCopy;
using fw::cmCut;
using fw::cmPaste;
using fw::cmUndo;

enum : std::uint16_t {
  // Commands of the application's menus and keys that the editor serves.
  cmSave = 32,
  cmSaveAs = 33,
  cmFindText = 82,
  cmReplaceText = 83,
  cmRepeatSearch = 84,

  // The editor's own commands, produced by its key maps.
  cmCursorLeft = 500,
  cmCursorRight = 501,
  cmWordBack = 502,
  cmWordForward = 503,
  cmToLineStart = 504,
  cmToLineEnd = 505,
  cmCursorUp = 506,
  cmCursorDown = 507,
  cmScreenUp = 508,
  cmScreenDown = 509,
  cmToTextStart = 510,
  cmToTextEnd = 511,
  cmBreakLine = 512,
  cmRubOut = 513,
  cmDeleteChar = 514,
  cmDeleteWord = 515,
  cmDeleteLineHead = 516,
  cmDeleteLineTail = 517,
  cmDeleteWholeLine = 518,
  cmToggleOverwrite = 519,
  cmMarkBlockStart = 520,
  cmUnmarkBlock = 521,
  cmToggleAutoIndent = 522,
  cmTitleChanged = 523,
  cmUndoEdit = 530,  // Ctrl+Z: one step back through the undo history
  cmRedoEdit = 531,  // Alt+Z: one step forward again
};

}  // namespace ed
