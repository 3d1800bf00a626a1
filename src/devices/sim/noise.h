#pragma once

#include <cmath>
#include <cstdint>

namespace tarnivex::sim {

// A small, fast pseudo-random source for the instrument's noise
// (xorshift64*). Deterministic from its seed.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint64_t seed) : state_(seed != 0 ? seed : 0x9E3779B97F4A7C15ull) {}

  std::uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }

  // Triangular noise in (-1, 1): the sum of two uniform values, standard
  // deviation 1 / sqrt(6). Cheap enough for every reading.
  double triangular() {
    const std::uint64_t bits = next();
    constexpr double kScale = 1.0 / 4294967296.0;
    const double a = static_cast<double>(bits & 0xFFFFFFFFu) * kScale;
    const double b = static_cast<double>(bits >> 32) * kScale;
    return a + b - 1.0;
  }

  // Standard normal noise (Box-Muller, one value per call).
  double normal() {
    constexpr double kScale = 1.0 / 9007199254740992.0;  // 2^-53
    const double u1 = (static_cast<double>(next() >> 11) + 1.0) * kScale;
    const double u2 = static_cast<double>(next() >> 11) * kScale;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
  }

 private:
  std::uint64_t state_;
};

}  // namespace tarnivex::sim
