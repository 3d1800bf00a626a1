#include "values/real6.h"

#include <array>
#include <cmath>

namespace tarnivex {

namespace {
constexpr int kFractionBits = 39;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kFractionBits;
constexpr std::uint64_t kFractionMask = kHiddenBit - 1;
}  // namespace

std::optional<Real6> Real6::fromLongDouble(long double value) {
  if (std::isnan(value) || std::isinf(value)) {
    return std::nullopt;
  }
  if (value == 0.0L) {
    return Real6();
  }
  const bool negative = std::signbit(value);
  int k = 0;
  // |value| = m * 2^k with 0.5 <= m < 1, so the leading 1 stands for 2^(k-1)
  // and the exponent byte is k - 1 + 129.
  const long double m = std::frexp(std::fabs(value), &k);
  int exponent = k + 128;
  if (exponent < 1) {
    return Real6();
  }
  // The long double mantissa has 64 bits, so this product is exact.
  const auto full = static_cast<std::uint64_t>(std::ldexp(m, 64));
  std::uint64_t mantissa = full >> 24;  // the top 40 bits
  if ((full >> 23) & 1U) {
    ++mantissa;  // round to nearest, a tie away from zero
  }
  if (mantissa >> (kFractionBits + 1)) {
    mantissa >>= 1;
    ++exponent;
  }
  if (exponent > 255) {
    return std::nullopt;
  }
  const std::uint64_t fraction = mantissa & kFractionMask;
  Bytes bytes{};
  bytes[0] = static_cast<std::uint8_t>(exponent);
  for (int i = 0; i < 5; ++i) {
    bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
  }
  if (negative) {
    bytes[5] |= 0x80;
  }
  return Real6(bytes);
}

Real6 Real6::of(long double value) { return fromLongDouble(value).value_or(Real6()); }

long double Real6::toLongDouble() const {
  if (bytes_[0] == 0) {
    return 0.0L;
  }
  std::uint64_t fraction = 0;
  for (int i = 0; i < 5; ++i) {
    fraction |= std::uint64_t{bytes_[1 + i]} << (8 * i);
  }
  fraction &= kFractionMask;
  // The scale 2^(e - 129 - 39) of each exponent byte, made once: a multiply
  // by an exact power of two is much faster than std::ldexp, and a repaint
  // converts every point.
  static const std::array<long double, 256> kScale = [] {
    std::array<long double, 256> scale{};
    for (int e = 0; e < 256; ++e) {
      scale[static_cast<std::size_t>(e)] = std::ldexp(1.0L, e - 129 - kFractionBits);
    }
    return scale;
  }();
  const long double magnitude = static_cast<long double>(kHiddenBit | fraction) * kScale[bytes_[0]];
  return (bytes_[5] & 0x80) ? -magnitude : magnitude;
}

long double Real6::unitInLastPlace() const {
  if (bytes_[0] == 0) return 0.0L;
  return std::ldexp(1.0L, bytes_[0] - 129 - kFractionBits);
}

long double Real6::largest() {
  return std::ldexp(static_cast<long double>((kHiddenBit << 1) - 1), 255 - 129 - kFractionBits);
}

long double Real6::smallest() { return std::ldexp(1.0L, 1 - 129); }

long double roundToReal6(long double value) {
  const auto r = Real6::fromLongDouble(value);
  return r ? r->toLongDouble() : value;
}

}  // namespace tarnivex
