/*
 * Converts the calibration table to and from its 384-byte image. One field list serves both
 * directions, with a writer or a reader as the Io, so saving and loading cannot disagree about the
 * layout.
 */
#include "calibration/calibration_table.h"

#include <cassert>

#include "files/record_io.h"

namespace tarnivex {

namespace {

// The order of these lines is the file layout: 8 rows of 8 reals of 6 bytes, 384 in all. Swapping
// two lines would load existing files into the wrong rows.
template <class Io, class Table>
void transferCalibration(Io& io, Table& t) {
  io.field(t.potentialZero);
  io.field(t.potentialGain);
  io.field(t.currentZero);
  io.field(t.currentGain);
  io.field(t.reservedZero1);
  io.field(t.reservedGain1);
  io.field(t.reservedZero2);
  io.field(t.reservedGain2);
}

}  // namespace

CalibrationTable defaultCalibration() {
  CalibrationTable t;
  const Real6 one = Real6::of(1.0L);
  for (CalibrationTable::Row* gain :
       {&t.potentialGain, &t.currentGain, &t.reservedGain1, &t.reservedGain2}) {
    gain->fill(one);
  }
  return t;
}

std::vector<std::uint8_t> encodeCalibration(const CalibrationTable& table) {
  RecordWriter writer;
  transferCalibration(writer, table);
  assert(writer.out().size() == kCalibrationTableSize);
  return writer.out().take();
}

std::optional<CalibrationTable> decodeCalibration(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kCalibrationTableSize) return std::nullopt;
  // Bytes after the table are cut off here, so a longer input is accepted.
  RecordReader reader(bytes.first(kCalibrationTableSize));
  CalibrationTable table;
  transferCalibration(reader, table);
  return table;
}

}  // namespace tarnivex
