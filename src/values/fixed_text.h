#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace tarnivex {

// A zero-terminated 8-bit text of fixed capacity, as records hold it. All
// Capacity bytes are kept, also those after the terminator, so that a record
// read and written again is the same byte for byte. Reading is bounded by the
// capacity whether or not a terminator is present.
template <std::size_t Capacity>
class FixedText {
  static_assert(Capacity >= 1);

 public:
  static constexpr std::size_t capacity = Capacity;
  static constexpr std::size_t maxLength = Capacity - 1;

  constexpr FixedText() = default;
  FixedText(std::string_view text) { assign(text); }  // NOLINT: texts convert

  // The text up to its terminator, or all Capacity bytes when none is present.
  std::string_view view() const {
    const char* begin = reinterpret_cast<const char*>(bytes_.data());
    const void* end = std::memchr(begin, 0, Capacity);
    const std::size_t length =
        end ? static_cast<std::size_t>(static_cast<const char*>(end) - begin) : Capacity;
    return {begin, length};
  }
  std::string str() const { return std::string(view()); }
  std::size_t length() const { return view().size(); }
  bool empty() const { return bytes_[0] == 0; }

  // Writes at most maxLength characters and a terminator; the bytes after the
  // terminator keep what they held. Returns false when the text was cut.
  bool assign(std::string_view text) {
    const std::size_t n = std::min(text.size(), maxLength);
    std::copy_n(text.data(), n, reinterpret_cast<char*>(bytes_.data()));
    bytes_[n] = 0;
    return n == text.size();
  }

  std::array<unsigned char, Capacity>& bytes() { return bytes_; }
  const std::array<unsigned char, Capacity>& bytes() const { return bytes_; }

  friend bool operator==(const FixedText&, const FixedText&) = default;

 private:
  std::array<unsigned char, Capacity> bytes_{};
};

// The 21-byte text (20 characters) of most record fields and control texts.
using Text21 = FixedText<21>;

}  // namespace tarnivex
