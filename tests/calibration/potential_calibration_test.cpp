/*
 * Drives the potential calibration dialog by typing, clicking and choosing, then checks its texts,
 * its working table and the logged device calls. The expected outputs follow one rule: DAC volts =
 * (wanted volts - zero) * gain, with the zero in volts and the measured field in millivolts.
 * Corrections stay in the dialog's working table until OK hands them to the program's table. The
 * log gathers calls from the opening on, so a test that wants the calls of one action clears it
 * first.
 */
#include "calibration/potential_calibration.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calibration/calibration_test_support.h"
#include "resources/calibration_dialog_templates.h"

namespace tarnivex {
namespace {

using namespace potential_calibration;
using ::testing::ElementsAre;
using testing::ScriptedDialog;

// calibration, devices, platform and owner come from the base class. A test changes the table or
// the ranges before open(), because the set-up already reads them.
class PotentialCalibrationTest : public testing::CalibrationDialogTest {
 protected:
  // Opens the dialog; the set-up's calls stay in the log.
  ScriptedDialog& open() {
    // The logic must exist first: the scripted dialog is built on it and init() runs its set-up.
    logic_ = std::make_unique<PotentialCalibrationDialog>(platform, devices.modules(), owner);
    dialog_ = std::make_unique<ScriptedDialog>(potentialCalibrationTemplate(), *logic_);
    dialog_->init();
    return *dialog_;
  }
  const PotentialCalibrationDialog& logic() const { return *logic_; }
  // The DAC calls since the last call.
  std::vector<std::string> takeDacCalls() {
    // Clearing drops the other logged calls too, so anything else wanted from the log has to be
    // read before this.
    std::vector<std::string> calls = devices.log.only({"DacSelectRange", "DacOutput"});
    devices.log.clear();
    return calls;
  }

