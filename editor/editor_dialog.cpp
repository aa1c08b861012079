/*
 * Answers each dialog request with cmCancel, ignoring kind and info.
 */
#include "editor/editor_dialog.h"

#include "framework/commands.h"

namespace ed {

std::uint16_t CancelAllDialogs(int, void*) { return fw::cmCancel; }

}  // namespace ed
