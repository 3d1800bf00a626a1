/*
 * Calibrates the measuring path of one current range at a time, in a working copy of the table.
 * Choosing a range or a mode first stores the typed coefficients in the row of the old range, then
 * switches the instrument and shows the new row. Execute checks the resistor, averages readings at
 * 0 V for the zero and, in the full calibration, at 1 V for the gain. The results enter the copy
 * only after the device fault check, and OK hands the copy to commitCalibration.
 */
#include "calibration/current_calibration.h"

#include <array>
#include <optional>

#include "calibration/calibrated_values.h"
#include "calibration/calibration_commit.h"
#include "calibration/calibration_fields.h"
#include "resources/calibration_dialog_templates.h"
#include "resources/help_documents.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

using namespace current_calibration;

constexpr std::string_view kProcessingTitle = "Processing ...";
constexpr std::string_view kResistanceError = "Resistance value error";
constexpr std::string_view kResistanceTooLow = "Resistance value to low";
constexpr std::string_view kResistanceTooHigh = "Resistance value to high";
constexpr std::string_view kReferenceResistorError = "Reference resistor error";

// The resistor suits the range when scale x resistance lies in these bounds,
// and the measured signal at 1 V across it in these.
constexpr long double kLowestRatio = 0.67L;
// The ratio is 1 for the suggested resistor of 1 / scale ohms. On a range of 0.0001 amperes per
// volt that is 10 k, and resistors from 6.7 k to 15 k are accepted.
constexpr long double kHighestRatio = 1.5L;
constexpr long double kLowestSignal = 0.6L;
constexpr long double kHighestSignal = 1.7L;

// The zero at 0 V, chosen in the DAC range for 0.1 V; the gain at 1 V, in
// the range for 1.1 V.
constexpr long double kZeroRangeValue = 0.1L;
constexpr long double kGainRangeValue = 1.1L;
constexpr long double kGainVolts = 1.0L;
constexpr std::int64_t kZeroSettling = 200;  // ms
constexpr std::int64_t kGainSettling = 400;  // ms
constexpr int kReadings = 2000;
// KivoReady calls before each reading, as a short pause.
constexpr int kPauseCalls = 10;
constexpr std::uint8_t kTwoElectrodes = 2;

constexpr CoefficientFields kFields{kZero, kGain};

struct ResistorUnit {
  long double factor;
  std::string_view text;
};
constexpr std::array<ResistorUnit, 4> kResistorUnits{{
    {1.0L, " ohm"},
    {1e3L, " k"},
    {1e6L, " M"},
    {1e9L, " G"},
}};

// A value as a 6-byte real holds it: bounds and results compare as stored.
long double stored(long double value) { return Real6::of(value).toLongDouble(); }

// A value this many units in the last place of a bound (as stored) from it
// is on the bound: the product or difference of stored values that the
// bound was chosen for misses it in the last bits (a 670 k resistor on the
// 1 uA range gives 0.67 one unit below the stored 0.67).
constexpr long double kUnitsOnBound = 4.0L;

// The unit is that of the stored bound, so the tolerance grows with the bound. A value exactly
// four units away still counts as on it.
bool below(long double value, long double bound) {
  const Real6 b = Real6::of(bound);
  return value < b.toLongDouble() - kUnitsOnBound * b.unitInLastPlace();
}

bool above(long double value, long double bound) {
  const Real6 b = Real6::of(bound);
  return value > b.toLongDouble() + kUnitsOnBound * b.unitInLastPlace();
}

}  // namespace

// Takes the largest unit that does not exceed the resistance, then the decimals that leave about
// three digits. A scale of 0.00002 gives 50000 ohms, the unit " k", the value 50 with one decimal
// and so "50.0 k"; a scale of 0.002 gives "500 ohm".
std::string suggestedResistorText(long double scale) {
  if (scale == 0.0L) return {};
  // A quotient that misses 1000 or 1e6 only in the last long double bits is rounded onto it here
  // and so still gets the larger unit.
  const long double ohms = stored(1.0L / scale);
  // Row 0 stays in force when no factor fits, so a resistance below 1 ohm is shown in ohms, as
  // "0.50 ohm".
  std::size_t row = 0;
  for (std::size_t r = kResistorUnits.size(); r-- > 0;) {
    if (kResistorUnits[r].factor <= ohms) {
      row = r;
      break;
    }
  }
  const long double value = stored(ohms / kResistorUnits[row].factor);
  const int decimals = value < 10.0L ? 2 : value < 100.0L ? 1 : 0;
  return fixedText(value, decimals) + std::string(kResistorUnits[row].text);
}

