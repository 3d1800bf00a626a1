// The Setup menu's calibration commands as the main window runs them.
#include <gtest/gtest.h>

#include "support/window_test.h"

namespace tarnivex {
namespace {

using testing::DrawOp;

class CalibrationWindowTest : public WindowTest {
 protected:
  // Picks the ownership calls of the four modules out of the log, in the order they were made.
  std::vector<std::string> claims() const {
    return devices.log.only({"KivoClaim", "AdcClaim", "DacClaim", "TimerClaim"});
  }
};

TEST_F(CalibrationWindowTest, TheCommandsLendTheWindowsClaimToTheirDialogsAndGiveItBack) {
  start();
  const std::vector<std::string> claimed = {"KivoClaim(\"Tarnivex\")", "AdcClaim(\"Tarnivex\")",
                                            "DacClaim(\"Tarnivex\")", "TimerClaim(1,\"Tarnivex\")"};
  // Giving back goes through the same four calls in the same order, with another owner text.
  const std::vector<std::string> released = {"KivoClaim(\"\")", "AdcClaim(\"\")", "DacClaim(\"\")",
                                             "TimerClaim(1,\"\")"};
  for (int command : {command::kPotentialCalibration, command::kCurrentCalibration}) {
    // Clears what start and the previous round may have logged and drawn, so the checks count this
    // command alone.
    devices.log.clear();
    screen().drawing().clear();
    std::vector<std::string> claimsInDialog;
    platform.expectDialog(
        command == command::kPotentialCalibration ? "CALIBR_POTENTIAL" : "CALIBR_CURRENT",
        [&](testing::ScriptedDialog& dialog) {
          // Read while the dialog is open: the list must hold the four claims and no release yet.
          // The log after the command could not show when the dialog ran.
          claimsInDialog = claims();
          dialog.pressCancel();
        });
    window->onCommand(command);
    EXPECT_EQ(claimsInDialog, claimed);
    std::vector<std::string> both = claimed;
    both.insert(both.end(), released.begin(), released.end());
    EXPECT_EQ(claims(), both);
    EXPECT_EQ(screen().drawing().ofOp(DrawOp::Rectangle).size(), 1u) << "redrawn after it closed";
  }
  // Both dialogs were cancelled, so the window's table is still the neutral one.
  EXPECT_EQ(window->calibration(), defaultCalibration());
}

TEST_F(CalibrationWindowTest, WithoutTheModulesTheProgramsMessageComesAndNothingElse) {
  start();
  // Set after start, so the window comes up normally and the refusal meets the command itself.
  devices.kivo.ready = false;
  for (int command : {command::kPotentialCalibration, command::kCurrentCalibration}) {
    platform.messageBoxes.clear();
    screen().drawing().clear();
    window->onCommand(command);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, "System not ready");
    EXPECT_EQ(platform.messageBoxes[0].caption, "Tarnivex");
    EXPECT_TRUE(platform.dialogs.empty());
    // Readiness is asked before any module is claimed, so there is nothing to give back. The log
    // still covers start, which therefore claims nothing either.
    EXPECT_TRUE(claims().empty());
    EXPECT_TRUE(screen().drawing().calls.empty()) << "the command ends without a redraw";
  }
}

}  // namespace
}  // namespace tarnivex
