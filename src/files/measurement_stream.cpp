#include "files/measurement_stream.h"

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

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeMeasurement(std::span<const MeasuredPoint> points,
                                                           const MeasurementHeader& header,
                                                           std::uint16_t limit,
                                                           std::uint16_t delta) {
  if (points.size() > kMaxStreamPoints) return std::nullopt;
  RecordWriter writer;
  ByteWriter& out = writer.out();
  out.u16(kCollectionTypeId);
  out.u16(static_cast<std::uint16_t>(points.size() + 1));
  out.u16(limit);
  out.u16(delta);
  for (const MeasuredPoint& p : points) {
    out.u16(kPointTypeId);
    out.real(p.time);
    out.real(p.current);
  }
  out.u16(kHeaderTypeId);
  transferHeader(writer, header);
  return out.take();
}

MeasurementDecode decodeMeasurement(std::span<const std::uint8_t> bytes) {
  auto refuse = [](std::string problem) { return MeasurementDecode{std::nullopt, problem}; };
  if (bytes.size() < kStreamPrefixSize) {
    return refuse("it is too short to be a measurement data file (" + std::to_string(bytes.size()) +
                  " bytes)");
  }
  RecordReader reader(bytes);
  ByteReader& in = reader.in();
  const std::uint16_t id = in.u16();
  if (!isRegistered(id)) {
    return refuse("it is not a measurement data file (it begins with the unknown " +
                  typeIdText(id) + ")");
  }
  if (id != kCollectionTypeId) {
    return refuse("it does not begin with a collection of points (it begins with " +
                  typeIdText(id) + ")");
  }
  const std::size_t count = in.u16();
  MeasurementData data;
  data.limit = in.u16();
  data.delta = in.u16();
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
  for (std::size_t k = 0; k < pointCount; ++k) {
    const std::uint16_t itemId = in.u16();
    if (itemId != kPointTypeId) {
      return refuse("item " + std::to_string(k + 1) + " of " + std::to_string(count) +
                    " is not a measured point (" + typeIdText(itemId) + ")");
    }
    data.points[k].time = in.real();
    data.points[k].current = in.real();
  }
  const std::uint16_t lastId = in.u16();
  if (lastId != kHeaderTypeId) {
    return refuse("its last item is not a measurement header (" + typeIdText(lastId) + ")");
  }
  transferHeader(reader, data.header);
  if (!in.ok() || !in.atEnd()) return refuse("its items do not fill it exactly");
  return MeasurementDecode{std::move(data), {}};
}

}  // namespace tarnivex
