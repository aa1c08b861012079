// Syntax colours: the groups of source text the colour dialog names, the screen
// attribute of each, and the colour of every character of a line, found with
// the interpreter's own lexer so that what shows as a keyword runs as one.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace ed {

// The groups in the order of the colour dialog's list (by character code).
enum class SyntaxGroup : std::uint8_t {
  ReservedWord,  // "Зарезервированные слова": АЛГ, НАЧ, ЕСЛИ, И, ИЛИ ...
  Identifier,  // "Идентификаторы"
  Comment,     // "Комментарии"
  Symbol,      // "Символы": operators, brackets, commas, colons
  String,      // "Строки": literals with their quotes
  Number,      // "Числа"
};
inline constexpr std::size_t kSyntaxGroupCount = 6;

// Background * 16 + text colour of each group, indexed by SyntaxGroup.
using GroupColors = std::array<std::uint8_t, kSyntaxGroupCount>;

// Defaults for the blue editor window: identifiers keep the plain text colour
// (yellow on blue), reserved words white, symbols light cyan, strings light
// green, numbers light magenta, comments light grey.
inline constexpr GroupColors kDefaultGroupColors = {0x1F, 0x1E, 0x17, 0x1B, 0x1A, 0x1D};

// Gives each character of `line` (one line of text, without its line end) its
// colour: the group colour of the token it belongs to, `plain` for blanks and
// characters that begin no token. colors must hold line.size() entries.
void ColorLine(std::string_view line, const GroupColors& groups, std::uint8_t plain,
               std::span<std::uint8_t> colors);

}  // namespace ed
