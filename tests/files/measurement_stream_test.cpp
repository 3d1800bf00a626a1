/*
 * Checks how measured points and a header are encoded into a byte stream and decoded again. The
 * layout tests fix an 8-byte prefix that starts with type id 50 and the item count, then one item
 * per point (id 630) and last the header item (id 631). Every item starts with its two-byte id, so
 * N points take 8 + 14 * N + 755 bytes. The later tests damage, lengthen or split copies of a good
 * stream and compare what the decoder returns.
 */
#include "files/measurement_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace tarnivex {
namespace {

// Reads two bytes with the low one first, so 0xE4, 0x3E gives 16100. The index is not checked:
// offset + 1 must lie inside b.
std::uint16_t u16At(const std::vector<std::uint8_t>& b, std::size_t offset) {
  return static_cast<std::uint16_t>(b[offset] | (b[offset + 1] << 8));
}

// Overwrites two bytes in place, low byte first, and never grows b: 1234 (0x04D2) is stored as
// 0xD2, 0x04.
void putU16(std::vector<std::uint8_t>& b, std::size_t offset, std::uint16_t v) {
  b[offset] = static_cast<std::uint8_t>(v);
  b[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Sets stray bytes behind text terminators as well as values, so a comparison fails if texts are
// carried only up to their terminator.
MeasurementHeader sampleHeader() {
  Settings s = defaultSettings();
  s.description[0].assign("2024.03.01");
  s.description[2].assign("ferrocyanide");
  s.description[2].bytes()[50] = 0x3C;  // after the terminator
  s.timeAxis.to.bytes()[19] = 0x01;
  s.potentialText.assign("250 mV");
  s.damping = 75;
  s.period = Real6::of(0.5L);
  return headerFromSettings(s);
}

// The values depend on k alone, so a second call with the same n gives equal points to compare
// against. Currents take both signs: sin(1) is positive, sin(4) negative.
std::vector<MeasuredPoint> samplePoints(std::size_t n) {
  std::vector<MeasuredPoint> points(n);
  for (std::size_t k = 0; k < n; ++k) {
    points[k] = {Real6::of(0.5L * static_cast<long double>(k)),
                 Real6::of(1e-7L * std::sin(static_cast<double>(k)))};
  }
  return points;
}

// With no points the header is the only item: the count is 1 and its id 631 follows the prefix at
// offset 8, giving 8 + 755 = 763 bytes.
TEST(MeasurementStream, EmptyMeasurementIs763BytesWithCountOne) {
  const auto bytes = encodeMeasurement({}, sampleHeader());
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 763U);
  EXPECT_EQ(u16At(*bytes, 0), 50);
  EXPECT_EQ(u16At(*bytes, 2), 1);
  EXPECT_EQ(u16At(*bytes, 4), 16100);
  EXPECT_EQ(u16At(*bytes, 6), 0);
  EXPECT_EQ(u16At(*bytes, 8), 631);

  const MeasurementDecode decoded = decodeMeasurement(*bytes);
  ASSERT_TRUE(decoded.data) << decoded.problem;
  EXPECT_TRUE(decoded.data->points.empty());
  EXPECT_EQ(decoded.data->header, sampleHeader());
}

TEST(MeasurementStream, OnePointLaysOutAsTheFileFormatSays) {
  const MeasuredPoint point{Real6::of(12.5L), Real6::of(-2.5e-7L)};
  const MeasurementHeader header = sampleHeader();
  const auto bytes = encodeMeasurement(std::vector{point}, header);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->size(), 777U);
  EXPECT_EQ(u16At(*bytes, 2), 2);
  EXPECT_EQ(u16At(*bytes, 8), 630);
  EXPECT_EQ(std::memcmp(bytes->data() + 10, point.time.bytes().data(), 6), 0);
  EXPECT_EQ(std::memcmp(bytes->data() + 16, point.current.bytes().data(), 6), 0);
  EXPECT_EQ(u16At(*bytes, 22), 631);
  // For N = 1 this is 24, just past the header's id at 22. The ten 64-byte description lines come
  // first, the five 21-byte texts start at h + 640, and damping and period end the stream at h +
  // 753 = 777.
  const std::size_t h = 24;  // header fields at 10 + 14 * N
  EXPECT_EQ(std::memcmp(bytes->data() + h, header.description[0].bytes().data(), 64), 0);
  EXPECT_EQ((*bytes)[h + 128 + 50], 0x3C);
  // The compared length counts the terminating zero, so a longer text that merely starts the same
  // would fail.
  EXPECT_EQ(std::memcmp(bytes->data() + h + 640, "0", 2), 0);
  EXPECT_EQ(std::memcmp(bytes->data() + h + 661, "100 s", 6), 0);
  EXPECT_EQ((*bytes)[h + 661 + 19], 0x01);
  EXPECT_EQ(std::memcmp(bytes->data() + h + 682, "-1", 3), 0);
  EXPECT_EQ(std::memcmp(bytes->data() + h + 703, "1 uA", 5), 0);
  EXPECT_EQ(std::memcmp(bytes->data() + h + 724, "250 mV", 7), 0);
  EXPECT_EQ(u16At(*bytes, h + 745), 75);
  EXPECT_EQ(std::memcmp(bytes->data() + h + 747, Real6::of(0.5L).bytes().data(), 6), 0);

  const MeasurementDecode decoded = decodeMeasurement(*bytes);
  ASSERT_TRUE(decoded.data) << decoded.problem;
  EXPECT_EQ(decoded.data->points, std::vector{point});
  EXPECT_EQ(decoded.data->header, header);
}

TEST(MeasurementStream, AFullRunOf16000PointsRoundTripsBitForBit) {
  const std::vector<MeasuredPoint> points = samplePoints(16000);
  const auto bytes = encodeMeasurement(points, sampleHeader());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 224763U);
  const MeasurementDecode decoded = decodeMeasurement(*bytes);
  ASSERT_TRUE(decoded.data) << decoded.problem;
  EXPECT_EQ(decoded.data->points, points);
  EXPECT_EQ(decoded.data->header, sampleHeader());
  // The decoded limit and delta are passed back too, so the second encoding rests on what was
  // decoded.
  EXPECT_EQ(encodeMeasurement(decoded.data->points, decoded.data->header, decoded.data->limit,
                              decoded.data->delta),
            bytes);
}