// The table is copied, so edits stay in the dialog until OK. The owner is kept by reference and
// must outlive the dialog.
CurrentCalibrationDialog::CurrentCalibrationDialog(Platform& platform, const DeviceModules& modules,
                                                   CalibrationOwner& calibration)
    : platform_(platform),
      modules_(modules),
      calibrationRef_(calibration),
      workingTable_(calibration.calibration()) {}

void CurrentCalibrationDialog::onInit(DialogControls& controls) {
  controls.checkRadioButton(kZeroOnly, kFull, kZeroOnly);
  controls.setText(kResistor, "");

  controls.clearList(kRangeList);
  listedRanges_.clear();
  const std::uint8_t lowest = modules_.kivo.kivoLowestCurrentRange();
  const int highest = modules_.kivo.kivoHighestCurrentRange();
  // The counter is an int because a std::uint8_t could not get past a highest range of 255, and
  // the loop would not end.
  for (int i = lowest; i <= highest; ++i) {
    const auto range = static_cast<std::uint8_t>(i);
    // A skipped range goes into neither the list nor listedRanges_, so one position indexes both.
    // If ranges 1 to 3 are listed, position 0 stands for range 1.
    if (rangeEntry(workingTable_.currentGain, range) == nullptr) continue;
    controls.addListItem(kRangeList, listedName(modules_.kivo.kivoCurrentRangeName(range)));
    listedRanges_.push_back(range);
  }
  controls.selectListItem(kRangeList, 0);

  fullCalibration_ = false;
  selectedRange_ = listedRanges_.empty() ? lowest : listedRanges_.front();
  modules_.kivo.kivoSelectCurrentRange(selectedRange_);
  showFields(controls);
}

void CurrentCalibrationDialog::onCommand(DialogControls& controls, int id,
                                         ControlNotification notification) {
  switch (id) {
    case kZeroOnly:
    case kFull:
    case kRangeList:
      // Every notification of the list, opening and focus changes included.
      if (id != kRangeList) {
        controls.checkRadioButton(kZeroOnly, kFull, id);
        fullCalibration_ = id == kFull;
      }
      // The fields still hold the coefficients of the range selected so far, so they are taken
      // before selectedRange_ changes. In the other order they would land in the row of the new
      // range.
      takeFields(controls);
      if (auto range = listedRange(controls, kRangeList, listedRanges_)) selectedRange_ = *range;
      modules_.kivo.kivoSelectCurrentRange(selectedRange_);
      // The resistor field is rewritten on each of these commands, so a typed resistance gives way
      // to the suggestion, or to an empty field when only the zero is calibrated.
      controls.setText(kResistor,
                       fullCalibration_
                           ? suggestedResistorText(
                                 modules_.kivo.kivoCurrentRangeScale(selectedRange_).toLongDouble())
                           : std::string());
      showFields(controls);
      return;
    case kExecute:
      if (notification == ControlNotification::Clicked) execute(controls);
      return;
    case kHelp:
      if (notification == ControlNotification::Clicked) platform_.showHelp(calibrationHelp());
      return;
    case kIdOk:
      if (notification == ControlNotification::Clicked) {
        // Coefficients typed since the last range change are still only in the fields; without
        // this step the committed copy would lack them.
        takeFields(controls);
        commitCalibration(platform_, controls, workingTable_, calibrationRef_,
                          kCurrentCalibrationCaption);
      }
      return;
    default:
      DialogLogic::onCommand(controls, id, notification);
  }
}

void CurrentCalibrationDialog::takeFields(const DialogControls& controls) {
  kFields.take(controls, workingTable_.currentZero, workingTable_.currentGain, selectedRange_);
}

void CurrentCalibrationDialog::showFields(DialogControls& controls) {
  kFields.show(controls, workingTable_.currentZero, workingTable_.currentGain, selectedRange_);
}

void CurrentCalibrationDialog::refuse(std::string_view text) {
  platform_.messageBox(text, kCurrentCalibrationCaption, MessageButtons::Ok,
                       MessageIcon::Exclamation);
}

// The DAC chooses the range from rangeValue, not from volts. The range must be active before its
// number is read, because that number picks the zero and gain used to correct the output.
void CurrentCalibrationDialog::putOut(long double rangeValue, long double volts) {
  modules_.dac.dacSelectRangeFor(Real6::of(rangeValue));
  const std::uint8_t range = modules_.dac.dacActiveRange();
  modules_.dac.dacOutput(Real6::of(calibratedPotential(workingTable_, range, volts)));
}

