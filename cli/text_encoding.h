// The runner's standard streams: output lines leave as UTF-8 (or raw CP866), typed
// lines arrive as UTF-8 (or CP866) and become CP866.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// The longest text the run's input field holds.
inline constexpr std::size_t kInputFieldLength = 76;

// Appends a CP866 text to `out` as the screen shows it, in UTF-8: the control codes
// 1-31 and 127 become their screen glyphs (a tab is ○, an LF ◙), so the text stays
// on one line. With `raw` the bytes are appended unchanged.
void AppendScreenText(std::string& out, std::string_view cp866, bool raw);

// One line read from standard input, without its LF, as typed into the input
// field: a trailing CR is dropped, the UTF-8 is decoded (characters without a
// CP866 form are left out, as the keyboard leaves them out) and the text is cut to
// the field's length. Input that is not UTF-8 is CP866: the first line that is not
// valid UTF-8, or whose non-ASCII characters all lack a CP866 form, sets
// `cp866Input`, and from then on every line is taken byte for byte.
std::string TypedLine(std::string_view line, bool& cp866Input);

}  // namespace cli
