/*
 * Widens from the cursor in both directions for as long as the lexer's identifier characters go
 * on.
 */
#include "app/editor_word.h"

#include "interpreter/lexer.h"

namespace app {

std::string WordAtCursor(const ed::EditBuffer& buffer) {
  const auto inWord = [&](std::uint16_t p) {
    return p < buffer.textLength && interp::IdentifierChars.Contains(buffer.CharAt(p));
  };
  std::uint16_t start = buffer.cursorOffset;
  // With the text "abc+" and the cursor at 3, on the "+", this steps back to 2 and the result is
  // "abc".
  if (!inWord(start) && start > 0 && inWord(start - 1)) --start;  // just after a word
  if (!inWord(start)) return {};
  while (start > 0 && inWord(start - 1)) --start;
  std::uint16_t end = start;
  while (inWord(end)) ++end;
  std::string word;
  for (std::uint16_t p = start; p < end; ++p) word += static_cast<char>(buffer.CharAt(p));
  return word;
}

}  // namespace app
