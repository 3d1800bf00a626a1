// The measurement parameters overview (button and command 204, key M).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "resources/parameters_dialog_template.h"
#include "support/scripted_dialog.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using testing::DrawOp;
using testing::ScriptedDialog;
namespace p = parameters;

// Drives the overview the way a user does, through its button in the started main window, and
// reads the outcome from the settings, the acquisition, the menu and the call log. The fixture's
// helpers leave fields without an entry as the dialog filled them.
class OverviewTest : public StartedWindowTest {
 protected:
  // Opens the overview with the M button; the dialog gets the entries
  // (control id to text) and OK.
  void applyOverview(const std::map<int, std::string>& entries) {
    // The script captures the entries by reference. This holds because press() below opens the
    // dialog and runs the script before applyOverview returns. The ids come in ascending order
    // from the map, not in the order written by the test.
    platform.expectDialog("PARAMETERS", [&](ScriptedDialog& dialog) {
      for (const auto& [id, text] : entries) {
        dialog.type(id, text);
      }
      dialog.pressOk();
    });
    press(command::kMeasurement);
  }
  // Returns the texts in the order shown and also checks the caption and icon of each box, so a
  // test that compares messages covers those as well.
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& box : platform.messageBoxes) {
      EXPECT_EQ(box.caption, "Tarnivex");
      EXPECT_EQ(box.icon, MessageIcon::Exclamation);
      texts.push_back(box.text);
    }
    return texts;
  }
  // The item must exist in the menu, since the state is dereferenced without a check.
  bool checked(int item) { return screen().menuItemState(item)->checked; }
  const Settings& settings() const { return window->setup().settings(); }
  // What the dialog asks the modules for when it opens.
  const std::vector<std::string> openingCalls{"AdcRangeText(2,2)", "AdcInputName(2)",
                                              "DacRangeTextFor(0.11)",
                                              "KivoRangeTextForCurrent(5e-07)"};
};

TEST_F(OverviewTest, OpensWithTheSettingsAndTheModulesTextsAndCancelChangesNothing) {
  // The field shows only the first 20 characters, "Current signal input", so the last word is
  // lost.
  devices.adc.inputNames[2] = "Current signal input two";  // 24 characters
  // A copy, although settings() returns a reference; a reference would change along with the
  // settings and the comparison would prove nothing.
  const Settings before = settings();
  screen().drawing().clear();
  std::vector<std::string> shown;
  platform.expectDialog("PARAMETERS", [&](ScriptedDialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Measurement parameters");
    // Relies on the control ids running without a gap from kFirst to kLast. The first ten texts
    // come from the settings and the last four from the modules, in the order of openingCalls.
    for (int id = p::kFirst; id <= p::kLast; ++id) {
      shown.push_back(dialog.text(id));
    }
    // The hardware texts do not follow edits.
    dialog.type(p::kPotential, "4 V");
    // With the usual tenth to spare, 4 V would need 4.4 V, so a range text that followed the edit
    // could not stay at "1 V".
    EXPECT_EQ(dialog.text(p::kDacRange), "1 V");
    // "7" is no proper entry for some of these fields, so the absence of a message box shows that
    // Cancel checks nothing.
    for (int id = p::kFirst; id <= p::kLastEdit; ++id) {
      dialog.type(id, "7");
    }
    dialog.pressCancel();
  });
  press(command::kMeasurement);
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "100 s", "-1", "1 uA", "100 mV", "50", "1.00",
                                             "2", "yes", "yes", "+/-2 V", "Current signal input",
                                             "1 V", "1 uA"}));
  // The log holds just the opening calls: neither the edits nor Cancel asked the modules for more.
  EXPECT_EQ(calls(), openingCalls);
  EXPECT_EQ(settings(), before);
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_TRUE(screen().drawing().calls.empty()) << "Cancel does not redraw";
}

