#include "interpreter/random_source.h"

#include <random>

namespace interp {

double RandomSource::Next() {
  if (!seeded_) {
    std::random_device device;
    Seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
  }
  // SplitMix64: every seed gives a full-period sequence of well-mixed words.
  state_ += 0x9E3779B97F4A7C15u;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace interp
