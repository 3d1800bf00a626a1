#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tarnivex {

// The 6-byte real of every record and file. Byte 0 is the exponent e (0 means
// the value 0), bytes 1..5 hold a 39-bit fraction f least significant byte
// first with the sign in bit 7 of byte 5. The value is
// (-1)^s * 2^(e - 129) * (1 + f / 2^39).
class Real6 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real6() = default;
  static constexpr Real6 fromBytes(const Bytes& bytes) { return Real6(bytes); }

  // Rounds to the nearest Real6 (a tie away from zero); a magnitude below the
  // smallest Real6 gives 0. Fails for a magnitude above the largest Real6, for
  // infinities and for NaN.
  static std::optional<Real6> fromLongDouble(long double value);

  // Like fromLongDouble, for values known to be in range (constants, results
  // bounded by the program's own limits); an out-of-range value gives 0.
  static Real6 of(long double value);

  long double toLongDouble() const;
  const Bytes& bytes() const { return bytes_; }

  // The distance from this value to the next larger magnitude of its
  // exponent: one unit in the last place of its fraction (0 for the value 0).
  long double unitInLastPlace() const;

  // The largest and the smallest positive magnitude.
  static long double largest();
  static long double smallest();

  friend bool operator==(const Real6&, const Real6&) = default;

 private:
  constexpr explicit Real6(const Bytes& bytes) : bytes_(bytes) {}
  Bytes bytes_{};
};

// Rounds a value through Real6 precision (as storing and reading back would).
// Out-of-range values are returned unchanged.
long double roundToReal6(long double value);

}  // namespace tarnivex
