#pragma once
// The production random source: 53 bits of a 64-bit Mersenne Twister scaled by 2^-53,
// so the result is always strictly below 1.

#include <cstdint>
#include <random>

namespace tavrelo {

class Mt53Random {
 public:
  explicit Mt53Random(std::uint64_t seed) : engine_(seed) {}
  double operator()() { return toUnit(engine_()); }
  static double toUnit(std::uint64_t bits) { return static_cast<double>(bits >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace tavrelo
