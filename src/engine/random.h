#pragma once
// The production random source: SplitMix64 (small, fast, and statistically sound for a
// game), its top 53 bits scaled by 2^-53 so that the result is always strictly below 1.

#include <cstdint>
#include <functional>

namespace tavrelo {

// Uniform random numbers 0 <= r < 1.
using UniformRandom = std::function<double()>;

class UnitRandom {
 public:
  explicit UnitRandom(std::uint64_t seed) : state_(seed) {}
  double operator()() { return toUnit(next()); }
  static double toUnit(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

}  // namespace tavrelo
