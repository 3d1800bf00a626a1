/*
 * Runs the current calibration dialog on scripted modules whose ADC readings follow the DAC
 * output, so that a measurement has a known mean at 0 V and at 1 V. A test picks step, range and
 * resistor, clicks kExecute and then looks at the working table, the module calls, the texts and
 * the message boxes. Measured and typed values stay in the dialog's working table until OK hands
 * them to the owner; Cancel drops them. Tests with several cases build a new dialog for each,
 * since zeros and gains would otherwise carry over.
 */
#include "calibration/current_calibration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "calibration/calibration_test_support.h"
#include "resources/calibration_dialog_templates.h"

namespace tarnivex {
namespace {

using namespace current_calibration;
using ::testing::ElementsAre;
using testing::ScriptedDialog;

// ADC readings whose mean over each run of 2000 is exactly the signal given
// for the potential the DAC puts out (0 V: the zero; 1 V: across the
// resistor), in steps of the scripted ADC's 2 V / 32768.
class SignalSource {
 public:
  SignalSource(const ScriptedDac& dac, long double atZero, long double atOne)
      : dac_(dac), atZero_(atZero), atOne_(atOne) {}
  // Carries the rounding remainder from reading to reading. At 0.01 V each reading wants 163.84
  // steps, so the readings give 164, 164, 164, 163, 164 and so on, and 2000 of them add up to
  // 327680 steps, exactly 0.01 V on average.
  std::uint16_t operator()() {
    // Half a volt separates the two levels, so a small zero correction such as -0.002 V still
    // counts as 0 V.
    const long double volts = std::fabs(dac_.output) < 0.5L ? atZero_ : atOne_;
    // A new level starts its sums afresh; a remainder of the old one would shift the new mean.
    if (volts != volts_) {
      volts_ = volts;
      wanted_ = 0;
      given_ = 0;
    }
    // 32768 steps for 2 V make 16384 steps per volt.
    wanted_ += volts * 16384.0L;
    const long long steps = std::llround(wanted_) - given_;
    given_ += steps;
    // 32768 stands for 0 V. The largest signal used here, about 1.718 V, gives 60912 and still
    // fits 16 bits.
    return static_cast<std::uint16_t>(32768 + steps);
  }

 private:
  // A reference, so each reading sees the potential the dialog has set by then.
  const ScriptedDac& dac_;
  long double atZero_;
  long double atOne_;
  // Equals no signal used here, so the first reading always takes the branch that sets the level.
  long double volts_ = -99;
  long double wanted_ = 0;
  long long given_ = 0;
};

class CurrentCalibrationTest : public testing::CalibrationDialogTest {
 protected:
  CurrentCalibrationTest() {
    // One measurement takes 2000 readings, whose calls would swamp the log. KivoReady is logged
    // all the same, which is why tests filter it out.
    devices.log.logReadings = false;
    signal(0.0L, 0.0L);
  }
  // Tests that need other starting values change calibration before calling this.
  ScriptedDialog& open() {
    logic_ = std::make_unique<CurrentCalibrationDialog>(platform, devices.modules(), owner);
    dialog_ = std::make_unique<ScriptedDialog>(currentCalibrationTemplate(), *logic_);
    dialog_->init();
    return *dialog_;
  }
  const CurrentCalibrationDialog& logic() const { return *logic_; }
  void signal(long double atZero, long double atOne) {
    devices.adc.readings = SignalSource(devices.dac, atZero, atOne);
  }
  // Full calibration of the 100 uA range (scale 0.0001) with that resistor.
  ScriptedDialog& fullOnRange4(std::string_view resistor) {
    ScriptedDialog& dialog = open();
    dialog.click(kFull);
    dialog.choose(kRangeList, 4);
    // The resistor comes last, because choosing the step or the range replaces its text with the
    // suggestion.
    dialog.type(kResistor, resistor);
    // From here on the log and the boxes belong to what the test does next.
    devices.log.clear();
    platform.messageBoxes.clear();
    return dialog;
  }

