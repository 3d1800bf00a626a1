#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/measurement_window.h"
#include "files/file_test_support.h"
#include "support/scripted_devices.h"
#include "support/scripted_platform.h"

namespace tarnivex {

// A main window on the scripted platform, started as the program starts it,
// with real files in a temporary folder that is the current directory.
class FileWindowTest : public ::testing::Test {
 protected:
  FileWindowTest() {
    platform.systemServices.current = folder.path();
    platform.systemServices.startup = folder.path();
    platform.systemServices.useRealFiles = true;
    window = std::make_unique<MeasurementWindow>(platform, devices.modules());
    window->setUpWindow();
    window->show();
  }
  ~FileWindowTest() override { window.reset(); }

  // The state after a run of n points: unsaved and untitled.
  void measure(int n) {
    window->points.clear();
    for (int i = 0; i < n; ++i) {
      window->points.push_back({Real6::of(0.5L * (i + 1)), Real6::of(1e-7L * (i % 7 - 3))});
    }
    window->dataModified = true;
    window->untitled = true;
  }

  // The next file dialog chooses this file of the folder with this filter
  // (0: the one it opened with).
  void choose(const std::string& name, int filterIndex = 0) {
    platform.fileAnswers.push_back({true, folder.file(name), filterIndex});
  }
  void cancelDialog(int filterIndex = 0) {
    platform.fileAnswers.push_back({false, "", filterIndex});
  }

  void command(int id) { window->onCommand(id); }

  std::string title() { return screen().title(); }
  std::string field(int id) { return screen().controlText(id).value_or("<none>"); }
  testing::ScriptedWindow& screen() { return *platform.window(); }
  std::vector<std::uint8_t> bytesOf(const std::string& name) {
    return testing::readBytes(folder.file(name));
  }
  bool exists(const std::string& name) {
    return platform.systemServices.fileExists(folder.file(name));
  }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : platform.messageBoxes) {
      texts.push_back(box.text);
    }
    return texts;
  }

  testing::TempDir folder;
  testing::ScriptedPlatform platform;
  ScriptedDevices devices;
  std::unique_ptr<MeasurementWindow> window;
};

}  // namespace tarnivex
