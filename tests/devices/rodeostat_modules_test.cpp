// The Rodeostat's four module libraries, bound as the program binds them,
// driven by the real acquisition against the emulated device.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "devices/bound_modules.h"
#include "engine/acquisition.h"
#include "files/file_test_support.h"
#include "resources/hardware_dialog_templates.h"
#include "support/rodeostat_emulator/rodeostat_emulator.h"
#include "support/temp_dir.h"

namespace tarnivex {
namespace {

class RecordingView final : public AcquisitionView {
 public:
  void setStatusText(int, std::string_view) override {}
  void enableCalibration(bool) override {}
  void startRunTimer(std::int32_t) override {}
  void stopRunTimer() override {}
  void showMessage(int code) override { messages.push_back(code); }
  void explainRefusal(std::string_view reason) override { reasons.emplace_back(reason); }
  void reportProblem(std::string_view text) override { faults.emplace_back(text); }
  void beginLiveCurve() override {}
  void plotLivePoint(const MeasuredPoint&) override {}
  void endLiveCurve() override {}
  std::vector<int> messages;
  std::vector<std::string> reasons;
  std::vector<std::string> faults;
};

// The libraries keep one device for the process, configured when they are
// first bound: one test binds them.
TEST(RodeostatModules, ARunRecordsTheCellsCurrentAndAPulledCableEndsItKeepingThePoints) {
  rodeostat::RodeostatEmulator::Options options;
  options.ohms = 200e3;  // 0.5 uA at the default 100 mV
  rodeostat::RodeostatEmulator emulator(options);
  testing::TempDir dir;
  std::ofstream(dir.file("tarnivex-instrument.conf"))
      << "instrument = rodeostat\nport = " << emulator.path() << "\n";
  testing::CurrentDirectory startedHere(dir.path());
  const std::unique_ptr<BoundModules> bound = BoundModules::bind(TARNIVEX_RODEOSTAT_MODULE_DIR);
  ASSERT_TRUE(bound->problems().empty()) << bound->problems()[0];
  const DeviceModules m = bound->modules();
  // The module test of Help, Module info: names, whole names and states.
  // The emulator keeps both ends of its pseudo-terminal open, and that
  // holds nothing.
  EXPECT_TRUE(m.adc.adcReady());
  EXPECT_EQ(m.adc.adcNotReadyReason(), "");
  EXPECT_EQ(m.adc.adcModuleName(), "ADC Rodeostat");
  EXPECT_EQ(m.adc.adcFullName(),
            "Rodeostat microAmp, firmware 1.0.3: ADC module (current input) on " + emulator.path());
  EXPECT_EQ(m.timers.timerModuleName(), "Timer host clock");
  EXPECT_EQ(m.kivo.kivoOwner(), "");
  // The module test's name field holds a character per 4 dialog units; the
  // four names differ within what it shows.
  const ControlTemplate* nameField = moduleTestDialogTemplate().control(moduletest::kAdcName);
  ASSERT_NE(nameField, nullptr);
  const std::size_t shown = static_cast<std::size_t>(nameField->width / 4);
  std::set<std::string> visible;
  for (const std::string& name : {m.adc.adcModuleName(), m.dac.dacModuleName(),
                                  m.kivo.kivoModuleName(), m.timers.timerModuleName()}) {
    visible.insert(name.substr(0, shown));
  }
  EXPECT_EQ(visible.size(), 4u) << "in " << shown << " characters";

  testing::ScriptedSystemServices system(dir.path(), dir.path());
  MeasurementSetup setup(defaultSettings());
  Measurement measurement;
  const CalibrationTable calibration = defaultCalibration();
  RecordingView view;
  Acquisition acquisition(m, system, setup, measurement, calibration, view);

  // A command of the set-up goes unanswered: the run ends at its first tick
  // and names that command.
  emulator.misbehave("setCurrRange", rodeostat::RodeostatEmulator::Fault::Silent);
  acquisition.run();
  ASSERT_EQ(acquisition.state(), RunState::Measuring) << view.messages.size();
  acquisition.tick();
  EXPECT_EQ(acquisition.state(), RunState::Stopped);
  ASSERT_EQ(view.faults.size(), 1u);
  EXPECT_NE(
      view.faults[0].find("\nKIVO: the Rodeostat did not answer setCurrRange within 500 ms\n"),
      std::string::npos)
      << view.faults[0];
  view.faults.clear();
  emulator.misbehave("setCurrRange", rodeostat::RodeostatEmulator::Fault::None);

  acquisition.run();
  ASSERT_EQ(acquisition.state(), RunState::Measuring) << view.messages.size();
  EXPECT_EQ(m.kivo.kivoOwner(), "Tarnivex");
  for (int tick = 0; tick < 2; ++tick) {
    m.timers.timerWait(Real6::of(300.0L));
    acquisition.tick();
  }
  ASSERT_EQ(measurement.points().size(), 2u);
  // The first tick steps the potential from the DAC code's value to the
  // calibrated one: a small spike of the cell within the averaging.
  for (const MeasuredPoint& point : measurement.points()) {
    EXPECT_NEAR(point.current.toLongDouble(), emulator.steadyCurrent(0.1), 0.02e-6L);
  }
  EXPECT_TRUE(view.faults.empty());

  emulator.dropLine();
  acquisition.tick();
  EXPECT_EQ(acquisition.state(), RunState::Stopped);
  ASSERT_EQ(view.faults.size(), 1u);
  EXPECT_NE(view.faults[0].find("\nADC: the Rodeostat on " + emulator.path() + " was disconnected"),
            std::string::npos)
      << view.faults[0];
  EXPECT_EQ(measurement.points().size(), 2u);
  EXPECT_EQ(m.kivo.kivoOwner(), "");
  // With the device gone the next run is refused as not ready, and the
  // reason goes to the program's standard error.
  acquisition.run();
  EXPECT_EQ(acquisition.state(), RunState::Stopped);
  EXPECT_EQ(view.messages, std::vector<int>{1});
  EXPECT_EQ(view.reasons,
            std::vector<std::string>{"ADC module not ready: there is no port " + emulator.path()});
}

}  // namespace
}  // namespace tarnivex
