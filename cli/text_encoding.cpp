#include "cli/text_encoding.h"

#include "charset/utf8.h"

namespace cli {

void AppendScreenText(std::string& out, std::string_view cp866, bool raw) {
  if (raw) out.append(cp866);
  else charset::AppendCp866AsUtf8(out, cp866);
}

std::string TypedLine(std::string_view utf8Line) {
  if (utf8Line.ends_with('\r')) utf8Line.remove_suffix(1);
  std::string text = charset::Utf8ToCp866Lossy(utf8Line);
  if (text.size() > kInputFieldLength) text.resize(kInputFieldLength);
  return text;
}

}  // namespace cli
