/*
 * Corrects the zero and gain of one DAC range at a time from what the user reads off an external
 * meter. After onInit has set up the potentiostat and put out 0 V, putPointOut keeps the shown
 * point, calibrationPoint_ and the DAC output in step. Execute reads the same text field as the
 * meter's value, corrects the working copy and puts the point out again, so the user can measure
 * and repeat. OK hands the copy to commitCalibration.
 */
#include "calibration/potential_calibration.h"

#include "calibration/calibrated_values.h"
#include "calibration/calibration_commit.h"
#include "calibration/calibration_fields.h"
#include "resources/calibration_dialog_templates.h"
#include "resources/help_documents.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

using namespace potential_calibration;

constexpr std::string_view kProcessingTitle = "Processing...";
constexpr std::string_view kInvalidPotential = "Invalid value of potential";
// The gain step's point: 80 % of the range's full scale, in millivolts.
constexpr long double kGainPointMillivoltsPerVolt = 800.0L;
// The potential field is in millivolts, while the table's zeros and the DAC work in volts.
constexpr long double kMillivolts = 1000.0L;
// The potentiostat is prepared for the calibration with this preset and in
// the two-electrode arrangement.
constexpr long double kCalibrationPreset = 0.0001L;
constexpr std::uint8_t kTwoElectrodes = 2;

constexpr CoefficientFields kFields{kZero, kGain};

}  // namespace

PotentialCalibrationDialog::PotentialCalibrationDialog(Platform& platform,
                                                       const DeviceModules& modules,
                                                       CalibrationOwner& calibration)
    : platform_(platform),
      modules_(modules),
      calibrationRef_(calibration),
      workingTable_(calibration.calibration()) {}

void PotentialCalibrationDialog::onInit(DialogControls& controls) {
  zeroStep_ = true;
  controls.checkRadioButton(kZeroStep, kGainStep, kZeroStep);

  controls.setText(kRealPotential, "0");
  const std::uint8_t lowest = modules_.dac.dacLowestRange();
  // Stands in case nothing gets listed; otherwise the first listed range replaces it below.
  selectedRange_ = lowest;
  controls.setText(kNote, "");

  controls.clearList(kRangeList);
  listedRanges_.clear();
  const int highest = modules_.dac.dacHighestRange();
  for (int i = lowest; i <= highest; ++i) {
    const auto range = static_cast<std::uint8_t>(i);
    if (rangeEntry(workingTable_.potentialGain, range) == nullptr) continue;
    const long double fullScale = modules_.dac.dacRangeFullScale(range).toLongDouble();
    // The comparison is strict: with a limit of 10 V a range of 5 V is listed and one of 10 V is
    // not.
    if (fullScale < modules_.kivo.kivoPotentialLimit().toLongDouble()) {
      controls.addListItem(kRangeList, listedName(modules_.dac.dacRangeName(range)));
      listedRanges_.push_back(range);
    }
  }
  controls.selectListItem(kRangeList, 0);
  if (!listedRanges_.empty()) selectedRange_ = listedRanges_.front();

  modules_.kivo.kivoPreset(Real6::of(kCalibrationPreset));
  modules_.kivo.kivoReset();
  modules_.kivo.kivoPrepare();
  modules_.kivo.kivoSetElectrodes(kTwoElectrodes);
  modules_.kivo.kivoElectrodesOn();

  modules_.dac.dacSelectRange(lowest);
  calibrationPoint_ = Real6();
  modules_.dac.dacOutput(Real6::of(calibratedPotential(workingTable_, lowest, 0.0L)));

  showFields(controls);
}

void PotentialCalibrationDialog::onCommand(DialogControls& controls, int id,
                                           ControlNotification notification) {
  switch (id) {
    case kRangeList:
      // Every notification of the list, opening and focus changes included.
      takeFields(controls);
      // The fields were taken just before this, while selectedRange_ still named the range they
      // belong to. Everything after it works on the new range, including the gain point, which
      // depends on its full scale.
      if (auto range = listedRange(controls, kRangeList, listedRanges_)) selectedRange_ = *range;
      showFields(controls);
      putPointOut(controls, pointText());
      return;
    case kZeroStep:
    case kGainStep:
      controls.checkRadioButton(kZeroStep, kGainStep, id);
      zeroStep_ = id == kZeroStep;
      // Uses the coefficients already in the working copy. Ones typed since the last take reach
      // the output after a range change or Execute, not on a change of step.
      putPointOut(controls, pointText());
      return;
    case kExecute:
      if (notification == ControlNotification::Clicked) execute(controls);
      return;
    case kHelp:
      if (notification == ControlNotification::Clicked) platform_.showHelp(calibrationHelp());
      return;
    case kIdOk:
      if (notification == ControlNotification::Clicked) {
        // Brings coefficients that are so far only typed into the copy before it is committed.
        takeFields(controls);
        commitCalibration(platform_, controls, workingTable_, calibrationRef_,
                          kPotentialCalibrationCaption);
      }
      return;
    default:
      DialogLogic::onCommand(controls, id, notification);
  }
}

