/*
 * Looks up an error code's dialog text in a table.
 */
#include "interpreter/errors.h"

namespace interp {

std::string ErrorDialogText(std::uint8_t code, std::string_view extra) {
  // Keeps the index below in range: 19 would read past the table.
  if (code == errNone || code > kLastErrorNumber) return {};
  const ErrorEntry& entry = kErrorTable[code];
  std::string text(entry.message);
  if (entry.showsExtra) text += extra;
  return text;
}

}  // namespace interp