// The fields go back as they were shown, and OK still has to apply them. Damping, calibration and
// the potential field are therefore altered behind the run's back first, to make the effect
// visible.
TEST_F(OverviewTest, OkWithoutChangesAppliesEveryValueAgainDuringARun) {
  window->setup().setPeriod(Real6::of(2.0L));
  press(command::kRun);
  ASSERT_EQ(runTimer(), 2000);
  ASSERT_EQ(window->acquisition().averagingWindow(), 400);
  // Changes since the run set up its hardware, which OK takes up.
  window->setup().setDamping(25);
  // Entry 0 belongs to the DAC range in use at 100 mV. The code to expect becomes that of 0.1 -
  // 0.05 = 0.05 V.
  editCalibration([](CalibrationTable& table) { table.potentialZero[0] = Real6::of(0.05L); });
  screen().setControlText(control::kPotentialField, "");
  devices.log.clear();
  screen().drawing().clear();

  // No entries: the dialog opens and OK is pressed at once.
  applyOverview({});
  EXPECT_TRUE(platform.messageBoxes.empty());
  std::vector<std::string> expected = openingCalls;
  // The order is checked as well. The range is asked for with 1.1 x 0.1 = 0.11 V, the code with
  // the calibrated 0.05 V, and the current range with half of the axis end of 1 uA.
  expected.insert(expected.end(),
                  {"KivoRangeForCurrent(5e-07)", "DacSelectRangeFor(0.11)", "DacRangeFor(0.11)",
                   "DacCodeFor(0.05)", "KivoSupportsElectrodes(2)"});
  EXPECT_EQ(calls(), expected);
  EXPECT_EQ(window->acquisition().currentRange(), 2);
  EXPECT_EQ(window->acquisition().dacRange(), 0);
  EXPECT_EQ(window->acquisition().dacCode(), ScriptedDac::codeOf(0.05L));
  EXPECT_EQ(field(control::kPotentialField), "100 mV");
  // The new damping has been taken up: 0.4 x 2000 ms x 25 % = 200, where the run had started with
  // 400.
  EXPECT_EQ(window->acquisition().averagingWindow(), 200);
  EXPECT_EQ(runTimer(), 2000);
  EXPECT_TRUE(checked(command::kTwoElectrodes));
  EXPECT_TRUE(checked(command::kElectrodeOffIfPause));
  EXPECT_TRUE(checked(command::kStopIfMaxTime));
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::Rectangle).size(), 1u) << "the plot is redrawn";
}

// One of the two values may be refused while the other is stored. The window follows the damping
// but still uses the period from before OK: 0.4 x 1000 ms x 50 % = 200, even where a new period is
// stored.
TEST_F(OverviewTest, DampingAndPeriodAreCheckedAndRoundedOnTheirOwn) {
  struct Case {
    const char* damping;
    const char* period;
    std::int16_t storedDamping;
    long double storedPeriod;
    std::optional<std::int32_t> averagingWindow;  // with the period of before; unset: unchanged
    std::vector<std::string> messages;
  };
  // Halves go to the even neighbour: 99.5 becomes 100, but 50.5 becomes 50 and 0.5 becomes 0. The
  // limit is checked before rounding, so 100.5 is refused although it would round to 100. A period
  // of 0.05 s is accepted but stored as 0.055 s, whereas 0.04 s is refused.
  const Case cases[] = {
      {"50", "0.05", 50, 0.055L, 200, {}},
      {"99.5", "100", 100, 100.0L, 400, {}},
      {" 0.5", "0.04", 0, 1.0L, 0, {"Invalid value of period"}},
      {"50.5", "100.5", 50, 1.0L, 200, {"Invalid value of period"}},
      {"100", "0.055", 100, 0.055L, 400, {}},
      {"100.5", "2", 50, 2.0L, std::nullopt, {"Invalid value of damping"}},
      {"-1", "1x", 50, 1.0L, std::nullopt, {"Invalid value of damping", "Invalid value of period"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.damping) + " / " + c.period);
    // Puts both values back, so that a refused entry is seen to leave 50 % and 1 s rather than the
    // result of the case before.
    window->setup().setDamping(50);
    window->setup().setPeriod(Real6::of(1.0L));
    // The window itself is not put back. In the last two cases the damping is refused, so the 400
    // left by the fifth case has to remain.
    const std::int32_t windowBefore = window->acquisition().averagingWindow();
    platform.messageBoxes.clear();
    applyOverview({{p::kDamping, c.damping}, {p::kPeriod, c.period}});
    EXPECT_EQ(settings().damping, c.storedDamping);
    EXPECT_EQ(settings().period, Real6::of(c.storedPeriod));
    EXPECT_EQ(window->acquisition().averagingWindow(), c.averagingWindow.value_or(windowBefore));
    EXPECT_EQ(messages(), c.messages);
  }
}

