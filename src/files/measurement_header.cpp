/*
 * Moves the measurement parameters between the settings and a data file's header, both ways
 * through the same copyMeasurementParameters.
 */
#include "files/measurement_header.h"

namespace tarnivex {

MeasurementHeader headerFromSettings(const Settings& settings) {
  MeasurementHeader header;
  copyMeasurementParameters(settings, header);
  return header;
}

void applyHeader(const MeasurementHeader& header, Settings& settings) {
  copyMeasurementParameters(header, settings);
}

}  // namespace tarnivex
