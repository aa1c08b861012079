// The action of each editor command on the buffer (cursor moves, deletions, line
// breaks, undo, block marking and the mode switches).
#pragma once

#include <cstdint>

#include "editor/edit_buffer.h"

namespace ed {

// Performs command with the given selection mode (selExtend while a block is being
// marked or Shift is held). viewHeight sets the page size of PgUp and PgDn.
// Returns false when command is not one of the editor's commands. Cut, copy and
// paste go through the editors' clipboard (EditorState), each paste or cut one
// step of the undo history.
bool PerformEditCommand(EditBuffer& buffer, std::uint16_t command, std::uint8_t mode,
                        int viewHeight);

}  // namespace ed
