#include "engine/parameters_overview.h"

#include <cmath>
#include <string>

#include "engine/parameter_dialogs.h"
#include "engine/run_timing.h"
#include "resources/parameters_dialog_template.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

using namespace parameters;

// The hardware texts are asked for the values a run would set up: the DAC
// range with headroom above the potential, the current range for half the
// current axis, the ADC input at its measuring range.
constexpr long double kPotentialHeadroom = 1.1L;
constexpr long double kCurrentRangeDivisor = 2.0L;
constexpr long double kAdcRangeValue = 2.0L;
// The shortest period a run keeps up with.
constexpr long double kShortestRunPeriod = 0.055L;

constexpr std::string_view kYes = "yes";

std::string_view yesNo(std::uint8_t option) { return option ? kYes : "no"; }

std::size_t indexOf(int controlId) { return static_cast<std::size_t>(controlId - kFirst); }

AxisTexts axisTexts(const ParameterTexts& texts, int fromId, int toId) {
  return AxisTexts{texts.at(fromId), texts.at(toId)};
}

}  // namespace

Text21& ParameterTexts::at(int controlId) { return texts.at(indexOf(controlId)); }
const Text21& ParameterTexts::at(int controlId) const { return texts.at(indexOf(controlId)); }

ParameterTexts parameterTexts(const Settings& settings, const AxisRange& currentAxis,
                              const Real6& potential, const DeviceModules& modules) {
  ParameterTexts t;
  t.at(kTimeMin) = settings.timeAxis.from;
  t.at(kTimeMax) = settings.timeAxis.to;
  t.at(kCurrentMin) = settings.currentAxis.from;
  t.at(kCurrentMax) = settings.currentAxis.to;
  t.at(kPotential) = settings.potentialText;
  t.at(kDamping).assign(std::to_string(settings.damping));
  t.at(kPeriod).assign(fixedText(settings.period.toLongDouble(), 2));
  t.at(kElectrodes).assign(std::to_string(settings.electrodes));
  t.at(kOffIfPause).assign(yesNo(settings.electrodeOffIfPause));
  t.at(kStopIfMax).assign(yesNo(settings.stopIfMaxTime));
  t.at(kAdcRange).assign(modules.adc.adcRangeText(settings.adcInput, Real6::of(kAdcRangeValue)));
  t.at(kAdcInput).assign(modules.adc.adcInputName(settings.adcInput));
  t.at(kDacRange).assign(
      modules.dac.dacRangeTextFor(Real6::of(potential.toLongDouble() * kPotentialHeadroom)));
  t.at(kKivoRange)
      .assign(
          modules.kivo.kivoRangeTextForCurrent(Real6::of(currentAxis.span / kCurrentRangeDivisor)));
  return t;
}

void ParametersDialog::onInit(DialogControls& controls) {
  for (int id = kFirst; id <= kLast; ++id) {
    controls.setText(id, texts_.at(id).view());
  }
}

void ParametersDialog::onCommand(DialogControls& controls, int id,
                                 ControlNotification notification) {
  if (id == kIdOk && notification == ControlNotification::Clicked) {
    // Written over the texts as the transfer does: the bytes after the
    // terminator stay as they were.
    for (int edit = kFirst; edit <= kLastEdit; ++edit) {
      texts_.at(edit).assign(controls.text(edit));
    }
  }
  DialogLogic::onCommand(controls, id, notification);
}

bool parseOverviewDamping(std::string_view entry, std::int16_t& damping) {
  const DecimalResult result = parseDecimal(entry);
  if (!result.ok() || !(result.value >= 0 && result.value <= 100)) {
    return false;
  }
  damping = static_cast<std::int16_t>(std::nearbyint(result.value));
  return true;
}

bool parseOverviewPeriod(std::string_view entry, long double& seconds) {
  long double value = 0;
  if (!parsePeriodEntry(entry, value)) {
    return false;
  }
  seconds = value < kShortestRunPeriod ? kShortestRunPeriod : value;
  return true;
}

bool parseOverviewElectrodes(std::string_view entry, std::uint8_t& count) {
  // A decimal number only: the integer conversion would also take "$"
  // and hexadecimal digits.
  if (entry.find('$') != std::string_view::npos) {
    return false;
  }
  const auto value = parseInteger(entry);
  if (!value || *value < 0 || *value > 255) {
    return false;
  }
  count = static_cast<std::uint8_t>(*value);
  return true;
}

void applyParameters(const ParameterTexts& texts, ParameterTarget& target) {
  if (!target.setTimeAxis(axisTexts(texts, kTimeMin, kTimeMax))) {
    target.showMessage(kMessageInvalidTime);
  }

  if (target.setCurrentAxis(axisTexts(texts, kCurrentMin, kCurrentMax))) {
    target.chooseCurrentRange();
  } else {
    target.showMessage(kMessageInvalidCurrent);
  }

  if (!target.setPotential(texts.at(kPotential))) {
    target.showMessage(kMessageInvalidPotential);
  } else if (target.runActive()) {
    // Outside a run the next Run or Pause sets the DAC up.
    target.chooseDacForRun();
  }

  std::int16_t damping = 0;
  if (parseOverviewDamping(texts.at(kDamping).view(), damping)) {
    target.setDamping(damping, averagingWindowFor(damping, target.period()));
  } else {
    target.showMessage(kMessageInvalidDamping);
  }

  long double seconds = 0;
  if (parseOverviewPeriod(texts.at(kPeriod).view(), seconds)) {
    const Real6 period = Real6::of(seconds);
    target.setPeriod(period);
    // A pause's or a hold's timer keeps its own interval.
    if (target.measuring()) {
      target.restartRunTimer(runTimerInterval(period));
    }
  } else {
    target.showMessage(kMessageInvalidPeriod);
  }

  std::uint8_t electrodes = 0;
  if (parseOverviewElectrodes(texts.at(kElectrodes).view(), electrodes) &&
      target.supportsElectrodes(electrodes)) {
    target.setElectrodes(electrodes);
  } else {
    target.showMessage(kMessageInvalidElectrodes);
  }

  // Only the exact "yes" switches an option on.
  target.setElectrodeOffIfPause(texts.at(kOffIfPause).view() == kYes);
  target.setStopIfMaxTime(texts.at(kStopIfMax).view() == kYes);
}

}  // namespace tarnivex
