/*
 * Colours a line in two passes: everything first gets the plain colour, then each token found by
 * the lexer paints its own characters over it.
 */
#include "editor/syntax_colors.h"

#include <algorithm>

#include "interpreter/lexer.h"

namespace ed {
namespace {

using interp::TokenKind;

SyntaxGroup GroupOf(const interp::TokenSpan& token) {
  // Tested before the kind, so a comment gets its colour whatever kind the token carries.
  if (token.comment) return SyntaxGroup::comment;
  switch (token.kind) {
    case TokenKind::Identifier: return SyntaxGroup::identifier;
    case TokenKind::Number: return SyntaxGroup::number;
    case TokenKind::StringLiteral: return SyntaxGroup::string;
    default: break;
  }
  // Relies on the order of TokenKind: kinds from Alg on are reserved words, so an operator kind
  // added after Alg would be coloured as one.
  return static_cast<std::uint8_t>(token.kind) >= static_cast<std::uint8_t>(TokenKind::Alg)
             ? SyntaxGroup::reservedWord
             : SyntaxGroup::symbol;
}

}  // namespace

void ColorLine(std::string_view line, const GroupColors& groups, std::uint8_t plain,
               std::span<std::uint8_t> colors) {
  std::fill(colors.begin(), colors.end(), plain);
  interp::ScanTokenSpans(line, [&](const interp::TokenSpan& token) {
    const std::uint8_t color = groups[static_cast<std::size_t>(GroupOf(token))];
    std::fill_n(colors.begin() + static_cast<std::ptrdiff_t>(token.start), token.length, color);
  });
}

}  // namespace ed
