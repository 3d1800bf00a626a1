#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "values/real6.h"

namespace tarnivex {

// Zero and gain corrections of the potential output path (per DAC output
// range) and of the current measuring path (per KIVO current range), indices
// 0..7 as the modules number their ranges. The two reserved pairs are read by
// nothing and carried unchanged through loading, the dialogs and saving.
// Stored whole as the 384-byte calibration file.
struct CalibrationTable {
  using Row = std::array<Real6, 8>;
  Row potentialZero{};  // volts
  Row potentialGain{};
  Row currentZero{};  // volts of measured signal
  Row currentGain{};
  Row reservedZero1{};
  Row reservedGain1{};
  Row reservedZero2{};
  Row reservedGain2{};
  friend bool operator==(const CalibrationTable&, const CalibrationTable&) = default;
};

inline constexpr std::size_t kCalibrationTableSize = 384;

// The neutral table: every zero 0, every gain 1.0.
CalibrationTable defaultCalibration();

// The 384-byte image of the table.
std::vector<std::uint8_t> encodeCalibration(const CalibrationTable& table);
// The table from the first 384 bytes; nullopt when fewer bytes are given.
std::optional<CalibrationTable> decodeCalibration(std::span<const std::uint8_t> bytes);

}  // namespace tarnivex