// The same entries are applied in four run states. The potential is stored and shown in each, but
// the timer and the DAC calls depend on the state.
TEST_F(OverviewTest, TheRunStateDecidesOverTheTimerAndTheDac) {
  struct Case {
    const char* name;
    std::function<void()> enter;
    std::optional<int> timer;
    bool dacSetUp;
  };
  // The period of 0.05 s is stored as 0.055 s, hence the 55 ms while measuring. "paused" comes
  // from a run, "holding" from pressing Pause with no run before it.
  const Case cases[] = {
      {"stopped", [] {}, std::nullopt, false},
      {"measuring", [&] { press(command::kRun); }, 55, true},
      // A pause with the cell held keeps its 300 ms timer.
      {"paused",
       [&] {
         window->setup().setElectrodeOffIfPause(false);
         press(command::kRun);
         press(command::kPause);
       },
       300, true},
      {"holding",
       [&] {
         window->setup().setElectrodeOffIfPause(false);
         press(command::kPause);
       },
       300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->measurement().setDataModified(false);  // no save question at the next Run
    c.enter();
    devices.log.clear();
    // -2 V with a tenth to spare is -2.2 V, which needs DAC range 1; the calibration is neutral,
    // so the code is that of -2 V itself.
    applyOverview({{p::kPeriod, "0.05"}, {p::kPotential, "-2 V"}});
    EXPECT_EQ(runTimer(), c.timer);
    EXPECT_EQ(window->setup().potential(), Real6::of(-2.0L));
    EXPECT_EQ(field(control::kPotentialField), "-2 V");
    const std::vector<std::string> dac =
        devices.log.only({"DacSelectRangeFor", "DacRangeFor", "DacCodeFor"});
    if (c.dacSetUp) {
      EXPECT_EQ(dac, (std::vector<std::string>{"DacSelectRangeFor(-2.2)", "DacRangeFor(-2.2)",
                                               "DacCodeFor(-2)"}));
      EXPECT_EQ(window->acquisition().dacRange(), 1);
      EXPECT_EQ(window->acquisition().dacCode(), ScriptedDac::codeOf(-2.0L));
    } else {
      // While stopped, the new potential is kept in the settings and shown, but the DAC module is
      // not asked for anything.
      EXPECT_TRUE(dac.empty());
    }
    // Brings the window back to the stopped state for the next case. The settings just applied
    // carry over; only the run state starts afresh.
    press(command::kStop);
  }
}

TEST_F(OverviewTest, ARefusedValueStaysAsItWasWhileTheOthersAreApplied) {
  // A reversed time axis is a good one; a time without its unit is not.
  applyOverview({{p::kTimeMin, "100 s"}, {p::kTimeMax, "0 s"}, {p::kCurrentMax, "x"}});
  // Only the current is refused; the reversed time axis in the same dialog is taken, with both its
  // texts and its parsed ends.
  EXPECT_EQ(messages(), std::vector<std::string>{"Invalid value of current"});
  EXPECT_EQ(settings().timeAxis.from.view(), "100 s");
  EXPECT_EQ(window->setup().timeAxis().from, 100.0L);
  EXPECT_EQ(window->setup().timeAxis().to, 0.0L);

  platform.messageBoxes.clear();
  // The parsed axis is kept for comparison, because a refused text must leave both the text and
  // the values read from it.
  const AxisRange time = window->setup().timeAxis();
  applyOverview({{p::kTimeMax, "100"}, {p::kPotential, "250 mV"}, {p::kDamping, "20"}});
  EXPECT_EQ(messages(), std::vector<std::string>{"Invalid value of time"});
  EXPECT_EQ(settings().timeAxis.to.view(), "0 s");
  EXPECT_EQ(window->setup().timeAxis(), time);
  EXPECT_EQ(settings().potentialText.view(), "250 mV");
  EXPECT_EQ(settings().damping, 20);

  // Every check fails: each message in turn, and nothing changes.
  platform.messageBoxes.clear();
  const Settings before = settings();
  // Compared apart from the settings, since the parsed axis is reached through the set-up and
  // could change while the texts stay.
  const AxisRange current = window->setup().currentAxis();
  // A lower end may stand without a unit, as the default "-1" does, but not with an unknown one or
  // one of another quantity. Hence "1 parsec" and "-1 uV" are refused.
  applyOverview({{p::kTimeMin, "1 parsec"},
                 {p::kCurrentMin, "-1 uV"},
                 {p::kPotential, "100"},
                 {p::kDamping, "5%"},
                 {p::kPeriod, ""},
                 {p::kElectrodes, "5"}});
  // One message for each refused quantity, in the order of the fields, and the later checks still
  // run after the earlier ones have failed.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"Invalid value of time", "Invalid value of current",
                                      "Invalid value of potential", "Invalid value of damping",
                                      "Invalid value of period", "Invalid electrode number"}));
  EXPECT_EQ(settings(), before);
  EXPECT_EQ(window->setup().currentAxis(), current);
  EXPECT_EQ(field(control::kPotentialField), "250 mV");
}