  std::unique_ptr<CurrentCalibrationDialog> logic_;
  // Declared after logic_, so the dialog is destroyed while its logic still exists.
  std::unique_ptr<ScriptedDialog> dialog_;
};

// The text has three digits and a unit: 3e-5 gives 1 / 0.00003 = 33333 ohm, shown as 33.3 k. G is
// the largest unit here, so 1e-12 becomes 1000 G, and a scale of zero gives no text.
TEST(SuggestedResistorTest, OneOverTheScaleWithItsUnitAndDigits) {
  const std::pair<long double, const char*> cases[] = {
      {1e-6L, "1.00 M"},  {1e-4L, "10.0 k"},  {0.002L, "500 ohm"}, {1e-8L, "100 M"},
      {1e-2L, "100 ohm"}, {0.5L, "2.00 ohm"}, {4.0L, "0.25 ohm"},  {1e-10L, "10.0 G"},
      {1e-12L, "1000 G"}, {3e-5L, "33.3 k"},  {0.0L, ""},
  };
  for (const auto& [scale, text] : cases) {
    // The scale passes through the six-byte format first, so its rounding must not disturb the
    // digits.
    EXPECT_EQ(suggestedResistorText(Real6::of(scale).toLongDouble()), text) << scale;
  }
}

TEST_F(CurrentCalibrationTest, SetUpListsTheRangesAndSelectsTheLowest) {
  // The list cuts names to 20 characters: "a range name of " takes 16, which leaves "twen".
  devices.kivo.rangeNames[2] = "a range name of twenty-five";
  ScriptedDialog& dialog = open();
  EXPECT_THAT(devices.log.calls(), ElementsAre("KivoLowestCurrentRange", "KivoHighestCurrentRange",
                                               "KivoCurrentRangeName(0)", "KivoCurrentRangeName(1)",
                                               "KivoCurrentRangeName(2)", "KivoCurrentRangeName(3)",
                                               "KivoCurrentRangeName(4)", "KivoCurrentRangeName(5)",
                                               "KivoSelectCurrentRange(0)"));
  EXPECT_EQ(dialog.items(kRangeList),
            (std::vector<std::string>{"10 nA", "100 nA", "a range name of twen", "10 uA", "100 uA",
                                      "1 mA"}));
  EXPECT_EQ(dialog.selectedListItem(kRangeList), 0);
  EXPECT_TRUE(dialog.isChecked(kZeroOnly));
  EXPECT_FALSE(logic().fullCalibration());
  EXPECT_EQ(dialog.text(kResistor), "");
  EXPECT_EQ(dialog.text(kZero), "0.000000");
  EXPECT_EQ(dialog.text(kGain), "1.000000");
  EXPECT_EQ(dialog.text(kTitle), "Current calibration");
}

TEST_F(CurrentCalibrationTest, RangesAboveSevenAreNotListed) {
  devices.kivo.lowestRange = 6;
  devices.kivo.rangeNames = {"6", "7", "8"};
  devices.kivo.rangeScales = {1e-3L, 1e-2L, 1e-1L};
  ScriptedDialog& dialog = open();
  EXPECT_EQ(dialog.items(kRangeList), (std::vector<std::string>{"6", "7"}));
  // The list index counts from the lowest range, so index 1 is range 6 + 1 = 7. Range 8 has no
  // place in the table, whose arrays end at element 7.
  dialog.choose(kRangeList, 1);
  EXPECT_EQ(logic().selectedRange(), 7);
}

TEST_F(CurrentCalibrationTest, RangeAndStepChangesSelectTheRangeAndReplaceTheResistorText) {
  ScriptedDialog& dialog = open();
  dialog.type(kZero, "0.0025");
  dialog.type(kGain, "x");
  devices.log.clear();
  dialog.click(kFull);
  EXPECT_TRUE(logic().fullCalibration());
  EXPECT_EQ(dialog.text(kResistor), "100 M");
  // The click read both fields into range 0: 0.0025 is taken, while the unreadable x leaves the
  // gain at 1.
  EXPECT_EQ(logic().workingTable().currentZero[0], Real6::of(0.0025L));
  EXPECT_EQ(logic().workingTable().currentGain[0], Real6::of(1.0L));
  EXPECT_EQ(devices.log.calls(),
            (std::vector<std::string>{"KivoSelectCurrentRange(0)", "KivoCurrentRangeScale(0)"}));
  dialog.choose(kRangeList, 4);
  EXPECT_EQ(dialog.text(kResistor), "10.0 k");
  EXPECT_EQ(devices.kivo.activeRange, 4);
  // The zero field now shows range 4, which still has its neutral value.
  EXPECT_EQ(dialog.text(kZero), "0.000000");
  // A typed resistor gives way to the suggestion at every notification.
  dialog.type(kResistor, "9.9 k");
  // Opening the list changes no selection, yet it counts as a notification.
  dialog.dropDown(kRangeList);
  EXPECT_EQ(dialog.text(kResistor), "10.0 k");
  dialog.click(kZeroOnly);
  EXPECT_EQ(dialog.text(kResistor), "");
  EXPECT_FALSE(logic().fullCalibration());
  dialog.choose(kRangeList, 0);
  // Values are kept for each range, so returning to range 0 brings back the zero typed there.
  EXPECT_EQ(dialog.text(kZero), "0.002500");
}

TEST_F(CurrentCalibrationTest, ARangeOfScaleZeroGetsNoSuggestion) {
  // One over the scale does not exist here, so the field stays empty.
  devices.kivo.rangeScales[1] = 0.0L;
  ScriptedDialog& dialog = open();
  dialog.click(kFull);
  dialog.choose(kRangeList, 1);
  EXPECT_EQ(dialog.text(kResistor), "");
}

TEST_F(CurrentCalibrationTest, OnlyZeroingMeasuresTheMeanAtZeroVoltsAfterSettling) {
  // The DAC has to make up for this offset: 0 V is put out as 0 - 0.002 = -0.002 V, as the calls
  // below show.
  calibration.potentialZero[0] = Real6::of(0.002L);
  ScriptedDialog& dialog = open();
  signal(0.0125L, 0.0L);
  dialog.choose(kRangeList, 2);
  // Zeroing needs no resistor, so unreadable text must not stop it.
  dialog.type(kResistor, "garbage");
  devices.log.clear();
  devices.log.logReadings = true;
  std::vector<std::string> titles;
  std::int64_t firstReadingAt = -1;
  const std::int64_t executeAt = platform.systemServices.clock;
  auto source = devices.adc.readings;
  // Wraps the signal source to note the time of the first reading and the title during each one,
  // as both are past once the click returns.
  devices.adc.readings = [&] {
    if (firstReadingAt < 0) firstReadingAt = platform.systemServices.clock;
    titles.push_back(dialog.text(kTitle));
    return source();
  };
  dialog.click(kExecute);
  EXPECT_TRUE(platform.messageBoxes.empty());
  const std::vector<std::string>& calls = devices.log.calls();
  ASSERT_GE(calls.size(), 9u);
  EXPECT_EQ(
      std::vector<std::string>(calls.begin(), calls.begin() + 6),
      (std::vector<std::string>{"KivoSelectCurrentRange(2)", "KivoReset", "KivoPrepare",
                                "DacSelectRangeFor(0.1)", "DacActiveRange", "DacOutput(-0.002)"}));
  // Ten KivoReady calls before each of the 2000 readings.
  std::vector<std::string> reading(10, "KivoReady");
  reading.insert(reading.end(), {"AdcConvert", "AdcReadVolts"});
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 6, calls.begin() + 18), reading);
  // 6 calls of set-up and 2000 readings of 12 calls each make 24006, so zeroing ends with its last
  // reading.
  EXPECT_EQ(calls.size(), 6u + 2000u * reading.size());
  // The scripted clock must have moved on by more than 200 ms before the first reading.
  EXPECT_GT(firstReadingAt - executeAt, 200);
  EXPECT_EQ(titles.front(), "Processing ...");
  EXPECT_EQ(dialog.text(kTitle), "Current calibration");
  EXPECT_EQ(logic().workingTable().currentZero[2], Real6::of(0.0125L));
  EXPECT_EQ(dialog.text(kZero), "0.012500");
  EXPECT_EQ(dialog.text(kGain), "1.000000");
  // The owner's table stays untouched until OK.
  EXPECT_EQ(calibration.currentZero[2], Real6());
}

