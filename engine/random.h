// The 48-bit linear congruential generator with the arithmetic of POSIX srand48/lrand48:
// x' = (0x5DEECE66D * x + 0xB) mod 2^48; seeding with s sets the high 32 bits to s and the low 16
// bits to 0x330E; each draw returns the top 31 bits. Every platform makes the same choices.
#pragma once

#include <cstdint>

namespace engine {

class Rand48 {
public:
  explicit Rand48(std::int64_t seed = 0) { setSeed(seed); }
  void setSeed(std::int64_t seed) { state_ = ((static_cast<std::uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL; }
  // A value in [0, 2^31).
  std::int32_t next() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return static_cast<std::int32_t>(state_ >> 17);
  }
  // A value in [-1, 1] (the engine's effects).
  double nextSigned() { return static_cast<double>(next()) / 2147483647.0 * 2.0 - 1.0; }
  [[nodiscard]] std::uint64_t state() const { return state_; }

private:
  static constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
  static constexpr std::uint64_t kIncrement = 0xBULL;
  static constexpr std::uint64_t kMask = (1ULL << 48) - 1;
  std::uint64_t state_ = 0;
};

} // namespace engine
