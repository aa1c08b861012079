// The OSC 52 sequence that puts a text on the terminal's clipboard, where the
// terminal allows it (xterm, tmux and most modern terminals; others ignore it).
#pragma once

#include <string>
#include <string_view>

namespace fw {

// ESC ] 52 ; c ; <the text in base64> BEL, from CP866 text: the text goes as
// UTF-8 with LF line ends.
std::string ClipboardSequence(std::string_view cp866);

}  // namespace fw
