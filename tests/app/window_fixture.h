/*
 * Gives a window test a real, empty directory named after the process id and the test, and points
 * the scripted services at it as both current and start-up folder. A test may first write files or
 * adjust platform and devices; start then builds and shows the window, and screen and field read
 * what it displays.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include <unistd.h>

#include "app/measurement_window.h"
#include "support/scripted_devices.h"
#include "support/scripted_platform.h"

namespace tarnivex {

// A main window on the scripted platform and modules, started as the program
// starts it, in a real empty directory of its own.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest() {
    directory_ = std::filesystem::temp_directory_path() /
                 ("tarnivex-app-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of an earlier run with the same process id would otherwise be found as this test's
    // files.
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
    platform.systemServices.current = directory_.string();
    platform.systemServices.startup = directory_.string();
    platform.systemServices.useRealFiles = true;
  }
  ~WindowTest() override {
    // The window goes first, so anything it does while closing still finds its directory.
    window.reset();
    std::filesystem::remove_all(directory_);
  }

  void start() {
    window = std::make_unique<MeasurementWindow>(platform, devices.modules());
    window->setUpWindow();
    window->show();
  }

  void writeFile(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::ofstream out(directory_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  bool fileThere(const std::string& name) const {
    return std::filesystem::exists(directory_ / name);
  }
  const std::filesystem::path& directory() const { return directory_; }

  testing::ScriptedWindow& screen() { return *platform.window(); }
  std::string field(int id) { return screen().controlText(id).value_or("<none>"); }

  testing::ScriptedPlatform platform;
  ScriptedDevices devices;
  std::unique_ptr<MeasurementWindow> window;

 private:
  std::filesystem::path directory_;
};

}  // namespace tarnivex
