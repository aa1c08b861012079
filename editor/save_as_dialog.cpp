#include "editor/save_as_dialog.h"

#include "framework/commands.h"

namespace ed {

std::uint16_t AskFileName(std::string&) { return fw::cmCancel; }

}  // namespace ed
