#include "files/measurement_header.h"

namespace tarnivex {

MeasurementHeader headerFromSettings(const Settings& settings) {
  MeasurementHeader h;
  h.description = settings.description;
  h.timeAxis = settings.timeAxis;
  h.currentAxis = settings.currentAxis;
  h.potentialText = settings.potentialText;
  h.damping = settings.damping;
  h.period = settings.period;
  return h;
}

void applyHeader(const MeasurementHeader& header, Settings& settings) {
  settings.description = header.description;
  settings.timeAxis = header.timeAxis;
  settings.currentAxis = header.currentAxis;
  settings.potentialText = header.potentialText;
  settings.damping = header.damping;
  settings.period = header.period;
}

}  // namespace tarnivex
