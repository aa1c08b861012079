// File names at the program's edge. The file system holds names as bytes
// (UTF-8 on Linux); the program holds CP866 text. A name converts to text only
// when the text converts back to exactly the same bytes; otherwise it is shown
// with a mark for each character that has no CP866 form, and that shown text
// never stands for the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fw {

inline constexpr char kNoFormMark = '?';

// The CP866 text of a file system name, when there is an exact one.
std::optional<std::string> NameToText(std::string_view native);
// The CP866 text shown for a file system name: kNoFormMark for every
// character without a CP866 form and every byte that is not UTF-8.
std::string NameToShownText(std::string_view native);
// The file system form of a CP866 text.
std::string TextToName(std::string_view text);

// True when the text holds a wildcard character (* or ?).
bool HasWildcard(std::string_view text);
// Whether a CP866 name matches a wildcard: * stands for any run of characters,
// ? for one, letters match in either case, and a final ".*" also matches a
// name without an extension ("*.*" matches every name).
bool MatchesWildcard(std::string_view name, std::string_view wildcard);
// True when a name has an extension (a dot after its first character).
bool HasExtension(std::string_view name);
// The extension a wildcard gives to names typed without one (".ALG" for
// "*.ALG"); empty when its extension holds a wildcard character.
std::string_view WildcardExtension(std::string_view wildcard);

}  // namespace fw
