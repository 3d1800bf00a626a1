#pragma once

#include <cstdint>

#include "files/settings.h"
#include "values/axis.h"
#include "values/fixed_text.h"
#include "values/real6.h"

namespace tarnivex {

// The parameters that belong to a saved curve, written after its points. It
// exists only while a data file is written or read: it is built from the
// settings and dissolved into them again.
struct MeasurementHeader {
  Description description;
  AxisTexts timeAxis;
  AxisTexts currentAxis;
  Text21 potentialText;
  std::int16_t damping = 0;
  Real6 period;
  friend bool operator==(const MeasurementHeader&, const MeasurementHeader&) = default;
};

MeasurementHeader headerFromSettings(const Settings& settings);
// Copies the header's fields into the same fields of settings; every other
// field of settings stays as it was.
void applyHeader(const MeasurementHeader& header, Settings& settings);

}  // namespace tarnivex
