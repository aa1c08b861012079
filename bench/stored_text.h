// The form in which the environment stores a program, for the benchmarks that
// run one: CP866 with CR LF.
#pragma once

#include <string>

#include "charset/utf8.h"

inline std::string StoredText(const char* utf8) {
  std::string text;
  for (const char c : charset::Utf8ToCp866Lossy(utf8)) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}
