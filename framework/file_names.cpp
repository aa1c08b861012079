#include "framework/file_names.h"

#include "charset/cp866_table.h"
#include "charset/utf8.h"
#include "framework/keys.h"

namespace fw {
namespace {

// The CP866 code of a decoded character when it converts back to the same
// character, or -1. Control characters and DEL have codes whose screen glyphs
// are other characters, so they have no such code.
int RoundTripCode(char32_t u) {
  if (u < 0x20 || u == 0x7F) return -1;
  return charset::FindCp866(u);
}

// Converts a name; every character without a form becomes the mark. Returns
// whether every character had one.
bool ConvertName(std::string_view native, std::string& out) {
  bool exact = true;
  for (std::size_t pos = 0; pos < native.size();) {
    char32_t u = 0;
    const int code = charset::DecodeUtf8(native, pos, u) ? RoundTripCode(u) : -1;
    exact = exact && code >= 0;
    out.push_back(code >= 0 ? static_cast<char>(code) : kNoFormMark);
  }
  return exact;
}

bool EqualLetters(char a, char b) {
  return UpperCp866(static_cast<std::uint8_t>(a)) == UpperCp866(static_cast<std::uint8_t>(b));
}

// Glob matching with backtracking to the last star.
bool Glob(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || EqualLetters(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::optional<std::string> NameToText(std::string_view native) {
  std::string out;
  if (!ConvertName(native, out)) return std::nullopt;
  return out;
}

std::string NameToShownText(std::string_view native) {
  std::string out;
  ConvertName(native, out);
  return out;
}

std::string TextToName(std::string_view text) { return charset::Cp866ToUtf8(text); }

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

bool MatchesWildcard(std::string_view name, std::string_view wildcard) {
  if (Glob(name, wildcard)) return true;
  return wildcard.ends_with(".*") && !HasExtension(name) &&
         Glob(name, wildcard.substr(0, wildcard.size() - 2));
}

bool HasExtension(std::string_view name) {
  const auto dot = name.rfind('.');
  return dot != std::string_view::npos && dot > 0;
}

std::string_view WildcardExtension(std::string_view wildcard) {
  const auto dot = wildcard.rfind('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view ext = wildcard.substr(dot);
  return ext.size() > 1 && !HasWildcard(ext) ? ext : std::string_view{};
}

}  // namespace fw
