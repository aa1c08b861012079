#include "cli/standard_streams.h"

#include <cstdio>

#include "charset/utf8.h"
#include "cli/text_encoding.h"

namespace cli {

namespace {

// Bytes of one input line kept before decoding; the rest of a longer line could
// never reach the input field.
constexpr std::size_t kMaxRawLine = 4096;

}  // namespace

bool StandardStreams::NextLine(std::string& cp866) {
  std::fflush(stdout);  // a prompt written before the input shows first
  buffer_.clear();
  bool gotAny = false;
  bool cut = false;
  for (int c; (c = getc_unlocked(stdin)) != EOF;) {
    gotAny = true;
    if (c == '\n') break;
    if (buffer_.size() < kMaxRawLine)
      buffer_ += static_cast<char>(c);
    else
      cut = true;
  }
  if (!gotAny) return false;
  // A cut may split the last UTF-8 character; that alone makes no line CP866.
  for (int k = 0; cut && k < 3 && !buffer_.empty() && !charset::IsValidUtf8(buffer_); ++k)
    buffer_.pop_back();
  cp866 = TypedLine(buffer_, cp866Input_);
  return true;
}

void StandardStreams::OutputLine(std::string_view cp866) {
  buffer_.clear();
  AppendScreenText(buffer_, cp866, cp866Output_);
  buffer_ += '\n';
  fwrite_unlocked(buffer_.data(), 1, buffer_.size(), stdout);
}

void StandardStreams::ErrorLine(std::string_view utf8) {
  std::fflush(stdout);  // keeps the order when both streams go to one place
  std::fprintf(stderr, "%.*s\n", static_cast<int>(utf8.size()), utf8.data());
}

}  // namespace cli
