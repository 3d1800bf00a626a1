#include "engine/parameters_overview.h"

#include <cmath>
#include <string>

#include "engine/acquisition.h"
#include "engine/dac_setting.h"
#include "engine/parameter_dialogs.h"
#include "resources/parameters_dialog_template.h"
#include "resources/program_messages.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

using namespace parameters;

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

ParameterTexts parameterTexts(const MeasurementSetup& setup, const DeviceModules& modules) {
  const Settings& settings = setup.settings();
  const Real6& potential = setup.potential();
  const AxisRange& currentAxis = setup.currentAxis();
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
  t.at(kAdcRange).assign(
      modules.adc.adcRangeText(settings.adcInput, Real6::of(kCurrentSignalAdcRange)));
  t.at(kAdcInput).assign(modules.adc.adcInputName(settings.adcInput));
  t.at(kDacRange).assign(
      modules.dac.dacRangeTextFor(Real6::of(dacRangeVolts(potential.toLongDouble()))));
  t.at(kKivoRange)
      .assign(modules.kivo.kivoRangeTextForCurrent(Real6::of(currentRangeAmperes(currentAxis))));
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

void applyParameters(const ParameterTexts& texts, MeasurementSetup& setup, KivoModule& kivo,
                     ParametersView& view) {
  // Each value reaches the set-up's listeners as it is applied: the
  // acquisition follows the axis, the potential, the damping and the period
  // in this order, the damping's averaging window with the period in force.
  const MeasurementSetup::Edit edit(setup, SetupOrigin::Overview);
  // The axes and the potential are parsed as the set-up parses them; only a
  // text that parses is handed to it, so that a refused one leaves the
  // stored text as it was.
  const AxisTexts time = axisTexts(texts, kTimeMin, kTimeMax);
  if (AxisRange parsed; parseTimeAxis(time, parsed)) {
    setup.setTimeAxisTexts(time);
  } else {
    view.showMessage(message::kInvalidTime);
  }

  const AxisTexts current = axisTexts(texts, kCurrentMin, kCurrentMax);
  if (AxisRange parsed; parseCurrentAxis(current, parsed)) {
    setup.setCurrentAxisTexts(current);
  } else {
    view.showMessage(message::kInvalidCurrent);
  }

  const Text21& potential = texts.at(kPotential);
  if (long double volts = 0; parsePotential(potential.view(), volts)) {
    setup.setPotentialText(potential);
    view.showPotentialText();
  } else {
    view.showMessage(message::kInvalidPotential);
  }

  // Before the period: the averaging window uses the period in force.
  if (std::int16_t damping = 0; parseOverviewDamping(texts.at(kDamping).view(), damping)) {
    setup.setDamping(damping);
  } else {
    view.showMessage(message::kInvalidDamping);
  }

  if (long double seconds = 0; parseOverviewPeriod(texts.at(kPeriod).view(), seconds)) {
    setup.setPeriod(Real6::of(seconds));
  } else {
    view.showMessage(message::kInvalidPeriod);
  }

  std::uint8_t electrodes = 0;
  if (parseOverviewElectrodes(texts.at(kElectrodes).view(), electrodes) &&
      kivo.kivoSupportsElectrodes(electrodes)) {
    view.selectElectrodes(electrodes);
  } else {
    view.showMessage(message::kInvalidElectrodes);
  }

  // Only the exact "yes" switches an option on.
  view.setElectrodeOffIfPause(texts.at(kOffIfPause).view() == kYes);
  view.setStopIfMaxTime(texts.at(kStopIfMax).view() == kYes);
}

bool showParameters(Platform& platform, MeasurementSetup& setup, const DeviceModules& modules,
                    ParametersView& view) {
  ParametersDialog dialog(parameterTexts(setup, modules));
  if (platform.runDialog(parametersDialogTemplate(), dialog) != kIdOk) {
    return false;
  }
  applyParameters(dialog.texts(), setup, modules.kivo, view);
  return true;
}

}  // namespace tarnivex
