// The random numbers of a run: a small generator whose sequence depends only on
// its seed, so that a run given a seed repeats its values on every machine.
#pragma once

#include <cstdint>

namespace interp {

class RandomSource {
 public:
  // Until Seed is called, the first Next seeds it from the system's entropy
  // source (only runs that use random numbers pay for that).
  RandomSource() = default;

  void Seed(std::uint64_t seed) {
    state_ = seed;
    seeded_ = true;
  }

  // The next number in [0, 1), with 53 random bits.
  double Next();

 private:
  std::uint64_t state_ = 0;
  bool seeded_ = false;
};

}  // namespace interp
