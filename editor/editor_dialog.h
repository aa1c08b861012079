// How the editor asks for messages and dialogs: by a numeric kind, through a
// replaceable dialog function. The answer is a command code (cmOK, cmYes, ...).
#pragma once

#include <cstdint>

#include "editor/editor_state.h"

namespace ed {

enum : int {
  dkNoMemory = 0,
  dkReadFailed = 1,
  dkWriteFailed = 2,
  dkCreateFailed = 3,
  dkAskSaveChanged = 4,
  dkAskSaveUntitled = 5,
  dkAskFileName = 6,
  dkFindDialog = 7,
  dkNotFound = 8,
  dkReplaceDialog = 9,
  dkAskReplace = 10,
};

// Answers cmCancel to everything and shows nothing.
std::uint16_t CancelAllDialogs(int kind, void* info);

}  // namespace ed
