#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "values/axis.h"
#include "values/byte_io.h"
#include "values/fixed_text.h"
#include "values/real6.h"

namespace tarnivex {

// Field-by-field transfer of a record through the little-endian byte writer
// and reader. A record describes its layout once, as a function template
// that calls field() for each member in file order; the same function then
// encodes (with RecordWriter on a const record) and decodes (with
// RecordReader on a mutable one).
class RecordWriter {
 public:
  void field(std::int16_t v) { out_.i16(v); }
  void field(std::uint16_t v) { out_.u16(v); }
  void field(std::uint8_t v) { out_.u8(v); }
  void field(std::uint32_t v) { out_.u32(v); }
  void field(const Real6& v) { out_.real(v); }
  template <std::size_t N>
  void field(const FixedText<N>& t) {
    out_.text(t);
  }
  void field(const AxisTexts& a) {
    field(a.from);
    field(a.to);
  }
  template <class T, std::size_t N>
  void field(const std::array<T, N>& items) {
    for (const T& item : items) field(item);
  }

  ByteWriter& out() { return out_; }

 private:
  ByteWriter out_;
};

class RecordReader {
 public:
  explicit RecordReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

  void field(std::int16_t& v) { v = in_.i16(); }
  void field(std::uint16_t& v) { v = in_.u16(); }
  void field(std::uint8_t& v) { v = in_.u8(); }
  void field(std::uint32_t& v) { v = in_.u32(); }
  void field(Real6& v) { v = in_.real(); }
  template <std::size_t N>
  void field(FixedText<N>& t) {
    in_.text(t);
  }
  void field(AxisTexts& a) {
    field(a.from);
    field(a.to);
  }
  template <class T, std::size_t N>
  void field(std::array<T, N>& items) {
    for (T& item : items) field(item);
  }

  ByteReader& in() { return in_; }

 private:
  ByteReader in_;
};

}  // namespace tarnivex
