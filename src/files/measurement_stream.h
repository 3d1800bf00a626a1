#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/measurement_header.h"
#include "model/measured_point.h"

namespace tarnivex {

// The data file is an object stream: a collection object (type id 50, then
// its count, limit and delta) whose items are the measured points (type id
// 630) followed by one header (type id 631). All integers 16-bit
// little-endian; with N points the file has 763 + 14 * N bytes.
inline constexpr std::uint16_t kCollectionTypeId = 50;
inline constexpr std::uint16_t kPointTypeId = 630;
inline constexpr std::uint16_t kHeaderTypeId = 631;

// Capacity of the window's point collection, written as the limit.
inline constexpr std::uint16_t kPointCollectionLimit = 16100;
// The most items any collection holds; a stream that claims more is refused.
inline constexpr std::size_t kMaxCollectionItems = 16380;
inline constexpr std::size_t kMaxStreamPoints = kMaxCollectionItems - 1;

inline constexpr std::size_t kStreamPrefixSize = 8;  // id, count, limit, delta
inline constexpr std::size_t kPointItemSize = 14;    // id, time, current
inline constexpr std::size_t kHeaderItemSize = 755;  // id and 753 bytes of fields

constexpr std::size_t measurementFileSize(std::size_t points) {
  return kStreamPrefixSize + kPointItemSize * points + kHeaderItemSize;
}
inline constexpr std::size_t kMaxMeasurementFileSize = measurementFileSize(kMaxStreamPoints);

// What a data file holds.
struct MeasurementData {
  std::vector<MeasuredPoint> points;
  MeasurementHeader header;
  std::uint16_t limit = kPointCollectionLimit;  // as read; not used for anything
  std::uint16_t delta = 0;
  // Bytes of the stream object read; anything after it in the file is not
  // part of the measurement.
  std::size_t streamSize = 0;
};

// The stream image of points and header. nullopt when there are more points
// than a collection can hold with its header (kMaxStreamPoints).
std::optional<std::vector<std::uint8_t>> encodeMeasurement(
    std::span<const MeasuredPoint> points, const MeasurementHeader& header,
    std::uint16_t limit = kPointCollectionLimit, std::uint16_t delta = 0);

// The result of reading a stream: the data, or what is wrong with the bytes
// (a phrase such as "it holds no items", to follow the file's name).
struct MeasurementDecode {
  std::optional<MeasurementData> data;
  std::string problem;
};

// Reads one stream object from the start of bytes and checks all of it
// before accepting it: the collection's type id, a count of 1..16380, room
// for as many items as the count says, points followed by exactly one
// header. Bytes after the object are ignored.
MeasurementDecode decodeMeasurement(std::span<const std::uint8_t> bytes);

// decodeMeasurement of bytes that come in pieces (a file read a block at a
// time): each piece is decoded as it comes, the points straight into the
// points of the result, and finish() gives what decodeMeasurement would
// give for all the pieces one after the other, the same problem included.
class MeasurementDecoder {
 public:
  // The next bytes of the stream; an item may be split between pieces.
  void add(std::span<const std::uint8_t> bytes);
  // The data, or what is wrong with the bytes added.
  MeasurementDecode finish();

 private:
  enum class Part { Prefix, Points, Header, Done };
  // The bytes the part being read takes next: the prefix, a point, the header.
  std::size_t wanted() const;
  void take(const std::uint8_t* item);

  Part part_ = Part::Prefix;
  std::size_t received_ = 0;  // bytes added in all
  // An item split between pieces, put together here.
  std::array<std::uint8_t, kHeaderItemSize> pending_{};
  std::size_t pendingSize_ = 0;
  std::size_t count_ = 0;
  std::size_t pointsRead_ = 0;
  // What is wrong, by the order decodeMeasurement checks in: the prefix's
  // problem (final, whatever follows), then one of a point or the header,
  // which a stream shorter than its count hides.
  std::string prefixProblem_;
  std::string itemProblem_;
  MeasurementData data_;
};

}  // namespace tarnivex

namespace tarnivex {

// The header's 753 bytes of fields as a data file ends with them (without
// the type id), for other files that carry a measurement's header.
inline constexpr std::size_t kHeaderFieldsSize = kHeaderItemSize - 2;
std::vector<std::uint8_t> encodeHeaderFields(const MeasurementHeader& header);
// nullopt unless bytes holds exactly kHeaderFieldsSize bytes.
std::optional<MeasurementHeader> decodeHeaderFields(std::span<const std::uint8_t> bytes);

}  // namespace tarnivex