TEST_F(CurrentCalibrationTest, FullCalibrationSetsTheGainFromTheSignalAcrossTheResistor) {
  signal(0.01L, 0.99L);
  ScriptedDialog& dialog = fullOnRange4("10.0 k");
  const std::int64_t executeAt = platform.systemServices.clock;
  dialog.click(kExecute);
  EXPECT_TRUE(platform.messageBoxes.empty());
  // The scale is read first, to judge the resistor before anything is switched. The zero is
  // measured at 0 V, then the DAC goes to 1 V and the electrodes come on for the signal; the
  // closing KivoReset switches the cell off.
  EXPECT_EQ(devices.log.without({"KivoReady"}),
            (std::vector<std::string>{"KivoCurrentRangeScale(4)", "KivoSelectCurrentRange(4)",
                                      "KivoReset", "KivoPrepare", "DacSelectRangeFor(0.1)",
                                      "DacActiveRange", "DacOutput(0)", "DacSelectRangeFor(1.1)",
                                      "DacActiveRange", "DacOutput(1)", "KivoElectrodesOn",
                                      "KivoSetElectrodes(2)", "KivoReset"}));
  // Both settling waits, on the system's millisecond clock.
  EXPECT_GT(platform.systemServices.clock - executeAt, 200 + 400);
  EXPECT_EQ(logic().workingTable().currentZero[4], Real6::of(0.01L));
  EXPECT_EQ(dialog.text(kGain), "1.020408");
  // The resistor matches the range: 0.0001 * 10000 = 1. The signal above the zero is 0.99 - 0.01 =
  // 0.98, so the gain is 1 / 0.98 = 1.020408.
  EXPECT_EQ(logic().workingTable().currentGain[4], Real6::of(1.0L / 0.98L));
  EXPECT_EQ(dialog.text(kTitle), "Current calibration");
}

