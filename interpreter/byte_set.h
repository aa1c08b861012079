// A set of 256 one-byte members (token kinds, characters) as a 32-byte bit set,
// usable in constant tables.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace interp {

// Maps each member to a code from 0 to 255 and keeps one bit per code in four 64-bit words. Range,
// union and Without build new sets, while Add and Remove change the set in place.
template <class Member>
class ByteSet {
 public:
  constexpr ByteSet() = default;
  constexpr ByteSet(std::initializer_list<Member> members) {
    for (const Member m : members) Add(m);
  }

  // Every member from `first` to `last`, both included.
  static constexpr ByteSet Range(Member first, Member last) {
    ByteSet set;
    // The unsigned counter can pass 255, so a range ending there still stops; `first` above `last`
    // gives an empty set.
    for (unsigned code = Code(first); code <= Code(last); ++code)
      set.Add(static_cast<Member>(code));
    return set;
  }

  constexpr bool Contains(Member m) const {
    const unsigned code = Code(m);
    // Code 70 is bit 6 of word 1.
    return (words_[code / 64] >> (code % 64)) & 1u;
  }
  constexpr void Add(Member m) {
    const unsigned code = Code(m);
    words_[code / 64] |= std::uint64_t{1} << (code % 64);
  }
  constexpr void Remove(Member m) {
    const unsigned code = Code(m);
    words_[code / 64] &= ~(std::uint64_t{1} << (code % 64));
  }

  constexpr ByteSet operator|(const ByteSet& other) const {
    ByteSet set;
    for (unsigned w = 0; w < 4; ++w) set.words_[w] = words_[w] | other.words_[w];
    return set;
  }
  constexpr ByteSet Without(Member m) const {
    ByteSet set = *this;
    set.Remove(m);
    return set;
  }

  friend constexpr bool operator==(const ByteSet&, const ByteSet&) = default;

 private:
  // Through uint8_t a negative char such as -128 becomes 128, which stays within the array.
  static constexpr unsigned Code(Member m) { return static_cast<std::uint8_t>(m); }

  std::array<std::uint64_t, 4> words_{};
};

}  // namespace interp
