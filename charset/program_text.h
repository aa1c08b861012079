// How a program file's bytes are written (CP866 or UTF-8, CR LF or LF line
// ends, a byte-order mark) and the conversions between such bytes and the CP866
// text with CR LF line ends that the program holds. The environment and the
// runner read files alike through this.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace charset {

struct TextFormat {
  bool utf8 = false;           // valid UTF-8 holding a byte >= 0x80
  bool byteOrderMark = false;  // UTF-8 that began with EF BB BF
  bool lfLineEnds = false;     // LF ends the lines and no CR is anywhere
  bool operator==(const TextFormat&) const = default;
};

// A character of a UTF-8 file that CP866 cannot hold.
struct LostCharacter {
  int line = 0;  // 1-based
  char32_t character = 0;
};

struct ProgramText {
  std::string text;  // CP866 with CR LF line ends
  TextFormat format;
  // The first character left out because CP866 cannot hold it.
  std::optional<LostCharacter> firstLost;
};

// Bytes that are valid UTF-8 with a byte >= 0x80 are UTF-8 (a leading byte-order
// mark is dropped); any other bytes are CP866 already. A text without any CR gets
// CR LF for every LF.
ProgramText DecodeProgramText(std::string_view bytes);

// The bytes of the CP866 text written in format: CR LF pairs become LF with
// lfLineEnds, and with utf8 every character becomes its UTF-8 form (the codes
// below 128 as they are, the mark first when the file had one).
std::string EncodeProgramText(std::string_view cp866, const TextFormat& format);

}  // namespace charset