// The header counts as an item, so 16379 points make a collection of 16380; one more point would
// make 16381, and the encoder returns nothing.
TEST(MeasurementStream, TheLargestCollectionIsAcceptedAndNoMore) {
  EXPECT_TRUE(decodeMeasurement(*encodeMeasurement(samplePoints(16379), sampleHeader())).data);
  EXPECT_FALSE(encodeMeasurement(samplePoints(16380), sampleHeader()));
}

TEST(MeasurementStream, BytesAfterTheStreamObjectAreIgnored) {
  const std::vector<std::uint8_t> good = *encodeMeasurement(samplePoints(3), sampleHeader());
  // The third tail is a complete second stream, so the decoder must stop at the count of the first
  // instead of reading on into another collection.
  const std::vector<std::vector<std::uint8_t>> tails = {
      {0}, std::vector<std::uint8_t>(5000, 0xFF), good};
  for (const auto& tail : tails) {
    std::vector<std::uint8_t> bytes = good;
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    const MeasurementDecode decoded = decodeMeasurement(bytes);
    ASSERT_TRUE(decoded.data) << tail.size() << ": " << decoded.problem;
    EXPECT_EQ(decoded.data->points, samplePoints(3));
    EXPECT_EQ(decoded.data->header, sampleHeader());
    EXPECT_EQ(decoded.data->streamSize, good.size());
  }
}

TEST(MeasurementStream, MalformedStreamsAreRefusedWithAReason) {
  const std::vector<std::uint8_t> good = *encodeMeasurement(samplePoints(3), sampleHeader());
  const std::size_t headerAt = 8 + 14 * 3;
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* reason;  // part of the problem text
  };
  // The two wrong counts fail for different reasons. Count 5 needs 8 + 14 * 4 + 755 = 819 bytes
  // and only 805 are there. Count 3 needs 791, so the length passes, but the third item, where the
  // header should be, is a point.
  const Case cases[] = {
      {"empty file", [](auto& b) { b.clear(); }, "too short"},
      {"cut inside the prefix", [](auto& b) { b.resize(7); }, "too short"},
      {"unregistered first id", [](auto& b) { putU16(b, 0, 1234); }, "unknown type id 1234"},
      {"begins with a point", [](auto& b) { putU16(b, 0, 630); },
       "does not begin with a collection"},
      {"begins with an empty item", [](auto& b) { putU16(b, 0, 0); }, "unknown type id 0"},
      {"count 0", [](auto& b) { putU16(b, 2, 0); }, "no items"},
      {"count above the largest collection", [](auto& b) { putU16(b, 2, 16381); }, "16381 items"},
      {"count larger than the file", [](auto& b) { putU16(b, 2, 5); }, "shorter than"},
      {"count smaller than the points", [](auto& b) { putU16(b, 2, 3); }, "last item"},
      {"cut short by one byte", [](auto& b) { b.pop_back(); }, "shorter than"},
      {"a header among the points", [](auto& b) { putU16(b, 8 + 14, 631); }, "item 2 of 4"},
      {"an empty item among the points", [](auto& b) { putU16(b, 8, 0); }, "item 1 of 4"},
      {"a collection among the points", [](auto& b) { putU16(b, 8 + 28, 50); }, "item 3 of 4"},
      {"no header at the end", [&](auto& b) { putU16(b, headerAt, 630); }, "last item"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    const MeasurementDecode decoded = decodeMeasurement(bytes);
    EXPECT_FALSE(decoded.data) << c.name;
    EXPECT_NE(decoded.problem.find(c.reason), std::string::npos)
        << c.name << ": " << decoded.problem;
  }
}

