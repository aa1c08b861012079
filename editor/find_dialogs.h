// The dialogs of find and replace: the Find and Replace dialogs that take the
// texts and options, and the question asked before each replacement.
#pragma once

#include <cstdint>

#include "editor/search.h"
#include "framework/geometry.h"

namespace ed {

// Execute the dialog with the record's texts and options; unless cancelled, the
// record receives what the user entered. Return cmOK or cmCancel.
std::uint16_t ExecuteFindDialog(FindRecord& record);
std::uint16_t ExecuteReplaceDialog(ReplaceRecord& record);

// "Replace this occurence?" with Yes, No and Cancel, placed so that it does not
// cover the cursor's screen row.
std::uint16_t AskReplace(fw::Point cursor);

// Where AskReplace puts its box, in desktop coordinates, on a desktop of the
// given size whose first row is screen row desktopTop.
fw::Rect AskReplaceBounds(fw::Point desktopSize, int desktopTop, int cursorRow);

}  // namespace ed
