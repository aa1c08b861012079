/*
 * Hands out one function-local string, built on the first call.
 */
#include "editor/clipboard.h"

namespace ed {

std::string& ClipboardText() {
  static std::string text;
  return text;
}

}  // namespace ed