// A busy wait on the difference to the start time. Because of the <=, a wait of 200 ends at a
// difference of 201, so a clock tick right after the start cannot make it shorter than 200 ms.
void CurrentCalibrationDialog::settle(std::int64_t milliseconds) {
  const SystemServices& system = platform_.system();
  const std::int64_t start = system.milliseconds();
  while (system.milliseconds() - start <= milliseconds) {
  }
}

// The sum is kept in long double and rounded to the stored form once at the end, so rounding does
// not add up over the readings.
long double CurrentCalibrationDialog::averagedReading() {
  long double sum = 0.0L;
  for (int i = 0; i < kReadings; ++i) {
    for (int pause = 0; pause < kPauseCalls; ++pause) {
      (void)modules_.kivo.kivoReady();
    }
    modules_.adc.adcConvert();
    sum += modules_.adc.adcReadVolts().toLongDouble();
  }
  return stored(sum / kReadings);
}

// The resistor checks come before any output is changed, so a refused resistance leaves both the
// working copy and the output as they were.
void CurrentCalibrationDialog::execute(DialogControls& controls) {
  const std::uint8_t r = selectedRange_;
  Real6* zero = rangeEntry(workingTable_.currentZero, r);
  Real6* gain = rangeEntry(workingTable_.currentGain, r);
  if (zero == nullptr || gain == nullptr) return;  // not listed: nothing to calibrate

  long double t = 0.0L;
  if (fullCalibration_) {
    long double ohms = 0.0L;
    if (!parseResistance(readControl(controls, kResistor).view(), ohms)) {
      refuse(kResistanceError);
      return;
    }
    referenceResistance_ = Real6::of(ohms);
    // With the scale in amperes per volt, 1 V across the resistor should give a signal of 1 / t
    // volts. For 0.0001 and 12 k, t is 1.2 and the expected signal 0.833 V.
    t = stored(modules_.kivo.kivoCurrentRangeScale(r).toLongDouble() *
               referenceResistance_.toLongDouble());
    if (below(t, kLowestRatio)) {
      refuse(kResistanceTooLow);
      return;
    }
    if (above(t, kHighestRatio)) {
      refuse(kResistanceTooHigh);
      return;
    }
  }

  controls.setText(kTitle, kProcessingTitle);
  // The showFields at the end rewrites both fields from the copy, so typed values have to be in it
  // first. Otherwise a gain typed before a zero-only run would be lost.
  takeFields(controls);

  modules_.kivo.kivoSelectCurrentRange(r);
  modules_.kivo.kivoReset();
  modules_.kivo.kivoPrepare();
  putOut(kZeroRangeValue, 0.0L);
  settle(kZeroSettling);
  const Real6 measuredZero = Real6::of(averagedReading());

  std::optional<long double> v;
  if (fullCalibration_) {
    putOut(kGainRangeValue, kGainVolts);
    modules_.kivo.kivoElectrodesOn();
    modules_.kivo.kivoSetElectrodes(kTwoElectrodes);
    settle(kGainSettling);
    // The zero just measured is subtracted, so v is the part of the signal that comes from the 1
    // V. The old zero in the table plays no part.
    v = stored(averagedReading() - measuredZero.toLongDouble());
    // This reset comes before the fault check, so it is also made when the readings are then
    // dropped.
    modules_.kivo.kivoReset();
  }
  // Readings of an instrument that met a fault are not taken.
  if (refusedForDeviceFault(platform_, modules_, kCurrentCalibrationCaption)) {
    controls.setText(kTitle, kCurrentCalibrationCaption);
    return;
  }
  *zero = measuredZero;
  // The gain is chosen so that gain x v equals 1 / t, the expected signal. With t = 1.2 and v =
  // 0.8 it is 1 / 0.96 = 1.0417, and 0.8 x 1.0417 gives 0.833 again.
  if (v) {
    // A signal out of bounds leaves the old gain in place, while the new zero stored above is
    // kept.
    if (below(*v, kLowestSignal) || above(*v, kHighestSignal)) {
      refuse(kReferenceResistorError);
    } else {
      *gain = Real6::of(1.0L / (t * *v));
    }
  }

  controls.setText(kTitle, kCurrentCalibrationCaption);
  showFields(controls);
}

}  // namespace tarnivex
