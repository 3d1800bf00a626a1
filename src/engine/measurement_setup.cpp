#include "engine/measurement_setup.h"

#include "values/value_text.h"

namespace tarnivex {

MeasurementSetup::MeasurementSetup(const Settings& settings) : settings_(settings) { parseTexts(); }

void MeasurementSetup::parseTexts() {
  parseTimeAxis(settings_.timeAxis, timeAxis_);
  parseCurrentAxis(settings_.currentAxis, currentAxis_);
  long double volts = 0;
  if (parsePotential(settings_.potentialText.view(), volts)) {
    potential_ = Real6::of(volts);
  }
}

void MeasurementSetup::replaceSettings(const Settings& settings) {
  settings_ = settings;
  parseTexts();
}

void MeasurementSetup::applyHeader(const MeasurementHeader& header) {
  tarnivex::applyHeader(header, settings_);
  parseTexts();
}

void MeasurementSetup::applySetup(const SetupRecord& setup) {
  tarnivex::applySetup(setup, settings_);
  parseTexts();
}

void MeasurementSetup::setTimeAxisTexts(const AxisTexts& texts) {
  settings_.timeAxis = texts;
  parseTexts();
}

void MeasurementSetup::setCurrentAxisTexts(const AxisTexts& texts) {
  settings_.currentAxis = texts;
  parseTexts();
}

void MeasurementSetup::startTimeAxisAtZero() {
  settings_.timeAxis.from.assign("0");
  parseTexts();
}

void MeasurementSetup::setPotentialText(const Text21& text) {
  settings_.potentialText = text;
  parseTexts();
}

void MeasurementSetup::setDescription(const Description& description) {
  settings_.description = description;
}

void MeasurementSetup::setDescriptionLine(std::size_t line, std::string_view text) {
  if (line < settings_.description.size()) {
    settings_.description[line].assign(text);
  }
}

void MeasurementSetup::setDamping(std::int16_t damping) { settings_.damping = damping; }
void MeasurementSetup::setPeriod(const Real6& seconds) { settings_.period = seconds; }
void MeasurementSetup::setElectrodes(std::uint8_t count) { settings_.electrodes = count; }
void MeasurementSetup::setElectrodeOffIfPause(bool on) {
  settings_.electrodeOffIfPause = on ? 1 : 0;
}
void MeasurementSetup::setStopIfMaxTime(bool on) { settings_.stopIfMaxTime = on ? 1 : 0; }
void MeasurementSetup::setAdcInput(std::uint8_t input) { settings_.adcInput = input; }
void MeasurementSetup::setLineColor(ColorValue color) { settings_.lineColor = color; }
void MeasurementSetup::setBackgroundColor(ColorValue color) { settings_.backgroundColor = color; }
void MeasurementSetup::setCustomColors(const std::array<ColorValue, 16>& colors) {
  settings_.customColors = colors;
}

void MeasurementSetup::setFileDirectory(std::string_view directory) {
  if (directory.size() <= decltype(settings_.fileDirectory)::maxLength) {
    settings_.fileDirectory.assign(directory);
  } else {
    settings_.fileDirectory.assign("");
  }
}

void MeasurementSetup::setPageLayout(const PageLayout& layout) { settings_.pageLayout = layout; }

}  // namespace tarnivex
