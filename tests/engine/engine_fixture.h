#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/measurement_window.h"
#include "support/scripted_devices.h"
#include "support/scripted_platform.h"

namespace tarnivex {

// The main window on the scripted platform and the scripted modules, built
// and set up as at start-up (default settings, neutral calibration), with
// the call log emptied. The TIMERS clock is virtual: it moves only by the
// waits, by 1 ms per ADC reading, and when a test sets it.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    window = std::make_unique<MeasurementWindow>(platform, devices.modules());
    window->setUpWindow();
    devices.log.clear();
  }

  testing::ScriptedWindow& screen() { return *platform.window(); }
  std::string field(int id) { return screen().controlText(id).value_or("<no field>"); }
  // The run timer's interval; nullopt when it does not run.
  std::optional<int> runTimer() {
    const auto& timers = screen().timers();
    const auto it = timers.find(MeasurementWindow::kRunTimerId);
    return it == timers.end() ? std::nullopt : std::optional<int>(it->second);
  }
  bool claimed() const { return devices.kivo.owner == "Tarnivex"; }
  bool calibrationEnabled() {
    return screen().menuItemState(command::kPotentialCalibration)->enabled &&
           screen().menuItemState(command::kCurrentCalibration)->enabled;
  }
  // The calls without the clock readings and the ADC readings of the
  // averaging loop.
  std::vector<std::string> calls() const {
    return devices.log.without({"TimerClock", "AdcConvert", "AdcReadRaw"});
  }
  int readings() const { return static_cast<int>(devices.log.only({"AdcConvert"}).size()); }

  // The user's actions.
  void press(int command) { ASSERT_TRUE(screen().clickButton(command)) << command; }
  void choose(int item) { ASSERT_TRUE(screen().chooseMenuItem(item)) << item; }
  // A tick of the run timer with the clock at `clock` ms.
  bool tickAt(std::int32_t clock) {
    devices.timers.clock = clock;
    return screen().tick(MeasurementWindow::kRunTimerId);
  }

  testing::ScriptedPlatform platform;
  ScriptedDevices devices;
  std::unique_ptr<MeasurementWindow> window;
};

}  // namespace tarnivex
