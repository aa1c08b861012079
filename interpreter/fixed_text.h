// A string of at most N bytes held in place, with no heap storage: token texts,
// names, literals, output lines and typed input all have a fixed maximum length
// in this language, and a longer text is cut, never rejected. Only the bytes in
// use are ever read or copied, so an empty text costs nothing to make or copy
// (values are made and copied for every operand of every expression).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace interp {

template <std::size_t N>
class FixedText {
  static_assert(N > 0 && N <= 255, "the length is held in one byte");

 public:
  constexpr FixedText() {}
  constexpr explicit FixedText(std::string_view text) { Assign(text); }
  constexpr FixedText(const FixedText& other) { Assign(other.View()); }
  constexpr FixedText& operator=(const FixedText& other) {
    if (this != &other) Assign(other.View());
    return *this;
  }

  // Replaces the content with `text`, cut to N bytes.
  constexpr void Assign(std::string_view text) {
    length_ = 0;
    Append(text);
  }
  // Appends as much of `text` as still fits.
  constexpr void Append(std::string_view text) {
    const std::size_t room = N - length_;
    const std::size_t n = text.size() < room ? text.size() : room;
    for (std::size_t i = 0; i < n; ++i) chars_[length_ + i] = text[i];
    length_ = static_cast<std::uint8_t>(length_ + n);
  }
  constexpr void Append(char c) {
    if (length_ < N) chars_[length_++] = c;
  }
  constexpr void Clear() { length_ = 0; }

  constexpr std::string_view View() const { return {chars_, length_}; }
  constexpr std::size_t Size() const { return length_; }
  constexpr bool Empty() const { return length_ == 0; }
  static constexpr std::size_t Capacity() { return N; }

  friend constexpr bool operator==(const FixedText& a, const FixedText& b) {
    return a.View() == b.View();
  }

 private:
  std::uint8_t length_ = 0;
  char chars_[N];  // the first length_ bytes are the text
};

}  // namespace interp
