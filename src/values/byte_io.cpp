/*
 * Puts multi-byte fields together from single bytes, low byte first, and takes them apart again.
 * On the reading side each field asks take() for its full size before touching the data, so it is
 * read whole or not at all. The position moves only after that check.
 */
#include "values/byte_io.h"

#include <algorithm>

namespace tarnivex {

void ByteWriter::u16(std::uint16_t v) {
  u8(static_cast<std::uint8_t>(v));
  u8(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::u32(std::uint32_t v) {
  u16(static_cast<std::uint16_t>(v));
  u16(static_cast<std::uint16_t>(v >> 16));
}

void ByteWriter::real(const Real6& v) { raw(v.bytes()); }

void ByteWriter::raw(std::span<const std::uint8_t> data) {
  bytes_.insert(bytes_.end(), data.begin(), data.end());
}

// Only checks; the caller moves pos_. With 3 bytes left u32() fails, and a later u8() gives 0 too,
// since ok_ stays false.
bool ByteReader::take(std::size_t n) {
  if (!ok_ || n > data_.size() - pos_) {
    ok_ = false;
    return false;
  }
  return true;
}

std::uint8_t ByteReader::u8() {
  if (!take(1)) return 0;
  return data_[pos_++];
}

std::uint16_t ByteReader::u16() {
  if (!take(2)) return 0;
  const auto v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

std::uint32_t ByteReader::u32() {
  if (!take(4)) return 0;
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + static_cast<std::size_t>(i)];
  pos_ += 4;
  return v;
}

Real6 ByteReader::real() {
  Real6::Bytes b{};
  raw(b);
  return Real6::fromBytes(b);
}

bool ByteReader::raw(std::span<std::uint8_t> out) {
  if (!take(out.size())) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    return false;
  }
  std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(pos_), out.size(), out.begin());
  pos_ += out.size();
  return true;
}

}  // namespace tarnivex
