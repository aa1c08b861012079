// The program's own Russian texts are written as UTF-8 literals and become CP866
// bytes at compile time:  "Ошибка в типе"_cp  is a std::string_view of CP866 bytes.
// A character without a CP866 form makes the program fail to compile.
#pragma once

#include <cstddef>
#include <string_view>

#include "charset/cp866_table.h"

namespace charset {

// A UTF-8 string literal usable as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char bytes[N];
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
};

// The CP866 form of a literal: at most as many bytes as its UTF-8 form.
template <std::size_t N>
struct Cp866Bytes {
  char bytes[N] = {};
  std::size_t size = 0;
};

// constexpr rather than consteval: clang 14 refuses a consteval call on the
// parameter of a consteval function; it is still only evaluated by ToCp866.
constexpr char32_t DecodeAt(const char* s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = b(i);
  if (lead < 0x80) return b(i++);
  if ((lead & 0xE0) == 0xC0) {
    const char32_t u = ((lead & 0x1F) << 6) | (b(i + 1) & 0x3F);
    i += 2;
    return u;
  }
  if ((lead & 0xF0) == 0xE0) {
    const char32_t u = ((lead & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
    i += 3;
    return u;
  }
  throw "four-byte UTF-8 sequences have no CP866 form";
}

template <std::size_t N>
consteval Cp866Bytes<N> ToCp866(const Utf8Literal<N>& text) {
  Cp866Bytes<N> out;
  for (std::size_t i = 0; i + 1 < N;) {
    const int code = FindCp866(DecodeAt(text.bytes, i));
    if (code < 0) throw "character without a CP866 form";
    out.bytes[out.size++] = static_cast<char>(code);
  }
  return out;
}

template <Utf8Literal Text>
inline constexpr Cp866Bytes kCp866Of = ToCp866(Text);

}  // namespace charset

template <charset::Utf8Literal Text>
constexpr std::string_view operator""_cp() {
  return {charset::kCp866Of<Text>.bytes, charset::kCp866Of<Text>.size};
}