void PotentialCalibrationDialog::takeFields(const DialogControls& controls) {
  kFields.take(controls, workingTable_.potentialZero, workingTable_.potentialGain, selectedRange_);
}

void PotentialCalibrationDialog::showFields(DialogControls& controls) {
  kFields.show(controls, workingTable_.potentialZero, workingTable_.potentialGain, selectedRange_);
}

// In the gain step a range of 5 V gives 800 x 5 = "4000". The text is rounded to whole millivolts.
std::string PotentialCalibrationDialog::pointText() {
  if (zeroStep_) return "0";
  const long double fullScale = modules_.dac.dacRangeFullScale(selectedRange_).toLongDouble();
  return fixedText(kGainPointMillivoltsPerVolt * fullScale, 0);
}

void PotentialCalibrationDialog::putPointOut(DialogControls& controls, const std::string& point) {
  controls.setText(kRealPotential, point);
  modules_.dac.dacSelectRange(selectedRange_);
  // Parsed back from the shown text, so the point is the rounded value the user sees. A full scale
  // of 1.2345 V gives 987.6, is shown as "988" and goes out as 0.988 V.
  calibrationPoint_ = Real6::of(parseDecimal(point).value / kMillivolts);
  // The output is corrected with the working copy, so a correction made by execute can be checked
  // on the meter before anything is committed.
  modules_.dac.dacOutput(Real6::of(
      calibratedPotential(workingTable_, selectedRange_, calibrationPoint_.toLongDouble())));
}

void PotentialCalibrationDialog::execute(DialogControls& controls) {
  controls.setText(kTitle, kProcessingTitle);
  takeFields(controls);

  // An untouched field counts as a perfect reading: x is then 0 in the zero step and the point
  // itself in the gain step, which leaves the coefficient as it was, up to rounding.
  const DecimalResult measured = parseDecimal(readControl(controls, kRealPotential).view());
  const long double x = measured.value / kMillivolts;
  Real6* zero = rangeEntry(workingTable_.potentialZero, selectedRange_);
  Real6* gain = rangeEntry(workingTable_.potentialGain, selectedRange_);
  // The zero step divides by the gain: a gain of 0 (typed into Cal) cannot
  // be corrected that way.
  const bool refused = !measured.ok() || zero == nullptr || gain == nullptr ||
                       (zeroStep_ ? gain->toLongDouble() == 0.0L : x == 0.0L);
  // In the gain step the reading is the divisor, so 0 is refused there. In the zero step 0 is a
  // normal reading.
  if (refused) {
    platform_.messageBox(kInvalidPotential, kPotentialCalibrationCaption, MessageButtons::Ok,
                         MessageIcon::Exclamation);
    controls.setText(kTitle, kPotentialCalibrationCaption);
    return;
  }
  // The user measured the point the instrument was told to put out; one that
  // met a fault may not have put it out.
  if (refusedForDeviceFault(platform_, modules_, kPotentialCalibrationCaption)) {
    controls.setText(kTitle, kPotentialCalibrationCaption);
    return;
  }
  // Zero step: a reading of 4 mV with zero 0 and gain 1 makes the zero 0.004 / 1 = 0.004 V. Gain
  // step: a reading of 4100 mV at a point of 4 V turns a gain of 1 into 4 / 4.1 = 0.9756.
  if (zeroStep_) {
    *zero = Real6::of(zero->toLongDouble() + x / gain->toLongDouble());
  } else {
    // Against the point that was put out when the user measured.
    *gain = Real6::of(gain->toLongDouble() * calibrationPoint_.toLongDouble() / x);
  }
  // Also replaces the typed reading with the nominal point, ready for the next measurement.
  putPointOut(controls, pointText());
  showFields(controls);
  controls.setText(kTitle, kPotentialCalibrationCaption);
}

}  // namespace tarnivex