TEST_F(CurrentCalibrationTest, AStepOnAnInstrumentThatMetAFaultTakesNothingAndSaysWhy) {
  signal(0.01L, 0.99L);
  ScriptedDialog& dialog = fullOnRange4("10.0 k");
  // The readings stay good, so the noted fault alone must keep the results from being taken.
  devices.adc.lastFault = "the cable is gone";
  dialog.click(kExecute);
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].caption, "Current calibration");
  EXPECT_NE(platform.messageBoxes[0].text.find("ADC: the cable is gone"), std::string::npos)
      << platform.messageBoxes[0].text;
  // The cell was switched off again all the same; zero and gain stay.
  EXPECT_EQ(devices.log.without({"KivoReady"}).back(), "KivoReset");
  // Here the zero is dropped too, unlike after a reference resistor error, where the measured zero
  // stays.
  EXPECT_EQ(logic().workingTable(), defaultCalibration());
  EXPECT_EQ(dialog.text(kTitle), "Current calibration");
}

TEST_F(CurrentCalibrationTest, ResistorsThatDoNotSuitTheRangeAreRefusedBeforeAnyMeasurement) {
  // The first four texts cannot be read as a resistance: "10" has no unit, for one. The others
  // fail on scale times resistance, as 6.6 k gives 0.66 and 15.1 k gives 1.51, outside 0.67 to
  // 1.5.
  const std::pair<const char*, const char*> cases[] = {
      {"", "Resistance value error"},         {"10", "Resistance value error"},
      {"-10 k", "Resistance value error"},    {"ten k", "Resistance value error"},
      {"0 ohm", "Resistance value to low"},   {"6.6 k", "Resistance value to low"},
      {"15.1 k", "Resistance value to high"}, {"1 M", "Resistance value to high"},
  };
  for (const auto& [resistor, message] : cases) {
    calibration = defaultCalibration();
    CurrentCalibrationDialog fresh(platform, devices.modules(), owner);
    ScriptedDialog dialog(currentCalibrationTemplate(), fresh);
    dialog.init();
    dialog.click(kFull);
    dialog.choose(kRangeList, 4);
    dialog.type(kResistor, resistor);
    // A refused click must not take this typed zero either, so the table below is still neutral.
    dialog.type(kZero, "0.5");
    devices.log.clear();
    platform.messageBoxes.clear();
    dialog.click(kExecute);
    ASSERT_EQ(platform.messageBoxes.size(), 1u) << resistor;
    EXPECT_EQ(platform.messageBoxes[0], refusal(message, "Current calibration")) << resistor;
    // Judging the resistor needs the scale, so that is the one call allowed.
    EXPECT_TRUE(devices.log.without({"KivoCurrentRangeScale"}).empty()) << resistor;
    EXPECT_EQ(fresh.workingTable(), defaultCalibration()) << resistor;
    EXPECT_EQ(dialog.text(kTitle), "Current calibration") << resistor;
  }
}

