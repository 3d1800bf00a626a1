// The two calibrations on the simulated instrument as a person in the lab
// does them: the potential against the meter's readings, the current against
// the reference resistor, then a run across the resistor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/measurement_window.h"
#include "calibration/calibration_file.h"
#include "devices/bound_modules.h"
#include "files/file_test_support.h"
#include "resources/calibration_dialog_templates.h"
#include "resources/command_ids.h"
#include "resources/parameter_dialog_templates.h"
#include "support/scripted_platform.h"

namespace tarnivex {
namespace {

using testing::ScriptedDialog;

constexpr double kResistorOhms = 1e6;

struct MeterLine {
  double millivolts = 0;
  double amperes = 0;
  bool connected = false;
};

// What tarnivex-meter shows, run in the program's start-up folder.
MeterLine readMeter() {
  FILE* pipe = ::popen(TARNIVEX_METER, "r");
  if (pipe == nullptr) return {};
  char buffer[256] = {};
  const bool got = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
  ::pclose(pipe);
  MeterLine line;
  char unit[8] = {};
  if (!got || std::sscanf(buffer, "%lf mV %lf %7s", &line.millivolts, &line.amperes, unit) != 3) {
    ADD_FAILURE() << "the meter said: " << buffer;
    return line;
  }
  const std::string u = unit;
  line.amperes *= u == "A" ? 1 : u == "mA" ? 1e-3 : u == "uA" ? 1e-6 : u == "nA" ? 1e-9 : 1e-12;
  line.connected = std::string(buffer).find("electrodes off") == std::string::npos;
  return line;
}

std::string meterText() {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", readMeter().millivolts);
  return text;
}

class SimulatedCalibrationTest : public ::testing::Test {
 protected:
  SimulatedCalibrationTest() : home_(std::filesystem::current_path()) {
    std::ofstream(dir_.file("tarnivex-sim.conf"))
        << "load = resistor\nresistor = 1M\ninstrument = cal-" << ::getpid() << "\n";
    // The instrument and the meter read the configuration from the
    // program's start-up folder.
    std::filesystem::current_path(dir_.path());
    modules_ = BoundModules::bind(TARNIVEX_MODULE_DIR);
    platform.systemServices.current = dir_.path();
    platform.systemServices.startup = dir_.path();
    platform.systemServices.useRealFiles = true;
    window = std::make_unique<MeasurementWindow>(platform, modules_->modules());
    window->setUpWindow();
    window->show();
  }
  ~SimulatedCalibrationTest() override {
    window.reset();
    std::filesystem::current_path(home_);
  }

  // A run of three ticks at the set potential (100 mV, range 1 uA): the
  // last current measured, and the meter's reading meanwhile.
  std::pair<double, MeterLine> measure() {
    window->onCommand(command::kRun);
    Acquisition& acquisition = window->acquisition();
    EXPECT_EQ(acquisition.state(), RunState::Measuring);
    for (int tick = 0; tick < 3; ++tick) acquisition.tick();
    const MeterLine meter = readMeter();
    const double current = static_cast<double>(acquisition.measuredCurrent().toLongDouble());
    window->onCommand(command::kStop);
    return {current, meter};
  }

  // Zero and gain steps against the meter on list position k, twice.
  static void calibrateRange(ScriptedDialog& dialog, int k) {
    using namespace potential_calibration;
    dialog.choose(kRangeList, k);
    for (int round = 0; round < 2; ++round) {
      for (int step : {kZeroStep, kGainStep}) {
        dialog.click(step);
        dialog.type(kRealPotential, meterText());
        dialog.click(kExecute);
      }
    }
    dialog.click(kZeroStep);
  }

