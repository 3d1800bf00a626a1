/*
 * Turns values into a flat run of bytes and back. No tags or lengths stand between the fields, so
 * a reader must ask for the same fields in the order they were written. The writer grows its own
 * buffer, while the reader walks a span it does not own and whose bytes must outlive it.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "values/fixed_text.h"
#include "values/real6.h"

namespace tarnivex {

// Appends little-endian fields to a byte buffer.
class ByteWriter {
 public:
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void u16(std::uint16_t v);
  // The cast keeps the bit pattern: -2 is written as FE FF, and ByteReader::i16() gives -2 again.
  void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void u32(std::uint32_t v);
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void boolean(bool v) { u8(v ? 1 : 0); }
  void real(const Real6& v);
  void raw(std::span<const std::uint8_t> data);
  template <std::size_t N>
  void text(const FixedText<N>& t) {
    raw(t.bytes());
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  // Moves the buffer out without a copy, so use bytes() and size() before this call.
  std::vector<std::uint8_t> take() { return std::move(bytes_); }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads little-endian fields from a byte span. Reading past the end sets
// ok() to false and gives zeros; it never reads outside the span.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::uint8_t u8();
  std::uint16_t u16();
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::uint32_t u32();
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  bool boolean() { return u8() != 0; }
  Real6 real();
  bool raw(std::span<std::uint8_t> out);
  template <std::size_t N>
  void text(FixedText<N>& t) {
    raw(t.bytes());
  }

  bool ok() const { return ok_; }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return data_.size() - pos_; }
  // Stays true when a read past the last byte fails, so check ok() as well.
  bool atEnd() const { return pos_ == data_.size(); }

 private:
  bool take(std::size_t n);
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace tarnivex
