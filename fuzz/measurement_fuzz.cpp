// Reads outside bytes as a measurement data file; a refused stream must say
// why, and an accepted one must encode back to exactly the bytes of the
// stream object it was read from.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "files/measurement_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const tarnivex::MeasurementDecode decoded = tarnivex::decodeMeasurement(bytes);
  if (!decoded.data) {
    if (decoded.problem.empty()) __builtin_trap();
    return 0;
  }
  const tarnivex::MeasurementData& m = *decoded.data;
  if (m.points.size() > tarnivex::kMaxStreamPoints) __builtin_trap();
  const auto again = tarnivex::encodeMeasurement(m.points, m.header, m.limit, m.delta);
  if (m.streamSize > size || !again || again->size() != m.streamSize ||
      std::memcmp(again->data(), data, m.streamSize) != 0) {
    __builtin_trap();
  }
  return 0;
}
