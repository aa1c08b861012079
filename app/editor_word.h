// The word of the program text at the editor's cursor, for F1.
#pragma once

#include <string>

#include "editor/edit_buffer.h"

namespace app {

// The name or keyword the cursor stands in or just after; empty when there is
// none.
std::string WordAtCursor(const ed::EditBuffer& buffer);

}  // namespace app
