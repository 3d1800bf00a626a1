/*
 * Pins the byte layout of the 979-byte settings image. The expected bytes are built by hand with
 * put and putText or looked up at fixed offsets, then compared with encodeSettings; decodeSettings
 * must undo the encoding, bytes behind text terminators included.
 */
#include "files/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace tarnivex {
namespace {

void put(std::vector<std::uint8_t>& image, std::size_t offset,
         std::initializer_list<std::uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Copies the text without its terminator, so the image must already hold a zero behind it.
void putText(std::vector<std::uint8_t>& image, std::size_t offset, const char* text) {
  std::memcpy(image.data() + offset, text, std::strlen(text));
}

TEST(Settings, DefaultImageIsZeroExceptTheListedDefaults) {
  std::vector<std::uint8_t> expected(kSettingsSize, 0);
  put(expected, 0, {50, 0});
  put(expected, 2, {0x81, 0, 0, 0, 0, 0});
  putText(expected, 648, "0");
  putText(expected, 669, "100 s");
  putText(expected, 690, "-1");
  putText(expected, 711, "1 uA");
  putText(expected, 732, "100 mV");
  put(expected, 753, {0x02, 0x01, 0x01, 0x02});
  put(expected, 757, {0xFF, 0x00, 0x00, 0x00});
  // Seventeen four-byte values from 761 to 828: one at 761, then the 16 customColors from 765.
  for (std::size_t offset = 761; offset < 829; offset += 4)
    put(expected, offset, {0xFF, 0xFF, 0xFF, 0});
  put(expected, 897, {0x85, 0, 0, 0, 0, 0});
  put(expected, 903, {0x85, 0, 0, 0, 0, 0x40});
  put(expected, 909, {0x82, 0, 0, 0, 0, 0});
  put(expected, 915, {0x81, 0, 0, 0, 0, 0});
  put(expected, 921, {12, 0});
  put(expected, 935, {3, 2, 2});
  putText(expected, 939, "Times New Roman");

  EXPECT_EQ(encodeSettings(defaultSettings()), expected);
}

// Any 979-byte image, with garbage after every terminator, decodes and
// encodes back to itself.
TEST(Settings, AnyImageRoundTripsByteForByte) {
  std::vector<std::uint8_t> image(kSettingsSize);
  // The byte at offset o is (7 + o) mod 256, since the uint8_t counter wraps after 255.
  // Neighbouring bytes differ, so a field read or written one byte off shows up.
  std::iota(image.begin(), image.end(), std::uint8_t{7});
  const std::optional<Settings> decoded = decodeSettings(image);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(encodeSettings(*decoded), image);
}

TEST(Settings, FieldsLieAtTheirOffsets) {
  Settings s = defaultSettings();
  s.description[9].assign("last comment");
  s.description[9].bytes()[63] = 0xAB;  // after the terminator
  s.fileDirectory.assign("C:\\DATA\\RUNS");
  s.fileDirectory.bytes()[67] = 0xCD;
  s.customColors[15] = 0x00123456;
  s.pageLayout.printFont.weight = 700;
  s.pageLayout.printFont.pitchAndFamily = 0x22;
  s.pageLayout.printFontColor = 0x00010203;
  s.pageLayout.printLineColor = 0x00A0B0C0;
  s.adcInput = 5;
  const std::vector<std::uint8_t> image = encodeSettings(s);
  ASSERT_EQ(image.size(), kSettingsSize);

  EXPECT_EQ(std::memcmp(image.data() + 8 + 64 * 9, "last comment", 13), 0);
  EXPECT_EQ(image[8 + 64 * 9 + 63], 0xAB);
  EXPECT_EQ(std::memcmp(image.data() + 829, "C:\\DATA\\RUNS", 13), 0);
  EXPECT_EQ(image[829 + 67], 0xCD);
  // Colours are stored low byte first: entry 15 at 765 + 60 = 825 holds 0x56, 0x34, 0x12, 0x00.
  EXPECT_EQ(image[765 + 60], 0x56);
  EXPECT_EQ(image[765 + 62], 0x12);
  // 700 is 0x02BC, so 0xBC lies at 929 and 0x02 at 930.
  EXPECT_EQ(image[921 + 8], 700 & 0xFF);
  EXPECT_EQ(image[921 + 9], 700 >> 8);
  EXPECT_EQ(image[921 + 17], 0x22);
  EXPECT_EQ(image[971], 0x03);
  EXPECT_EQ(image[975], 0xC0);
  EXPECT_EQ(image[977], 0xA0);
  EXPECT_EQ(image[756], 5);
  EXPECT_EQ(kPageLayoutOffset + kPageLayoutSize, kSettingsSize);
  EXPECT_EQ(decodeSettings(image), s);
}

TEST(Settings, DecodeNeedsAWholeRecordAndUsesOnlyTheFirst) {
  std::vector<std::uint8_t> image = encodeSettings(defaultSettings());
  EXPECT_FALSE(decodeSettings(std::span(image).first(kSettingsSize - 1)));
  // Resizing keeps the 979 bytes of the record and adds 100 of 0xEE behind them, which decoding
  // must ignore.
  image.resize(kSettingsSize + 100, 0xEE);
  EXPECT_EQ(decodeSettings(image), defaultSettings());
}

}  // namespace
}  // namespace tarnivex