TEST_F(CurrentCalibrationTest, TheBoundsOfResistorAndSignalBelongToTheAcceptedRanges) {
  struct Case {
    const char* resistor;
    long double signal;  // measured at 1 V, above the zero of 0
    bool gainSet;
  };
  // Both limits are included: 6.7 k gives a product of 0.67 and 15.0 k gives 1.5, and signals pass
  // from 0.6 to 1.7 V. A signal of zero would also leave nothing to divide by.
  const Case cases[] = {
      {"6.7 k", 0.6L, true},    {"15.0 k", 1.7L, true},  {"10.0 k", 0.59L, false},
      {"10.0 k", 1.71L, false}, {"10.0 k", 0.0L, false},
  };
  for (const Case& c : cases) {
    calibration = defaultCalibration();
    CurrentCalibrationDialog fresh(platform, devices.modules(), owner);
    ScriptedDialog dialog(currentCalibrationTemplate(), fresh);
    dialog.init();
    dialog.click(kFull);
    dialog.choose(kRangeList, 4);
    dialog.type(kResistor, c.resistor);
    // A zero of 1/128 V keeps the difference exact.
    signal(0.0078125L, c.signal + 0.0078125L);
    platform.messageBoxes.clear();
    dialog.click(kExecute);
    // Both factors are rounded to the six-byte format before they are multiplied. stold stops at
    // the space before the unit, hence the factor 1e3.
    const long double t =
        Real6::of(1e-4L).toLongDouble() * Real6::of(std::stold(c.resistor) * 1e3L).toLongDouble();
    const Real6 gain = fresh.workingTable().currentGain[4];
    if (c.gainSet) {
      EXPECT_TRUE(platform.messageBoxes.empty()) << c.resistor << " " << c.signal;
      // For 6.7 k and 0.6 V the gain is 1 / (0.67 * 0.6), about 2.4876.
      EXPECT_NEAR(static_cast<double>(gain.toLongDouble()),
                  static_cast<double>(1.0L / (t * c.signal)), 1e-9);
    } else {
      ASSERT_EQ(platform.messageBoxes.size(), 1u) << c.signal;
      EXPECT_EQ(platform.messageBoxes[0],
                refusal("Reference resistor error", "Current calibration"));
      EXPECT_EQ(gain, Real6::of(1.0L));
    }
    // The zero just measured stays either way.
    EXPECT_EQ(fresh.workingTable().currentZero[4], Real6::of(0.0078125L)) << c.signal;
  }
}

