// Reads outside bytes as a calibration file; an accepted table must encode
// back to the bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "calibration/calibration_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::optional<tarnivex::CalibrationTable> table = tarnivex::decodeCalibration(bytes);
  if (!table) {
    if (size >= tarnivex::kCalibrationTableSize) __builtin_trap();
    return 0;
  }
  const std::vector<std::uint8_t> again = tarnivex::encodeCalibration(*table);
  if (again.size() != tarnivex::kCalibrationTableSize ||
      std::memcmp(again.data(), data, again.size()) != 0) {
    __builtin_trap();
  }
  // Every stored value converts without trouble, however odd its bytes.
  for (const tarnivex::Real6& v : table->currentGain) (void)v.toLongDouble();
  return 0;
}
