// The potential, damping and period commands of the main window.
#include <gtest/gtest.h>

#include "support/scripted_dialog.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using testing::ScriptedDialog;

// The potential, damping and period dialogs answered here share this id for their edit field.
constexpr int kEdit = 101;

class ParameterCommandTest : public StartedWindowTest {
 protected:
  // The next dialog `name` gets `entry` and OK (or Cancel when entry is
  // null).
  void answerDialog(const char* name, const char* entry) {
    // Only queues the script; it runs when a command opens the dialog, so answerDialog has to come
    // before choose. The pointer `entry` is captured by value, which is enough for the string
    // literals passed here.
    platform.expectDialog(name, [entry](ScriptedDialog& dialog) {
      if (entry == nullptr) {
        dialog.pressCancel();
        return;
      }
      dialog.type(kEdit, entry);
      dialog.pressOk();
    });
  }
};

// Traces one entry to the DAC. The range is asked for with a tenth to spare, 1.1 x -1.5 = -1.65,
// which gives range 1. The calibration of that range then applies: (-1.5 - 0.05) x 2 = -3.1, the
// value turned into the code.
TEST_F(ParameterCommandTest, PotentialIsStoredWithItsRangeCodeAndStatusField) {
  editCalibration([](CalibrationTable& cal) {
    cal.potentialZero[1] = Real6::of(0.05L);
    cal.potentialGain[1] = Real6::of(2.0L);
  });
  answerDialog("POTENTIAL", "-1.5 V");
  choose(command::kPotential);  // the key V sends the same command
  EXPECT_EQ(window->setup().settings().potentialText.view(), "-1.5 V");
  EXPECT_EQ(window->setup().potential(), Real6::of(-1.5L));
  EXPECT_EQ(window->acquisition().dacRange(), 1);  // the 2.5 V range holds 1.1 x 1.5 V
  EXPECT_EQ(window->acquisition().dacCode(), ScriptedDac::codeOf(-3.1L));
  EXPECT_EQ(field(control::kPotentialField), "-1.5 V");
  // Only computed here; nothing goes to the hardware.
  EXPECT_EQ(devices.log.calls(),
            (std::vector<std::string>{"DacRangeFor(-1.65)", "DacCodeFor(-3.1)"}));
}

// The field is blanked beforehand, so finding "100 mV" in it afterwards proves that Cancel wrote
// it again.
TEST_F(ParameterCommandTest, CancelledPotentialStillRecomputesFromTheOldValue) {
  const Real6 before = window->setup().potential();
  screen().setControlText(control::kPotentialField, "");
  answerDialog("POTENTIAL", nullptr);
  choose(command::kPotential);
  EXPECT_EQ(window->setup().settings().potentialText.view(), "100 mV");
  EXPECT_EQ(window->setup().potential(), before);
  EXPECT_EQ(window->acquisition().dacRange(), 0);
  EXPECT_EQ(window->acquisition().dacCode(), ScriptedDac::codeOf(0.1L));
  EXPECT_EQ(field(control::kPotentialField), "100 mV");
}

// The log is emptied after the command, so the DAC calls found come from the tick. With neutral
// calibration 250 mV goes out as 0.25, and 1.1 x 0.25 still fits range 0.
TEST_F(ParameterCommandTest, ANewPotentialReachesTheCellAtTheNextTick) {
  press(command::kRun);
  answerDialog("POTENTIAL", "250 mV");
  choose(command::kPotential);
  devices.log.clear();
  tickAt(1000);
  const std::vector<std::string> calls = devices.log.only({"DacSelectRange", "DacOutput"});
  EXPECT_EQ(calls, (std::vector<std::string>{"DacSelectRange(0)", "DacOutput(0.25)"}));
}

// The expected windows fit 0.4 x period in ms x damping: 0.4 x 2000 x 50 % = 400.
TEST_F(ParameterCommandTest, DampingSetsTheAveragingWindowAfterOkAndAfterCancel) {
  editSettings([&](Settings& s) { s.period = Real6::of(2.0L); });
  answerDialog("DAMPING", "50");
  choose(command::kDamping);
  EXPECT_EQ(window->setup().settings().damping, 50);
  EXPECT_EQ(window->acquisition().averagingWindow(), 400);

  // During a pause, even Cancel replaces the pause's window.
  editSettings([&](Settings& s) { s.electrodeOffIfPause = 0; });
  press(command::kRun);
  press(command::kPause);
  ASSERT_EQ(window->acquisition().averagingWindow(), 200);
  answerDialog("DAMPING", nullptr);
  choose(command::kDamping);
  EXPECT_EQ(window->acquisition().averagingWindow(), 400);

  // The same product would give 0.4 x 100000 x 100 % = 40000, but the window stops at 2000.
  editSettings([&](Settings& s) { s.period = Real6::of(100.0L); });
  answerDialog("DAMPING", "100");
  choose(command::kDamping);
  EXPECT_EQ(window->acquisition().averagingWindow(), 2000);
}

// The new period is stored at once, while the running timer and the averaging window keep the
// values of the old one. Pause and Run take it up: the timer goes from 1000 to 500 ms and the
// window from 200 to 100.
TEST_F(ParameterCommandTest, APeriodChangedDuringARunWaitsForTheResume) {
  editSettings([&](Settings& s) { s.electrodeOffIfPause = 0; });
  press(command::kRun);
  answerDialog("PERIOD", "0.5");
  choose(command::kPeriod);
  EXPECT_EQ(window->setup().settings().period, Real6::of(0.5L));
  EXPECT_EQ(runTimer(), 1000);
  EXPECT_EQ(window->acquisition().averagingWindow(), 200);

  press(command::kPause);
  press(command::kRun);
  EXPECT_EQ(runTimer(), 500);
  EXPECT_EQ(window->acquisition().averagingWindow(), 100);

  // Cancel after an accepted change keeps the 0.5 s already stored, not the default.
  answerDialog("PERIOD", nullptr);
  choose(command::kPeriod);
  EXPECT_EQ(window->setup().settings().period, Real6::of(0.5L));
}

TEST_F(ParameterCommandTest, ARunGoesOnWhileADialogIsOpen) {
  press(command::kRun);
  // Read after Run, because waits and ADC readings move the virtual clock; the ticks below are
  // counted from here.
  const std::int32_t zero = devices.timers.clock;
  // The script runs inside choose(), while the dialog is still open, so both ticks reach the
  // window in that time. They have to leave two points and a run that is still measuring.
  platform.expectDialog("PERIOD", [&](ScriptedDialog& dialog) {
    EXPECT_TRUE(tickAt(zero + 1000));
    EXPECT_TRUE(tickAt(zero + 2000));
    dialog.pressCancel();
  });
  choose(command::kPeriod);
  EXPECT_EQ(window->measurement().points().size(), 2u);
  EXPECT_EQ(window->acquisition().state(), RunState::Measuring);
}

}  // namespace
}  // namespace tarnivex
