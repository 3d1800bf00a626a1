#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "files/settings.h"
#include "values/axis.h"
#include "values/fixed_text.h"
#include "values/real6.h"

namespace tarnivex {

// The experiment set-up file: the parameters of a measurement without its
// points, one 754-byte record (the description comes last, then one reserved
// byte written as 0 and ignored when read).
struct SetupRecord {
  AxisTexts timeAxis;
  AxisTexts currentAxis;
  Text21 potentialText;
  std::int16_t damping = 0;
  Real6 period;
  Description description;
  friend bool operator==(const SetupRecord&, const SetupRecord&) = default;
};

inline constexpr std::size_t kSetupRecordSize = 754;

SetupRecord setupFromSettings(const Settings& settings);
// Copies the record's fields into the same fields of settings; every other
// field of settings stays as it was.
void applySetup(const SetupRecord& setup, Settings& settings);

std::vector<std::uint8_t> encodeSetup(const SetupRecord& setup);
// The record from the first 754 bytes; nullopt when fewer bytes are given.
std::optional<SetupRecord> decodeSetup(std::span<const std::uint8_t> bytes);

}  // namespace tarnivex
