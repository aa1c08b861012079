// The editor's clipboard: the text last cut or copied (CP866, lines ending in
// CR LF), shared by every editor for the program's lifetime. It lives outside
// the text block, so it never takes room from the text.
#pragma once

#include <string>

namespace ed {

std::string& ClipboardText();

}  // namespace ed
