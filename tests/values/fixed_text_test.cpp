/*
 * Pins down the FixedText buffer, whose text ends at a zero byte or at the end of the array, and
 * the ByteWriter and ByteReader pair, which must agree on byte order.
 */
#include "values/fixed_text.h"

#include <gtest/gtest.h>

#include "values/byte_io.h"

namespace tarnivex {
namespace {

TEST(FixedText, KeepsBytesAfterTheTerminator) {
  FixedText<8> t;
  t.bytes() = {'a', 'b', 'c', 'd', 'e', 'f', 0, 'z'};
  EXPECT_EQ(t.view(), "abcdef");
  t.assign("xy");
  EXPECT_EQ(t.view(), "xy");
  // Only x, y and the zero are written; the old d at index 3 and what follows survive.
  EXPECT_EQ(t.bytes(), (std::array<unsigned char, 8>{'x', 'y', 0, 'd', 'e', 'f', 0, 'z'}));
}

TEST(FixedText, ReadingIsBoundedWithoutTerminator) {
  FixedText<4> t;
  t.bytes() = {'a', 'b', 'c', 'd'};
  EXPECT_EQ(t.view(), "abcd");
  // The text is cut to three characters and a zero, and false reports the cut.
  EXPECT_FALSE(t.assign("too long"));
  EXPECT_EQ(t.view(), "too");
}

TEST(ByteIo, LittleEndianRoundTripAndBoundedReads) {
  ByteWriter w;
  w.u8(0x12);
  w.u16(0x3456);
  w.i32(-2);
  w.real(Real6::of(1.0L));
  const std::vector<std::uint8_t> expected{0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF,
                                           0x81, 0,    0,    0,    0,    0};
  EXPECT_EQ(w.bytes(), expected);
  ByteReader r(w.bytes());
  EXPECT_EQ(r.u8(), 0x12);
  EXPECT_EQ(r.u16(), 0x3456);
  EXPECT_EQ(r.i32(), -2);
  EXPECT_EQ(r.real().toLongDouble(), 1.0L);
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.atEnd());
  // A read past the end gives 0 and turns ok() false.
  EXPECT_EQ(r.u16(), 0);
  EXPECT_FALSE(r.ok());
}

}  // namespace
}  // namespace tarnivex