  std::filesystem::path home_;
  testing::TempDir dir_;
  std::unique_ptr<BoundModules> modules_;
  testing::ScriptedPlatform platform;
  std::unique_ptr<MeasurementWindow> window;
};

TEST_F(SimulatedCalibrationTest, MeterAndResistorCalibrationsMakeARunMeasureVOverR) {
  ASSERT_TRUE(modules_->modules().kivo.kivoReady()) << modules_->problems().front();
  const auto [rawCurrent, rawMeter] = measure();
  ASSERT_TRUE(rawMeter.connected);
  const double rawExpected = rawMeter.millivolts / 1000 / kResistorOhms;
  // Uncalibrated: the DAC's and the current range's errors show.
  EXPECT_GT(std::fabs(rawCurrent / rawExpected - 1), 0.004) << rawCurrent;
  EXPECT_GT(std::fabs(rawMeter.millivolts - 100), 0.5);

  // The potential of the +/-1 V range, which holds the run's 100 mV, and of
  // the +/-2.5 V range, which puts out the current calibration's 1 V.
  double zeroAfter = 99;
  platform.expectDialog("CALIBR_POTENTIAL", [&](ScriptedDialog& dialog) {
    calibrateRange(dialog, 1);
    calibrateRange(dialog, 0);
    zeroAfter = readMeter().millivolts;
    platform.messageAnswers.push_back(MessageAnswer::Yes);
    dialog.pressOk();
  });
  window->onCommand(command::kPotentialCalibration);
  EXPECT_LT(std::fabs(zeroAfter), 0.1);

  // The 1 uA range against the 1 Mohm reference resistor.
  platform.expectDialog("CALIBR_CURRENT", [&](ScriptedDialog& dialog) {
    using namespace current_calibration;
    dialog.click(kFull);
    dialog.choose(kRangeList, 2);
    EXPECT_EQ(dialog.text(kResistor), "1.00 M");
    dialog.click(kExecute);
    platform.messageAnswers.push_back(MessageAnswer::Yes);
    dialog.pressOk();
  });
  window->onCommand(command::kCurrentCalibration);
  // Nothing refused: only the two save questions were asked.
  ASSERT_EQ(platform.messageBoxes.size(), 2u) << platform.messageBoxes.back().text;

  // The first run's points may go.
  platform.messageAnswers.push_back(MessageAnswer::No);

  const auto [current, meter] = measure();
  EXPECT_LT(std::fabs(meter.millivolts - 100), 0.1) << meter.millivolts;
  EXPECT_LT(std::fabs(current / (meter.millivolts / 1000 / kResistorOhms) - 1), 0.002) << current;
  // Both answers were Yes: the file holds the table in use.
  EXPECT_EQ(loadCalibration(platform.systemServices).table, window->calibration());
}

TEST_F(SimulatedCalibrationTest, EveryRangeARunUsesIsCalibratedAndHoldsItsPotential) {
  ASSERT_TRUE(modules_->modules().kivo.kivoReady()) << modules_->problems().front();
  // A run puts its potential out in the range that holds 1.1 times it:
  // every range is offered, and each is calibrated against the meter.
  std::vector<std::string> listed;
  platform.expectDialog("CALIBR_POTENTIAL", [&](ScriptedDialog& dialog) {
    listed = dialog.items(potential_calibration::kRangeList);
    for (int k = 0; k < static_cast<int>(listed.size()); ++k) calibrateRange(dialog, k);
    platform.messageAnswers.push_back(MessageAnswer::Yes);
    dialog.pressOk();
  });
  window->onCommand(command::kPotentialCalibration);
  EXPECT_EQ(listed, (std::vector<std::string>{"+/-1 V", "+/-2.5 V", "+/-5 V", "+/-10 V"}));

  // Potentials of each range; 3 V read 3009.5 mV when +/-5 V could not be
  // calibrated.
  bool first = true;
  for (const char* potential : {"0.5 V", "2 V", "3 V", "-4.5 V", "7.5 V"}) {
    platform.expectDialog("POTENTIAL", [potential](ScriptedDialog& dialog) {
      dialog.type(kParameterEditId, potential);
      dialog.pressOk();
    });
    window->onCommand(command::kPotential);
    // The previous run's points may go.
    if (!first) platform.messageAnswers.push_back(MessageAnswer::No);
    first = false;
    const double wanted = static_cast<double>(window->setup().potential().toLongDouble()) * 1000;
    const MeterLine meter = measure().second;
    EXPECT_LT(std::fabs(meter.millivolts - wanted), 0.5) << potential << ": " << meter.millivolts;
  }
}

}  // namespace
}  // namespace tarnivex