  // Declared before dialog_, so that it is destroyed after the dialog that works on it.
  std::unique_ptr<PotentialCalibrationDialog> logic_;
  std::unique_ptr<ScriptedDialog> dialog_;
};

TEST_F(PotentialCalibrationTest, SetUpPreparesTheTwoElectrodeCellAndPutsOutZeroInTheLowestRange) {
  // A zero and a gain that differ from the defaults make the first output show both: (0 - 0.002) *
  // 1.25 = -0.0025 V.
  calibration.potentialZero[0] = Real6::of(0.002L);
  calibration.potentialGain[0] = Real6::of(1.25L);
  ScriptedDialog& dialog = open();
  // The 5 V and 10 V ranges reach the potentiostat's 5 V limit.
  EXPECT_THAT(devices.log.calls(),
              ElementsAre("DacLowestRange", "DacHighestRange", "DacRangeFullScale(0)",
                          "KivoPotentialLimit", "DacRangeName(0)", "DacRangeFullScale(1)",
                          "KivoPotentialLimit", "DacRangeName(1)", "DacRangeFullScale(2)",
                          "KivoPotentialLimit", "DacRangeFullScale(3)", "KivoPotentialLimit",
                          "KivoPreset(0.0001)", "KivoReset", "KivoPrepare", "KivoSetElectrodes(2)",
                          "KivoElectrodesOn", "DacSelectRange(0)", "DacOutput(-0.0025)"));
  EXPECT_EQ(dialog.items(kRangeList), (std::vector<std::string>{"1 V", "2.5 V"}));
  EXPECT_EQ(dialog.selectedListItem(kRangeList), 0);
  EXPECT_TRUE(dialog.isChecked(kZeroStep));
  EXPECT_FALSE(dialog.isChecked(kGainStep));
  EXPECT_EQ(dialog.text(kRealPotential), "0");
  EXPECT_EQ(dialog.text(kZero), "0.002000");
  EXPECT_EQ(dialog.text(kGain), "1.250000");
  EXPECT_EQ(dialog.text(kNote), "");
  EXPECT_EQ(dialog.text(kTitle), "Potential calibration");
  EXPECT_FALSE(dialog.ended());
}

TEST_F(PotentialCalibrationTest, EveryListNotificationKeepsTheTypedValuesAndPutsThePointOutAgain) {
  using Act = void (*)(ScriptedDialog&);
  // None of these changes the selection, yet each must read the typed fields and restore the
  // point.
  const std::pair<const char*, Act> notifications[] = {
      {"opening", [](ScriptedDialog& d) { d.dropDown(kRangeList); }},
      {"focus", [](ScriptedDialog& d) { d.focus(kRangeList); }},
      {"same item", [](ScriptedDialog& d) { d.choose(kRangeList, 0); }},
  };
  for (const auto& [what, act] : notifications) {
    calibration = defaultCalibration();
    PotentialCalibrationDialog fresh(platform, devices.modules(), owner);
    ScriptedDialog dialog(potentialCalibrationTemplate(), fresh);
    dialog.init();
    dialog.type(kZero, " 0.5");
    dialog.type(kGain, "2");
    // A reading typed without Execute corrects nothing; the notification replaces it with the zero
    // step's 0.
    dialog.type(kRealPotential, "17");
    devices.log.clear();
    act(dialog);
    EXPECT_EQ(dialog.text(kRealPotential), "0") << what;
    // (0 - 0.5) * 2 = -1: the values just typed are already in force, and the blank before 0.5
    // does no harm.
    EXPECT_THAT(takeDacCalls(), ElementsAre("DacSelectRange(0)", "DacOutput(-1)")) << what;
    EXPECT_EQ(fresh.workingTable().potentialZero[0], Real6::of(0.5L)) << what;
    EXPECT_EQ(dialog.text(kGain), "2.000000") << what;
  }
}

TEST_F(PotentialCalibrationTest, ChangingTheRangeKeepsWhatWasTypedForTheRangeLeft) {
  ScriptedDialog& dialog = open();
  dialog.type(kZero, "0.001");
  // Text that is no number leaves the table's gain of 1 as it was, while the readable zero beside
  // it is still taken.
  dialog.type(kGain, "not a number");
  dialog.click(kGainStep);
  devices.log.clear();
  // The fields must be stored under range 0 before they are filled from range 1, or the typed zero
  // would land in the wrong entry.
  dialog.choose(kRangeList, 1);
  EXPECT_EQ(logic().selectedRange(), 1);
  EXPECT_EQ(logic().workingTable().potentialZero[0], Real6::of(0.001L));
  EXPECT_EQ(logic().workingTable().potentialGain[0], Real6::of(1.0L));
  // The gain step's point on the 2.5 V range: 80 % of its full scale.
  EXPECT_EQ(dialog.text(kRealPotential), "2000");
  EXPECT_THAT(takeDacCalls(), ElementsAre("DacSelectRange(1)", "DacOutput(2)"));
  EXPECT_EQ(dialog.text(kZero), "0.000000");
  dialog.choose(kRangeList, 0);
  EXPECT_EQ(dialog.text(kZero), "0.001000");
  EXPECT_EQ(dialog.text(kGain), "1.000000");
}

TEST_F(PotentialCalibrationTest, GainStepScalesTheGainByCommandedOverMeasured) {
  ScriptedDialog& dialog = open();
  devices.log.clear();
  // The gain step's point is 80 % of the full scale: 800 mV on the 1 V range.
  dialog.click(kGainStep);
  EXPECT_TRUE(dialog.isChecked(kGainStep));
  EXPECT_FALSE(logic().zeroStep());
  EXPECT_EQ(dialog.text(kRealPotential), "800");
  EXPECT_THAT(takeDacCalls(), ElementsAre("DacSelectRange(0)", "DacOutput(0.8)"));
  dialog.type(kRealPotential, "790");
  dialog.click(kExecute);
  // 1 * 800 / 790 = 1.012658. The corrected gain then gives 0.8 * 1.012658 = 0.810127 V at the
  // DAC, and the field returns to 800, ready for the next reading.
  EXPECT_EQ(dialog.text(kGain), "1.012658");
  EXPECT_EQ(logic().workingTable().potentialGain[0], Real6::of(800.0L / 790.0L));
  EXPECT_EQ(dialog.text(kRealPotential), "800");
  EXPECT_THAT(takeDacCalls(), ElementsAre("DacSelectRange(0)", "DacOutput(0.8101265823)"));
  EXPECT_EQ(dialog.text(kTitle), "Potential calibration");
  EXPECT_TRUE(platform.messageBoxes.empty());
  // The program's table waits for OK.
  EXPECT_EQ(calibration, defaultCalibration());
}

TEST_F(PotentialCalibrationTest, AStepOnAnInstrumentThatMetAFaultCorrectsNothingAndSaysWhy) {
  ScriptedDialog& dialog = open();
  dialog.click(kGainStep);
  dialog.type(kRealPotential, "790");
  // Set after the set-up and with a usable reading typed, so the fault alone can stop the
  // correction.
  devices.dac.lastFault = "setVolt refused";
  dialog.click(kExecute);
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].caption, "Potential calibration");
  EXPECT_NE(platform.messageBoxes[0].text.find("DAC: setVolt refused"), std::string::npos)
      << platform.messageBoxes[0].text;
  EXPECT_EQ(logic().workingTable(), defaultCalibration());
  EXPECT_EQ(dialog.text(kTitle), "Potential calibration");
}

