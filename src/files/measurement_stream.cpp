#include "files/measurement_stream.h"

#include <algorithm>

#include "files/record_io.h"

namespace tarnivex {

namespace {

template <class Io, class Header>
void transferHeader(Io& io, Header& h) {
  io.field(h.description);
  io.field(h.timeAxis);
  io.field(h.currentAxis);
  io.field(h.potentialText);
  io.field(h.damping);
  io.field(h.period);
}

bool isRegistered(std::uint16_t id) {
  return id == kCollectionTypeId || id == kPointTypeId || id == kHeaderTypeId;
}

std::string typeIdText(std::uint16_t id) { return "type id " + std::to_string(id); }

// The points are the bulk of a file (up to 16379 items of 14 bytes), so they
// are laid down and picked up field by field straight in a buffer sized once,
// little-endian as everywhere else.
void putU16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t getU16(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

void putReal(std::uint8_t* at, const Real6& v) { std::copy_n(v.bytes().data(), 6, at); }

Real6 getReal(const std::uint8_t* at) {
  Real6::Bytes b;
  std::copy_n(at, 6, b.data());
  return Real6::fromBytes(b);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeMeasurement(std::span<const MeasuredPoint> points,
                                                           const MeasurementHeader& header,
                                                           std::uint16_t limit,
                                                           std::uint16_t delta) {
  if (points.size() > kMaxStreamPoints) return std::nullopt;
  RecordWriter headerWriter;
  transferHeader(headerWriter, header);
  const std::vector<std::uint8_t>& headerFields = headerWriter.out().bytes();

  std::vector<std::uint8_t> bytes(measurementFileSize(points.size()));
  std::uint8_t* at = bytes.data();
  putU16(at, kCollectionTypeId);
  putU16(at + 2, static_cast<std::uint16_t>(points.size() + 1));
  putU16(at + 4, limit);
  putU16(at + 6, delta);
  at += kStreamPrefixSize;
  for (const MeasuredPoint& p : points) {
    putU16(at, kPointTypeId);
    putReal(at + 2, p.time);
    putReal(at + 8, p.current);
    at += kPointItemSize;
  }
  putU16(at, kHeaderTypeId);
  std::copy(headerFields.begin(), headerFields.end(), at + 2);
  return bytes;
}

MeasurementDecode decodeMeasurement(std::span<const std::uint8_t> bytes) {
  auto refuse = [](std::string problem) { return MeasurementDecode{std::nullopt, problem}; };
  if (bytes.size() < kStreamPrefixSize) {
    return refuse("it is too short to be a measurement data file (" + std::to_string(bytes.size()) +
                  " bytes)");
  }
  const std::uint16_t id = getU16(bytes.data());
  if (!isRegistered(id)) {
    return refuse("it is not a measurement data file (it begins with the unknown " +
                  typeIdText(id) + ")");
  }
  if (id != kCollectionTypeId) {
    return refuse("it does not begin with a collection of points (it begins with " +
                  typeIdText(id) + ")");
  }
  const std::size_t count = getU16(bytes.data() + 2);
  MeasurementData data;
  data.limit = getU16(bytes.data() + 4);
  data.delta = getU16(bytes.data() + 6);
  if (count == 0) return refuse("its collection holds no items, not even the header");
  if (count > kMaxCollectionItems) {
    return refuse("its collection claims " + std::to_string(count) + " items, more than the " +
                  std::to_string(kMaxCollectionItems) + " a collection can hold");
  }
  const std::size_t pointCount = count - 1;
  const std::size_t expected = measurementFileSize(pointCount);
  if (bytes.size() != expected) {
    return refuse("its length of " + std::to_string(bytes.size()) + " bytes does not match its " +
                  std::to_string(count) + " items, which take " + std::to_string(expected) +
                  " bytes");
  }
  data.points.resize(pointCount);
  const std::uint8_t* at = bytes.data() + kStreamPrefixSize;
  for (std::size_t k = 0; k < pointCount; ++k, at += kPointItemSize) {
    const std::uint16_t itemId = getU16(at);
    if (itemId != kPointTypeId) {
      return refuse("item " + std::to_string(k + 1) + " of " + std::to_string(count) +
                    " is not a measured point (" + typeIdText(itemId) + ")");
    }
    data.points[k].time = getReal(at + 2);
    data.points[k].current = getReal(at + 8);
  }
  RecordReader reader(bytes.subspan(expected - kHeaderItemSize));
  ByteReader& in = reader.in();
  const std::uint16_t lastId = in.u16();
  if (lastId != kHeaderTypeId) {
    return refuse("its last item is not a measurement header (" + typeIdText(lastId) + ")");
  }
  transferHeader(reader, data.header);
  if (!in.ok() || !in.atEnd()) return refuse("its items do not fill it exactly");
  return MeasurementDecode{std::move(data), {}};
}

}  // namespace tarnivex

namespace tarnivex {

std::vector<std::uint8_t> encodeHeaderFields(const MeasurementHeader& header) {
  RecordWriter writer;
  transferHeader(writer, header);
  return writer.out().take();
}

std::optional<MeasurementHeader> decodeHeaderFields(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kHeaderFieldsSize) return std::nullopt;
  RecordReader reader(bytes);
  MeasurementHeader header;
  transferHeader(reader, header);
  if (!reader.in().ok() || !reader.in().atEnd()) return std::nullopt;
  return header;
}

}  // namespace tarnivex