// A file read a block at a time: the decoder gets the bytes in pieces that
// split the prefix, the points and the header anywhere, and must come to
// what one piece gives, the same data or the same problem.
TEST(MeasurementStream, BytesInPiecesDecodeAsOnePiece) {
  const std::vector<std::uint8_t> good = *encodeMeasurement(samplePoints(40), sampleHeader());
  std::vector<std::vector<std::uint8_t>> streams = {good};
  auto damaged = [&](std::size_t offset, std::uint16_t id) {
    std::vector<std::uint8_t> b = good;
    putU16(b, offset, id);
    return b;
  };
  streams.push_back(damaged(8 + 14 * 17, 631));  // a header among the points
  streams.push_back(damaged(8 + 14 * 40, 630));  // no header at the end
  streams.push_back(damaged(2, 3));              // fewer items than points
  streams.push_back(damaged(0, 630));            // no collection
  streams.push_back(std::vector<std::uint8_t>(good.begin(), good.end() - 1));  // cut short
  streams.push_back(std::vector<std::uint8_t>(good.begin(), good.begin() + 5));
  // Item 4 gets id 0, and the cut leaves 300 of 1323 bytes. A decoder fed in pieces meets the bad
  // id before it can know that the length is short, so it has to hold that problem back until
  // finish().
  std::vector<std::uint8_t> cutAndDamaged = damaged(8 + 14 * 3, 0);
  cutAndDamaged.resize(300);  // too short comes before the damaged point
  streams.push_back(cutAndDamaged);
  std::vector<std::uint8_t> longer = good;
  longer.insert(longer.end(), 3000, 0xEE);
  streams.push_back(longer);

  for (const std::vector<std::uint8_t>& bytes : streams) {
    const MeasurementDecode whole = decodeMeasurement(bytes);
    // 13, 14 and 15 lie around a point's length, 754 and 755 around that of the header with its
    // id. 4096 takes every stream but the lengthened one (4323 bytes) in one piece.
    for (const std::size_t piece : {1, 3, 13, 14, 15, 754, 755, 4096}) {
      MeasurementDecoder decoder;
      for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.add(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)));
      }
      const MeasurementDecode pieces = decoder.finish();
      EXPECT_EQ(pieces.problem, whole.problem) << bytes.size() << " in pieces of " << piece;
      // Asserted first, because the block below dereferences both results after testing only the
      // whole one.
      ASSERT_EQ(pieces.data.has_value(), whole.data.has_value());
      if (whole.data) {
        EXPECT_EQ(pieces.data->points, whole.data->points);
        EXPECT_EQ(pieces.data->header, whole.data->header);
        EXPECT_EQ(pieces.data->streamSize, whole.data->streamSize);
      }
    }
  }
  EXPECT_EQ(decodeMeasurement(cutAndDamaged).problem,
            "its length of 300 bytes is shorter than its 41 items, which take 1323 bytes");
  EXPECT_EQ(decodeMeasurement(streams[1]).problem,
            "item 18 of 41 is not a measured point (type id 631)");
}

TEST(MeasurementHeader, CarriesOnlyItsFieldsBetweenSettings) {
  Settings target = defaultSettings();
  // The header does not carry these two fields, so applyHeader must leave them alone while it
  // overwrites the descriptions, axis and damping.
  target.electrodes = 4;
  target.lineColor = 0x00112233;
  Settings source = defaultSettings();
  source.description[5].assign("comment");
  source.currentAxis.to.assign("10 nA");
  source.damping = 10;
  applyHeader(headerFromSettings(source), target);
  EXPECT_EQ(target.description, source.description);
  EXPECT_EQ(target.currentAxis, source.currentAxis);
  EXPECT_EQ(target.damping, 10);
  EXPECT_EQ(target.electrodes, 4);
  EXPECT_EQ(target.lineColor, 0x00112233U);
}

}  // namespace
}  // namespace tarnivex