TEST_F(OverviewTest, ElectrodesMoveTheCheckMarkOnlyWhenThePotentiostatSupportsThem) {
  // Indexed by the number of electrodes: 2 and 4 are supported, while 0, 1 and 3 are not.
  devices.kivo.supportsElectrodes = {false, false, true, false, true};
  // "$4" is refused although 4 is supported, so the hexadecimal form that the damping dialog takes
  // does not count here. "3.0" and the empty text are refused with the same message as an
  // unsupported number.
  for (const char* refused : {"3", "3.0", "259", "$4", "-2", ""}) {
    SCOPED_TRACE(refused);
    platform.messageBoxes.clear();
    applyOverview({{p::kElectrodes, refused}});
    EXPECT_EQ(messages(), std::vector<std::string>{"Invalid electrode number"});
    EXPECT_EQ(settings().electrodes, 2);
    EXPECT_TRUE(checked(command::kTwoElectrodes));
  }
  platform.messageBoxes.clear();
  // A leading blank does no harm, and the check mark moves from two to four electrodes.
  applyOverview({{p::kElectrodes, " 4"}});
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_EQ(settings().electrodes, 4);
  EXPECT_FALSE(checked(command::kTwoElectrodes));
  EXPECT_TRUE(checked(command::kFourElectrodes));
}

TEST_F(OverviewTest, OnlyAnExactYesSwitchesAnOptionOn) {
  struct Case {
    const char* text;
    bool on;
  };
  // "yes" comes again at the end, after four texts that switch the option off, so it is also seen
  // to switch it back on.
  const Case cases[] = {{"yes", true}, {"Yes", false},  {"YES", false},
                        {"no", false}, {" yes", false}, {"yes", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The two options get opposite answers, so a mix-up of their fields, settings or check marks
    // would show in the checks below.
    applyOverview({{p::kOffIfPause, c.text}, {p::kStopIfMax, c.on ? "no" : "yes"}});
    EXPECT_EQ(settings().electrodeOffIfPause, c.on ? 1 : 0);
    EXPECT_EQ(checked(command::kElectrodeOffIfPause), c.on);
    EXPECT_EQ(settings().stopIfMaxTime, c.on ? 0 : 1);
    EXPECT_EQ(checked(command::kStopIfMaxTime), !c.on);
  }
  EXPECT_TRUE(platform.messageBoxes.empty());
}

}  // namespace
}  // namespace tarnivex
