#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/measurement_window.h"
#include "files/file_test_support.h"
#include "resources/command_ids.h"
#include "support/scripted_devices.h"
#include "support/scripted_platform.h"

namespace tarnivex {

// The main window on the scripted platform and the scripted modules, in a
// real empty folder of its own that is the current and the start-up
// directory. start() builds, sets up and shows it as the program does; a
// test may put files into the folder before. The TIMERS clock is virtual:
// it moves only by the waits, by 1 ms per ADC reading, and when a test sets
// it.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    platform.systemServices.current = folder.path();
    platform.systemServices.startup = folder.path();
    platform.systemServices.useRealFiles = true;
  }
  ~WindowTest() override { window.reset(); }

  void start() {
    window = std::make_unique<MeasurementWindow>(platform, devices.modules());
    window->setUpWindow();
    window->show();
  }

  // ---- The folder ----
  void writeFile(const std::string& name, std::span<const std::uint8_t> bytes) {
    testing::writeBytes(folder.file(name), {bytes.begin(), bytes.end()});
  }
  std::vector<std::uint8_t> bytesOf(const std::string& name) const {
    return testing::readBytes(folder.file(name));
  }
  bool exists(const std::string& name) const {
    return platform.systemServices.fileExists(folder.file(name));
  }

  // ---- The screen ----
  testing::ScriptedWindow& screen() { return *platform.window(); }
  std::string field(int id) { return screen().controlText(id).value_or("<none>"); }
  std::string title() { return screen().title(); }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform.messageBoxes) {
      texts.push_back(box.text);
    }
    return texts;
  }
  // The run timer's interval; nullopt when it does not run.
  std::optional<int> runTimer() {
    const auto& timers = screen().timers();
    const auto it = timers.find(MeasurementWindow::kRunTimerId);
    return it == timers.end() ? std::nullopt : std::optional<int>(it->second);
  }
  bool calibrationEnabled() {
    return screen().menuItemState(command::kPotentialCalibration)->enabled &&
           screen().menuItemState(command::kCurrentCalibration)->enabled;
  }

  // ---- The user's actions ----
  void press(int id) { ASSERT_TRUE(screen().clickButton(id)) << id; }
  void choose(int item) { ASSERT_TRUE(screen().chooseMenuItem(item)) << item; }
  void command(int id) { window->onCommand(id); }
  // The next file dialog chooses this file of the folder with this filter
  // (0: the one it opened with).
  void choose(const std::string& name, int filterIndex = 0) {
    platform.fileAnswers.push_back({true, folder.file(name), filterIndex});
  }
  void cancelDialog(int filterIndex = 0) {
    platform.fileAnswers.push_back({false, "", filterIndex});
  }
  // A tick of the run timer with the clock at `clock` ms.
  bool tickAt(std::int32_t clock) {
    devices.timers.clock = clock;
    return screen().tick(MeasurementWindow::kRunTimerId);
  }

  // ---- The modules ----
  bool claimed() const { return devices.kivo.owner == "Tarnivex"; }
  // The calls without the clock readings and the ADC readings of the
  // averaging loop.
  std::vector<std::string> calls() const {
    return devices.log.without({"TimerClock", "AdcConvert", "AdcReadRaw"});
  }
  int readings() const { return static_cast<int>(devices.log.only({"AdcConvert"}).size()); }

  // The settings changed as a dialog would change them: on a copy handed
  // back whole.
  template <typename Edit>
  void editSettings(Edit edit) {
    Settings settings = window->setup().settings();
    edit(settings);
    window->setup().replaceSettings(settings);
  }

  // The calibration replaced by an edited copy, as a calibration dialog
  // hands it back.
  template <typename Edit>
  void editCalibration(Edit edit) {
    CalibrationTable table = window->calibration();
    edit(table);
    window->setCalibration(table);
  }

  // The state after a run of n points: unsaved and untitled.
  void measure(int n) {
    std::vector<MeasuredPoint> points;
    for (int i = 0; i < n; ++i) {
      points.push_back({Real6::of(0.5L * (i + 1)), Real6::of(1e-7L * (i % 7 - 3))});
    }
    Measurement& measurement = window->measurement();
    measurement.runStarted();
    measurement.replacePoints(std::move(points));
  }

  // The first n points kept, the flags as they are.
  void keepFirstPoints(std::size_t n) {
    const std::vector<MeasuredPoint>& points = window->measurement().points();
    window->measurement().replacePoints({points.begin(), points.begin() + n});
  }

  testing::TempDir folder;
  testing::ScriptedPlatform platform;
  ScriptedDevices devices;
  std::unique_ptr<MeasurementWindow> window;
};

// The window started in the empty folder, with the call log emptied.
class StartedWindowTest : public WindowTest {
 protected:
  StartedWindowTest() {
    start();
    devices.log.clear();
  }
};

}  // namespace tarnivex
