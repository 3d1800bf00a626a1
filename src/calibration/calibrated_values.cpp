/*
 * Applies zero and gain corrections by table lookup, falling back to neutral values so that one
 * formula serves every range number.
 */
#include "calibration/calibrated_values.h"

namespace tarnivex {

namespace {

long double entry(const CalibrationTable::Row& row, std::uint8_t index, long double missing) {
  return index < row.size() ? row[index].toLongDouble() : missing;
}

}  // namespace

long double calibratedPotential(const CalibrationTable& table, std::uint8_t dacRange,
                                long double potential) {
  return (potential - entry(table.potentialZero, dacRange, 0.0L)) *
         entry(table.potentialGain, dacRange, 1.0L);
}

long double calibratedCurrent(const CalibrationTable& table, long double volts,
                              std::uint8_t zeroRange, long double scale, std::uint8_t gainRange) {
  // With 1.5 volts, zero 0.5, scale 2 and gain 1.1 the result is (1.5 - 0.5) x 2 x 1.1 = 2.2.
  return ((volts - entry(table.currentZero, zeroRange, 0.0L)) * scale) *
         entry(table.currentGain, gainRange, 1.0L);
}

}  // namespace tarnivex
