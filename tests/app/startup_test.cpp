/*
 * Starts the window on a folder prepared by the test and checks the state it reaches: from no
 * files, from stored settings and calibration, and from files that cannot be used. Files are
 * written and the fake instrument is set before start(), since start-up reads them then. The tests
 * compare the window's set-up with what the user sees of it, such as status fields, check marks
 * and message boxes. A test that goes through several cases resets the window after each, so that
 * the next one starts anew.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/measurement_window.h"
#include "calibration/calibration_table.h"
#include "files/settings.h"
#include "resources/command_ids.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using Kind = testing::ScriptedWindow::Control::Kind;

TEST_F(WindowTest, StartsWithTheDefaultsInAnEmptyDirectory) {
  start();
  EXPECT_EQ(screen().title(), "Tarnivex");
  EXPECT_TRUE(screen().shown());
  EXPECT_EQ(screen().menuName(), "MENU_1");
  EXPECT_EQ(screen().accelerators().name, "MAIN_ACCEL");
  EXPECT_EQ(screen().iconName(), "ICON_1");

  // With no files in the folder the built-in settings and calibration apply. The texts in the
  // settings are parsed too, into base units: 100 s, 1 uA and 100 mV become 100, 1e-6 and 0.1.
  EXPECT_EQ(window->setup().settings(), defaultSettings());
  EXPECT_EQ(window->calibration(), defaultCalibration());
  EXPECT_EQ(window->setup().timeAxis().from, 0);
  EXPECT_EQ(window->setup().timeAxis().to, 100);
  EXPECT_EQ(window->setup().timeAxis().unitText, "s");
  EXPECT_NEAR(window->setup().currentAxis().from, -1e-6L, 1e-18L);
  EXPECT_NEAR(window->setup().currentAxis().to, 1e-6L, 1e-18L);
  EXPECT_EQ(window->setup().currentAxis().unitText, "uA");
  EXPECT_NEAR(window->setup().potential().toLongDouble(), 0.1L, 1e-12L);

  EXPECT_EQ(field(control::kPotentialField), "100 mV");
  for (int id :
       {control::kStateField, control::kTimeField, control::kCurrentField, control::kCountField}) {
    EXPECT_EQ(field(id), "") << id;
  }
  EXPECT_EQ(window->plotView().curvePen(), (Pen{kRed, 1, PenStyle::Solid}));
  EXPECT_TRUE(screen().timers().empty());
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_TRUE(devices.log.without({"KivoSupportsElectrodes"}).empty())
      << "nothing but the electrode question reaches the modules";
  // Has to stand before the Config write below, which puts the first file in the folder.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "start-up writes nothing";

  // Nothing to save: Open asks no question and starts with the data filter;
  // the measurement has no file yet: Save asks for one, with the data filter.
  cancelDialog();
  // The cancel queued above ends the Open dialog, so the measurement stays without a file and the
  // Save that follows has to ask for a name.
  command(command::kOpen);
  cancelDialog();
  command(command::kSave);
  EXPECT_TRUE(platform.messageBoxes.empty());
  ASSERT_EQ(platform.fileDialogs.size(), 2u);
  EXPECT_FALSE(platform.fileDialogs[0].save);
  EXPECT_EQ(platform.fileDialogs[0].request.filterIndex, 1);
  EXPECT_TRUE(platform.fileDialogs[1].save);
  EXPECT_EQ(platform.fileDialogs[1].request.filterIndex, 1);
  // Config write goes to the start-up directory.
  command(command::kConfigWrite);
  EXPECT_TRUE(exists("tarnivex.ini"));
}

TEST_F(WindowTest, ToolBarAndStatusLineSitAtTheirPixels) {
  start();
  struct Expected {
    int id;
    Kind kind;
    std::string text;
    Rect bounds;
  };
  // Listed in the window's own order: five buttons, six frames, five texts. Right edges are
  // exclusive, and each frame reaches one pixel into the next, so neighbours share one border
  // line: 150 to 241 and 240 to 321 meet in column 240. The texts run from row 1 to 19 and leave
  // the frame's lines free above and below. The last frame has no text in it.
  const Expected expected[] = {
      {201, Kind::PushButton, "R", {0, 0, 30, 20}},
      {202, Kind::PushButton, "P", {30, 0, 60, 20}},
      {203, Kind::PushButton, "S", {60, 0, 90, 20}},
      {204, Kind::PushButton, "M", {90, 0, 120, 20}},
      {205, Kind::PushButton, "D", {120, 0, 150, 20}},
      {-1, Kind::BlackFrame, "", {150, 0, 241, 20}},
      {-1, Kind::BlackFrame, "", {240, 0, 321, 20}},
      {-1, Kind::BlackFrame, "", {320, 0, 401, 20}},
      {-1, Kind::BlackFrame, "", {400, 0, 481, 20}},
      {-1, Kind::BlackFrame, "", {480, 0, 541, 20}},
      {-1, Kind::BlackFrame, "", {540, 0, 1240, 20}},
      {901, Kind::Text, "", {160, 1, 235, 19}},
      {902, Kind::Text, "100 mV", {250, 1, 315, 19}},
      {903, Kind::Text, "", {330, 1, 395, 19}},
      {904, Kind::Text, "", {410, 1, 475, 19}},
      {905, Kind::Text, "", {490, 1, 538, 19}},
  };
  const auto& controls = screen().controls();
  ASSERT_EQ(controls.size(), std::size(expected));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(controls[i].id, expected[i].id);
    EXPECT_EQ(controls[i].kind, expected[i].kind);
    EXPECT_EQ(controls[i].text, expected[i].text);
    EXPECT_EQ(controls[i].bounds, expected[i].bounds);
  }
}

TEST_F(WindowTest, PlotRectangleFollowsTheClientAreaWithMinimumsOnlyOnResizing) {
  window = std::make_unique<MeasurementWindow>(platform, devices.modules());
  // This size is there before the window is set up and is no resize, so the plain margins apply:
  // 100 - 20 = 80 and 90 - 25 = 65, a plot only 25 pixels high.
  screen().setClientSize({100, 90});
  window->setUpWindow();
  EXPECT_EQ(window->plotView().plotRect(), (PlotRect{60, 40, 80, 65}));

  screen().resize({600, 400});
  EXPECT_EQ(window->plotView().plotRect(), (PlotRect{60, 40, 580, 375}));
  const auto controlsBefore = screen().controls().size();
  screen().resize({200, 100});
  // The margins alone would give a bottom of 100 - 25 = 75; the resize keeps it at 80, a height of
  // 40. The right edge, 200 - 20 = 180, needs no such help.
  EXPECT_EQ(window->plotView().plotRect(), (PlotRect{60, 40, 180, 80}));
  // The controls never move; a small window clips them.
  ASSERT_EQ(screen().controls().size(), controlsBefore);
  EXPECT_EQ(screen().control(905)->bounds, (Rect{490, 1, 538, 19}));
}

TEST_F(WindowTest, ElectrodeItemsThePotentiostatLacksAreRemoved) {
  struct Case {
    std::array<bool, 3> supports;  // 2, 3, 4 electrodes
  };
  const Case cases[] = {
      {{true, true, true}}, {{true, true, false}}, {{false, true, true}}, {{false, false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.supports[0] << c.supports[1] << c.supports[2]);
    // The fake is indexed by the number of electrodes, so places 0 and 1 only fill up the array;
    // the three flags of the case go to 2, 3 and 4.
    devices.kivo.supportsElectrodes = {false, false, c.supports[0], c.supports[1], c.supports[2]};
    devices.log.clear();
    start();
    for (int n = 2; n <= 4; ++n) {
      // The items for 2 to 4 electrodes have the menu ids 401 to 403; a removed item has no text
      // at all.
      EXPECT_EQ(screen().menu().text(399 + n).has_value(), c.supports[n - 2]) << n;
    }
    EXPECT_EQ(devices.log.calls(),
              (std::vector<std::string>{"KivoSupportsElectrodes(2)", "KivoSupportsElectrodes(3)",
                                        "KivoSupportsElectrodes(4)"}));
    EXPECT_TRUE(screen().menu().text(command::kElectrodeOffIfPause).has_value());
    window.reset();
  }
}

TEST_F(WindowTest, CheckMarksFollowTheStoredSettings) {
  struct Case {
    std::uint8_t electrodes, offIfPause, stopIfMaxTime;
  };
  // Each of the three settings changes between cases and each number of electrodes comes up, so a
  // check mark stuck in one place would fail at least one case.
  const Case cases[] = {{2, 1, 1}, {3, 0, 1}, {4, 1, 0}, {3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << int{c.electrodes} << int{c.offIfPause} << int{c.stopIfMaxTime});
    Settings stored = defaultSettings();
    stored.electrodes = c.electrodes;
    stored.electrodeOffIfPause = c.offIfPause;
    stored.stopIfMaxTime = c.stopIfMaxTime;
    writeFile("tarnivex.ini", encodeSettings(stored));
    start();
    EXPECT_EQ(window->setup().settings(), stored);
    for (int n = 2; n <= 4; ++n) {
      EXPECT_EQ(screen().menuItemState(399 + n)->checked, n == c.electrodes) << n;
    }
    EXPECT_EQ(screen().menuItemState(command::kElectrodeOffIfPause)->checked, c.offIfPause == 1);
    EXPECT_EQ(screen().menuItemState(command::kStopIfMaxTime)->checked, c.stopIfMaxTime == 1);
    // Nothing else carries a check mark or is greyed.
    for (int id : command::kAll) {
      const auto state = screen().menuItemState(id);
      ASSERT_TRUE(state.has_value()) << id;
      EXPECT_TRUE(state->enabled) << id;
      if (id != 399 + c.electrodes && id != command::kElectrodeOffIfPause &&
          id != command::kStopIfMaxTime) {
        EXPECT_FALSE(state->checked) << id;
      }
    }
    window.reset();
  }
}

TEST_F(WindowTest, StoredFilesAreUsedAndTheirTextsParsed) {
  Settings stored = defaultSettings();
  // A first text without a unit takes the unit of the second: "-5" with "5 nA" is -5e-9 A. Times
  // are turned into seconds, so "10 s" to "2 min" is 10 to 120.
  stored.timeAxis = {Text21("10 s"), Text21("2 min")};
  stored.currentAxis = {Text21("-5"), Text21("5 nA")};
  stored.potentialText = Text21("-250 mV");
  stored.lineColor = rgb(0, 0, 255);
  writeFile("tarnivex.ini", encodeSettings(stored));
  CalibrationTable table = defaultCalibration();
  // One zero and one gain are moved off the neutral 0 and 1, so that falling back to the default
  // table could not pass for having read the file.
  table.potentialZero[1] = Real6::of(0.002L);
  table.currentGain[3] = Real6::of(1.01L);
  writeFile("kivo.cal", encodeCalibration(table));

  start();
  EXPECT_EQ(window->calibration(), table);
  EXPECT_EQ(window->setup().timeAxis().from, 10);
  EXPECT_EQ(window->setup().timeAxis().to, 120);
  EXPECT_NEAR(window->setup().currentAxis().from, -5e-9L, 1e-20L);
  EXPECT_NEAR(window->setup().potential().toLongDouble(), -0.25L, 1e-12L);
  EXPECT_EQ(field(control::kPotentialField), "-250 mV");
  EXPECT_EQ(window->plotView().curvePen().color, rgb(0, 0, 255));
  EXPECT_TRUE(platform.messageBoxes.empty());
}

// Nothing was parsed before the stored settings, so a stored text that does
// not parse leaves its value at zero; that a later text that does not parse
// keeps the value parsed before is the set-up's own rule (MeasurementSetupTest).
// What start-up adds: the text is kept and shown as stored, the texts that do
// parse are used, and nothing is said.
TEST_F(WindowTest, UnparsableStoredTextsAreShownAsStoredWithoutAMessage) {
  Settings stored = defaultSettings();
  // Only the second text is at fault here, yet neither end is taken: the axis stays at its initial
  // range.
  stored.timeAxis = {Text21("0"), Text21("lots")};
  stored.currentAxis = {Text21("-5"), Text21("5 nA")};
  // A number without a unit does not parse as a potential, so the value stays at zero while the
  // field shows the text.
  stored.potentialText = Text21("100");
  writeFile("tarnivex.ini", encodeSettings(stored));
  start();
  EXPECT_EQ(window->setup().settings().timeAxis, stored.timeAxis);
  EXPECT_EQ(window->setup().timeAxis(), AxisRange{});
  EXPECT_NEAR(window->setup().currentAxis().to, 5e-9L, 1e-20L);
  EXPECT_EQ(window->setup().potential(), Real6());
  EXPECT_EQ(field(control::kPotentialField), "100");
  EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(WindowTest, UnusableFilesFallBackToDefaultsAndSaySo) {
  // Both files exist but hold just 100 equal bytes, which neither the settings nor the calibration
  // accept.
  const std::vector<std::uint8_t> shortFile(100, 0x55);
  writeFile("tarnivex.ini", shortFile);
  writeFile("kivo.cal", shortFile);
  start();
  EXPECT_EQ(window->setup().settings(), defaultSettings());
  EXPECT_EQ(window->calibration(), defaultCalibration());
  ASSERT_EQ(platform.messageBoxes.size(), 2u);
  for (const auto& box : platform.messageBoxes) {
    EXPECT_EQ(box.caption, "Tarnivex");
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  }
  EXPECT_NE(platform.messageBoxes[0].text.find("tarnivex.ini"), std::string::npos);
  EXPECT_NE(platform.messageBoxes[1].text.find("kivo.cal"), std::string::npos);
  EXPECT_EQ(field(control::kPotentialField), "100 mV");
}

// Only a name with nothing behind it is "not there": a settings file that
// is a link to a share not mounted, a calibration that is a named pipe, an
// instrument file that is a folder and a configuration the modules could
// not use are each named with what they are, and the program goes on with
// the defaults.
TEST_F(WindowTest, StartUpFilesThatAreNoPlainFilesAreNamedWithWhatTheyAre) {
  std::filesystem::create_symlink("/mnt/share/tarnivex.ini", folder.file("tarnivex.ini"));
  // A plain open of a pipe for reading waits until someone opens it for writing, so start-up has
  // to find out what the file is before it opens it; otherwise the test would hang.
  ASSERT_EQ(::mkfifo(folder.file("kivo.cal").c_str(), 0600), 0);
  devices.kivo.configProblem =
      "The simulator's configuration file \"/lab/tarnivex-sim.conf\" cannot be used: it is a "
      "device, not a file.";
  // Built step by step instead of with start(), because the problem of the instrument file has to
  // be added between construction and setUpWindow.
  window = std::make_unique<MeasurementWindow>(platform, devices.modules());
  window->addStartupProblem(
      {"The instrument file \"/lab/tarnivex-instrument.conf\" cannot be used: it is a folder, "
       "not a file.",
       "The simulated instrument is used."});
  window->setUpWindow();
  window->show();

  // One message for each problem, in a fixed order: settings, calibration, the modules'
  // configuration, and last the problem added from outside, although that one was known before the
  // set-up began.
  EXPECT_EQ(messageTexts(),
            (std::vector<std::string>{
                "The settings file \"" + folder.file("tarnivex.ini") +
                    "\" cannot be used: it is a symbolic link to \"/mnt/share/tarnivex.ini\", "
                    "which does not exist. The default settings are used.",
                "The calibration file \"" + folder.file("kivo.cal") +
                    "\" cannot be used: it is a named pipe, not a file. The neutral calibration "
                    "(zero 0, gain 1) is used.",
                "The simulator's configuration file \"/lab/tarnivex-sim.conf\" cannot be used: it "
                "is a device, not a file. The instrument uses its default configuration.",
                "The instrument file \"/lab/tarnivex-instrument.conf\" cannot be used: it is a "
                "folder, not a file. The simulated instrument is used.",
            }));
  EXPECT_EQ(window->setup().settings(), defaultSettings());
  EXPECT_EQ(window->calibration(), defaultCalibration());
  EXPECT_TRUE(screen().shown());
}

}  // namespace
}  // namespace tarnivex
