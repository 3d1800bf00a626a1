/*
 * Checks the two calibration commands by the order of their effects: claim the hardware, set up
 * what the dialog needs, enter the start-up folder, run the dialog, release. The claim, the dialog
 * script and the scripted modules write to one device log, so a single filtered list shows how
 * their steps interleave. Dialog scripts and message answers are queued before a command is
 * called, because it runs its dialog to the end before it returns.
 */
#include "calibration/calibration_commands.h"

#include <gtest/gtest.h>

#include "calibration/calibration_test_support.h"
#include "resources/calibration_dialog_templates.h"

namespace tarnivex {
namespace {

using testing::ScriptedDialog;

// The claim as the window lends it, noted in the device log so that its
// place among the module calls shows.
class NotedClaim final : public HardwareClaim {
 public:
  explicit NotedClaim(DeviceCallLog& log) : log_(log) {}
  bool claimHardware() override {
    log_.add("claim");
    return available;
  }
  void releaseHardware() override { log_.add("release"); }
  bool available = true;

 private:
  DeviceCallLog& log_;
};

class CalibrationCommandTest : public testing::CalibrationDialogTest {
 protected:
  CalibrationCommandTest() {
    // The current folder starts out different from the start-up folder, so the folder noted by the
    // dialog script proves that the command changed it.
    platform.systemServices.current = "/somewhere/else";
    platform.systemServices.startup = "/work/lab";
  }
  CalibrationCommand command() { return {platform, devices.modules(), claim, owner, "/work/lab"}; }
  // The dialog opens in the start-up directory; the script notes it and
  // closes the dialog with button.
  void expect(const std::string& name, int button) {
    platform.expectDialog(name, [this, button](ScriptedDialog& dialog) {
      devices.log.add("dialog(" + platform.systemServices.current + ")");
      dialog.click(button);
    });
  }
  std::vector<std::string> steps() const {
    // Entries are picked by name and keep their arguments: "dialog" picks out "dialog(/work/lab)".
    return devices.log.only({"claim", "release", "dialog", "AdcStart", "AdcSelectInput"});
  }

  NotedClaim claim{devices.log};
};

TEST_F(CalibrationCommandTest, EachCommandRunsItsDialogInTheStartUpFolderBetweenClaimAndRelease) {
  for (int button : {kIdCancel, kIdOk}) {
    devices.log.clear();
    // OK asks whether to save the file; No lets the dialog close without writing one.
    platform.messageAnswers.push_back(MessageAnswer::No);
    expect("CALIBR_POTENTIAL", button);
    calibratePotential(command());
    EXPECT_EQ(steps(), (std::vector<std::string>{"claim", "dialog(/work/lab)", "release"}));

    devices.log.clear();
    platform.messageAnswers.push_back(MessageAnswer::No);
    expect("CALIBR_CURRENT", button);
    calibrateCurrent(command(), 3);
    // The 3 given to the command arrives as the first argument of AdcSelectInput, and the ADC is
    // set up before the dialog opens.
    EXPECT_EQ(steps(), (std::vector<std::string>{"claim", "AdcStart", "AdcSelectInput(3,2)",
                                                 "dialog(/work/lab)", "release"}));
  }
  EXPECT_EQ(platform.dialogs.size(), 4u);
}

TEST_F(CalibrationCommandTest, WithoutTheHardwareNoDialogOpens) {
  claim.available = false;
  calibratePotential(command());
  calibrateCurrent(command(), 2);
  // Two refused claims and no release: a command gives back only what it obtained.
  EXPECT_EQ(steps(), (std::vector<std::string>{"claim", "claim"}));
  EXPECT_TRUE(platform.dialogs.empty());
  EXPECT_TRUE(platform.systemServices.directoryChanges.empty());
}

TEST_F(CalibrationCommandTest, AStartUpFolderThatCannotBeEnteredEndsTheCommandBeforeTheDialog) {
  platform.systemServices.refuseDirectoryChanges = true;
  calibratePotential(command());
  calibrateCurrent(command(), 2);
  // The release also comes on this path. The current command has its ADC running by then, so the
  // folder is entered after that set-up.
  EXPECT_EQ(steps(), (std::vector<std::string>{"claim", "release", "claim", "AdcStart",
                                               "AdcSelectInput(2,2)", "release"}));
  EXPECT_TRUE(platform.dialogs.empty());
  const auto messages = takeMessages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].first.find("\"/work/lab\""), std::string::npos) << messages[0].first;
  EXPECT_NE(messages[0].first.find("not started"), std::string::npos) << messages[0].first;
  EXPECT_EQ(messages[0].second, "Potential calibration");
  EXPECT_EQ(messages[1].second, "Current calibration");
}

}  // namespace
}  // namespace tarnivex