TEST_F(PotentialCalibrationTest, ZeroStepMovesTheZeroByTheMeasuredOffsetOverTheGain) {
  ScriptedDialog& dialog = open();
  // A measured 0 is valid in the zero step: the offset is 0 and the table stays as it was.
  dialog.type(kRealPotential, "0");
  dialog.click(kExecute);
  EXPECT_EQ(logic().workingTable(), defaultCalibration());
  EXPECT_EQ(dialog.text(kZero), "0.000000");
  // Execute takes the typed gain before it corrects: 2.5 mV is 0.0025 V, and 0.0025 / 1.25 moves
  // the zero by 0.002 V.
  dialog.type(kGain, "1.25");
  dialog.type(kRealPotential, "  2.5");
  devices.log.clear();
  dialog.click(kExecute);
  EXPECT_EQ(dialog.text(kZero), "0.002000");
  EXPECT_EQ(dialog.text(kRealPotential), "0");
  EXPECT_THAT(takeDacCalls(), ElementsAre("DacSelectRange(0)", "DacOutput(-0.0025)"));
  EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(PotentialCalibrationTest, RefusedStepsShowTheMessageAndCorrectNothing) {
  struct Case {
    const char* what;
    bool gainStep;
    const char* gain;
    const char* measured;
  };
  // The whole field must be a number, so a unit after it is refused. The last two cases would
  // divide by 0: the gain step by the reading, the zero step by the gain.
  const Case cases[] = {
      {"not a number", false, "1", "12 mV"},
      {"empty", false, "1", ""},
      {"0 in the gain step", true, "1", "0"},
      {"zero step on a gain of 0", false, "0", "5"},
  };
  for (const Case& c : cases) {
    calibration = defaultCalibration();
    PotentialCalibrationDialog fresh(platform, devices.modules(), owner);
    ScriptedDialog dialog(potentialCalibrationTemplate(), fresh);
    dialog.init();
    // Clicked before typing, since choosing the step overwrites the measured field with its own
    // point.
    if (c.gainStep) dialog.click(kGainStep);
    dialog.type(kGain, c.gain);
    dialog.type(kRealPotential, c.measured);
    devices.log.clear();
    platform.messageBoxes.clear();
    dialog.click(kExecute);
    ASSERT_EQ(platform.messageBoxes.size(), 1u) << c.what;
    EXPECT_EQ(platform.messageBoxes[0],
              refusal("Invalid value of potential", "Potential calibration"))
        << c.what;
    EXPECT_EQ(dialog.text(kTitle), "Potential calibration") << c.what;
    EXPECT_TRUE(takeDacCalls().empty()) << c.what;
    // The refused text stays in the field, where the user can correct it.
    EXPECT_EQ(dialog.text(kRealPotential), c.measured) << c.what;
    EXPECT_EQ(fresh.workingTable().potentialZero[0], Real6()) << c.what;
    EXPECT_FALSE(dialog.ended()) << c.what;
  }
}

TEST_F(PotentialCalibrationTest, OnlyRangesBelowTheLimitWithATableEntryAreListedUnderTheirNames) {
  // The four ranges are numbered 5 to 8, so list positions and range numbers differ: position 1 is
  // range 7 because range 6 is left out. Names are cut to 20 characters.
  devices.dac.lowestRange = 5;
  devices.dac.rangeNames = {"a range name of twenty-five", "6", "7", "8"};
  devices.dac.rangeFullScales = {1.0L, 6.0L, 2.0L, 1.0L};
  ScriptedDialog& dialog = open();
  // Range 6 reaches the limit, range 8 has no entry in the table.
  EXPECT_EQ(dialog.items(kRangeList), (std::vector<std::string>{"a range name of twen", "7"}));
  EXPECT_EQ(
      devices.log.only({"DacRangeFullScale", "DacRangeName"}),
      (std::vector<std::string>{"DacRangeFullScale(5)", "DacRangeName(5)", "DacRangeFullScale(6)",
                                "DacRangeFullScale(7)", "DacRangeName(7)"}));
  EXPECT_EQ(logic().selectedRange(), 5);
  dialog.choose(kRangeList, 1);
  EXPECT_EQ(logic().selectedRange(), 7);
  EXPECT_THAT(takeDacCalls(), ::testing::Contains("DacSelectRange(7)"));
}

TEST_F(PotentialCalibrationTest, OkTakesTheTypedValuesOverAndCancelDropsEverything) {
  {
    ScriptedDialog& dialog = open();
    dialog.click(kGainStep);
    dialog.type(kRealPotential, "790");
    dialog.click(kExecute);
    // The executed gain correction was in the working table only, so Cancel leaves the program's
    // table at its defaults.
    dialog.pressCancel();
    EXPECT_TRUE(dialog.ended());
    EXPECT_EQ(dialog.result(), kIdCancel);
    EXPECT_EQ(calibration, defaultCalibration());
  }
  PotentialCalibrationDialog second(platform, devices.modules(), owner);
  ScriptedDialog dialog(potentialCalibrationTemplate(), second);
  dialog.init();
  // Typed without Execute: OK itself must read the fields.
  dialog.type(kZero, "0.0125");
  dialog.type(kGain, "0.998");
  // Queued beforehand, because the question comes up inside pressOk(). No declines only the file;
  // the table in memory still takes the new values.
  platform.messageAnswers.push_back(MessageAnswer::No);
  dialog.pressOk();
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text, "Save the calibration file KIVO.CAL?");
  EXPECT_EQ(platform.messageBoxes[0].caption, "Potential calibration");
  EXPECT_EQ(dialog.result(), kIdOk);
  CalibrationTable expected = defaultCalibration();
  expected.potentialZero[0] = Real6::of(0.0125L);
  expected.potentialGain[0] = Real6::of(0.998L);
  EXPECT_EQ(calibration, expected);
}

TEST_F(PotentialCalibrationTest, HelpOpensTheCalibrationHelp) {
  ScriptedDialog& dialog = open();
  dialog.click(kHelp);
  EXPECT_EQ(platform.helpOpened, (std::vector<std::string>{"KIVOCAL.HLP"}));
  EXPECT_FALSE(dialog.ended());
}

}  // namespace
}  // namespace tarnivex
