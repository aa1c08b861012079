// The file dialog that asks for the name to save a text under.
#pragma once

#include <cstdint>
#include <string>

namespace ed {

// Shows the file dialog for "*.ALG" files, starting from path. Unless it is
// cancelled, path receives the chosen file's absolute path; a name typed without
// an extension gets ".ALG". Returns the command that closed the dialog.
std::uint16_t AskFileName(std::string& path);

}  // namespace ed
