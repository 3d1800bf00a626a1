/*
 * Holds the settings as entered next to the values parsed from their texts, and tells listeners
 * about changes. A setter stores the new value, parses the texts again if one of them changed, and
 * then calls changed, so listeners find text and value already in step. An Edit brackets the
 * changes of one command: it sets the origin they carry, and editFinished goes out when the
 * outermost Edit closes.
 */
#include "engine/measurement_setup.h"

#include <algorithm>

#include "values/value_text.h"

namespace tarnivex {

MeasurementSetup::MeasurementSetup(const Settings& settings) : settings_(settings) { parseTexts(); }

void MeasurementSetup::parseTexts() {
  parseTimeAxis(settings_.timeAxis, timeAxis_);
  parseCurrentAxis(settings_.currentAxis, currentAxis_);
  long double volts = 0;
  // When the text does not parse, potential_ keeps its previous value although settings_ already
  // holds the new text.
  if (parsePotential(settings_.potentialText.view(), volts)) {
    potential_ = Real6::of(volts);
  }
}

void MeasurementSetup::addListener(SetupListener& listener) {
  // Only the address is kept, so a listener must be removed before it is destroyed; one added
  // twice is called twice.
  listeners_.list.push_back(&listener);
}

void MeasurementSetup::removeListener(SetupListener& listener) {
  std::erase(listeners_.list, &listener);
}

// Edits nest. The origin in force is remembered here and put back by the destructor, so changes
// after an inner Edit carry the outer origin again.
MeasurementSetup::Edit::Edit(MeasurementSetup& setup, SetupOrigin origin)
    : setup_(setup), outerOrigin_(setup.listeners_.origin) {
  ++setup_.listeners_.openEdits;
  setup_.listeners_.origin = origin;
}

MeasurementSetup::Edit::~Edit() {
  setup_.listeners_.origin = outerOrigin_;
  // With one Edit inside another the count goes 1, 2, 1, 0, and listeners are called only at 0. A
  // listener that opens an Edit of its own here takes the count to 1 and back, which calls every
  // listener again from inside this loop.
  if (--setup_.listeners_.openEdits == 0) {
    for (SetupListener* listener : setup_.listeners_.list) {
      listener->editFinished(setup_);
    }
  }
}

// Sends valueChanged at once, inside an Edit or not; editFinished comes only from a closing Edit.
// A setter calls this even when the new value equals the old one.
void MeasurementSetup::changed(SetupValue value) {
  const SetupChange change{value, listeners_.origin};
  for (SetupListener* listener : listeners_.list) {
    listener->valueChanged(change);
  }
}

void MeasurementSetup::replaceSettings(const Settings& settings) {
  settings_ = settings;
  parseTexts();
  // A single Other stands for the whole replacement, so a listener that follows the axes or the
  // potential must read them again on Other too.
  changed(SetupValue::Other);
}

void MeasurementSetup::applyHeader(const MeasurementHeader& header) {
  tarnivex::applyHeader(header, settings_);
  parseTexts();
  changed(SetupValue::Other);
}

void MeasurementSetup::applySetup(const SetupRecord& setup) {
  tarnivex::applySetup(setup, settings_);
  parseTexts();
  changed(SetupValue::Other);
}

void MeasurementSetup::setTimeAxisTexts(const AxisTexts& texts) {
  settings_.timeAxis = texts;
  parseTexts();
  changed(SetupValue::TimeAxis);
}

void MeasurementSetup::setCurrentAxisTexts(const AxisTexts& texts) {
  settings_.currentAxis = texts;
  parseTexts();
  changed(SetupValue::CurrentAxis);
}

void MeasurementSetup::startTimeAxisAtZero() {
  // Only the start of the axis is set; its other texts stay as they were.
  settings_.timeAxis.from.assign("0");
  parseTexts();
  changed(SetupValue::TimeAxis);
}

void MeasurementSetup::setPotentialText(const Text21& text) {
  settings_.potentialText = text;
  parseTexts();
  changed(SetupValue::Potential);
}

void MeasurementSetup::setDescription(const Description& description) {
  settings_.description = description;
  changed(SetupValue::Other);
}

void MeasurementSetup::setDescriptionLine(std::size_t line, std::string_view text) {
  // Lines count from 0. An index past the last line leaves the texts alone, and listeners are
  // called all the same.
  if (line < settings_.description.size()) {
    settings_.description[line].assign(text);
  }
  changed(SetupValue::Other);
}

void MeasurementSetup::setDamping(std::int16_t damping) {
  settings_.damping = damping;
  changed(SetupValue::Damping);
}
void MeasurementSetup::setPeriod(const Real6& seconds) {
  settings_.period = seconds;
  changed(SetupValue::Period);
}
void MeasurementSetup::setElectrodes(std::uint8_t count) {
  settings_.electrodes = count;
  changed(SetupValue::Other);
}
void MeasurementSetup::setElectrodeOffIfPause(bool on) {
  settings_.electrodeOffIfPause = on ? 1 : 0;
  changed(SetupValue::Other);
}
void MeasurementSetup::setStopIfMaxTime(bool on) {
  settings_.stopIfMaxTime = on ? 1 : 0;
  changed(SetupValue::Other);
}
void MeasurementSetup::setAdcInput(std::uint8_t input) {
  settings_.adcInput = input;
  changed(SetupValue::Other);
}
void MeasurementSetup::setLineColor(ColorValue color) {
  settings_.lineColor = color;
  changed(SetupValue::Other);
}
void MeasurementSetup::setBackgroundColor(ColorValue color) {
  settings_.backgroundColor = color;
  changed(SetupValue::Other);
}
void MeasurementSetup::setCustomColors(const std::array<ColorValue, 16>& colors) {
  settings_.customColors = colors;
  changed(SetupValue::Other);
}

void MeasurementSetup::setFileDirectory(std::string_view directory) {
  // A path cut short could name a different directory, so one longer than maxLength is replaced by
  // an empty text; one of exactly maxLength is kept.
  if (directory.size() <= decltype(settings_.fileDirectory)::maxLength) {
    settings_.fileDirectory.assign(directory);
  } else {
    settings_.fileDirectory.assign("");
  }
  changed(SetupValue::Other);
}

void MeasurementSetup::setPageLayout(const PageLayout& layout) {
  settings_.pageLayout = layout;
  changed(SetupValue::Other);
}

}  // namespace tarnivex