// The products of the stored scale and resistance miss the stored bounds
// in their last bits; within 4 units in the last place they are on them.
TEST_F(CurrentCalibrationTest, ResistorsAtTheBoundsOfTheOneMicroampRangePass) {
  // 669.9999999 k misses the lower bound by about 1.5 parts in ten thousand million, far more than
  // four units in the last place of a six-byte real, so the tolerance does not let it in.
  const std::pair<const char*, const char*> cases[] = {
      {"670 k", nullptr},
      {"1.50 M", nullptr},
      {"669.9999999 k", "Resistance value to low"},
      {"1.500000001 M", "Resistance value to high"},
  };
  for (const auto& [resistor, refused] : cases) {
    calibration = defaultCalibration();
    CurrentCalibrationDialog fresh(platform, devices.modules(), owner);
    ScriptedDialog dialog(currentCalibrationTemplate(), fresh);
    dialog.init();
    dialog.click(kFull);
    dialog.choose(kRangeList, 2);  // 1 uA, scale 1e-6
    dialog.type(kResistor, resistor);
    // The difference is exactly 1 V, so the gain is one over the product alone.
    signal(0.0078125L, 1.0078125L);
    platform.messageBoxes.clear();
    dialog.click(kExecute);
    if (refused == nullptr) {
      EXPECT_TRUE(platform.messageBoxes.empty()) << resistor;
      // The gains are about 1.4925 for 670 k and 0.6667 for 1.50 M, so a gain of 1 would mean that
      // none was set.
      EXPECT_NE(fresh.workingTable().currentGain[2], Real6::of(1.0L)) << resistor;
    } else {
      ASSERT_EQ(platform.messageBoxes.size(), 1u) << resistor;
      EXPECT_EQ(platform.messageBoxes[0], refusal(refused, "Current calibration")) << resistor;
    }
  }
}

TEST_F(CurrentCalibrationTest, OkStoresTypedValuesWithoutMeasuringAndCancelDropsAMeasurement) {
  {
    signal(0.01L, 0.0L);
    ScriptedDialog& dialog = open();
    dialog.click(kExecute);
    // The measurement did reach the working table, so Cancel has something to drop.
    EXPECT_EQ(logic().workingTable().currentZero[0], Real6::of(0.01L));
    dialog.pressCancel();
    EXPECT_EQ(dialog.result(), kIdCancel);
    EXPECT_EQ(calibration, defaultCalibration());
  }
  CurrentCalibrationDialog second(platform, devices.modules(), owner);
  ScriptedDialog dialog(currentCalibrationTemplate(), second);
  dialog.init();
  dialog.choose(kRangeList, 3);
  dialog.type(kZero, "-0.0004");
  dialog.type(kGain, "1.004");
  // Help is opened between typing and OK to show that the typed values survive it.
  dialog.click(kHelp);
  EXPECT_EQ(platform.helpOpened, (std::vector<std::string>{"KIVOCAL.HLP"}));
  devices.log.clear();
  // No keeps the new table without writing a file.
  platform.messageAnswers.push_back(MessageAnswer::No);
  dialog.pressOk();
  EXPECT_TRUE(devices.log.only({"AdcConvert", "DacOutput"}).empty());
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].caption, "Current calibration");
  EXPECT_EQ(dialog.result(), kIdOk);
  // Range 3 alone may change; the other entries must come through OK as they were.
  CalibrationTable expected = defaultCalibration();
  expected.currentZero[3] = Real6::of(-0.0004L);
  expected.currentGain[3] = Real6::of(1.004L);
  EXPECT_EQ(calibration, expected);
}

}  // namespace
}  // namespace tarnivex
