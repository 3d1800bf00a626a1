#pragma once

#include <string>
#include <vector>

#include "calibration/calibration_commit.h"
#include "support/scripted_devices.h"
#include "support/scripted_dialog.h"
#include "support/scripted_platform.h"

namespace tarnivex::testing {

// Holds the program's table for the dialogs, in a table the test reads.
struct TableOwner final : CalibrationOwner {
  explicit TableOwner(CalibrationTable& table) : table(table) {}
  const CalibrationTable& calibration() const override { return table; }
  void setCalibration(const CalibrationTable& replacement) override { table = replacement; }
  CalibrationTable& table;
};

// A calibration dialog as the platform runs it, on scripted modules and a
// scripted platform, with the neutral table as the program's calibration.
struct CalibrationDialogTest : public ::testing::Test {
  ScriptedPlatform platform;
  ScriptedDevices devices;
  CalibrationTable calibration = defaultCalibration();
  TableOwner owner{calibration};

  // The boxes shown since the last call, as (text, caption) pairs.
  std::vector<std::pair<std::string, std::string>> takeMessages() {
    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& box : platform.messageBoxes) shown.emplace_back(box.text, box.caption);
    platform.messageBoxes.clear();
    return shown;
  }
  ScriptedPlatform::MessageBoxCall refusal(std::string text, std::string caption) const {
    return {std::move(text), std::move(caption), MessageButtons::Ok, MessageIcon::Exclamation,
            MessageAnswer::Ok};
  }
};

}  // namespace tarnivex::testing
