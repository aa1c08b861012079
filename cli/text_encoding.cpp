#include "cli/text_encoding.h"

#include "charset/utf8.h"

namespace cli {

void AppendScreenText(std::string& out, std::string_view cp866, bool raw) {
  if (raw)
    out.append(cp866);
  else
    charset::AppendCp866AsUtf8(out, cp866);
}

namespace {

bool HasHighByte(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

std::string TypedLine(std::string_view line, bool& cp866Input) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::string text;
  if (!cp866Input) {
    text = charset::Utf8ToCp866Lossy(line);
    // CP866 letters can form valid UTF-8 by chance ("ёлка" is one character
    // there), but never of characters that all lack a CP866 form.
    cp866Input = !charset::IsValidUtf8(line) || (HasHighByte(line) && !HasHighByte(text));
  }
  if (cp866Input) text = line;
  if (text.size() > kInputFieldLength) text.resize(kInputFieldLength);
  return text;
}

}  // namespace cli
