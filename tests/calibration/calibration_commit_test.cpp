/*
 * Presses OK in a minimal dialog whose logic is just the commit, with real files in a temporary
 * folder. The commit first asks whether to save: Yes writes kivo.cal and hands the working table
 * to the owner, No hands it over without writing, and a failed write shows a second box and leaves
 * owner, dialog and old file as they were. The tests compare the owner's table, the dialog's
 * result and the bytes on disk.
 */
#include "calibration/calibration_commit.h"

#include <gtest/gtest.h>

#include <functional>

#include "calibration/calibration_file.h"
#include "calibration/calibration_test_support.h"
#include "files/file_test_support.h"
#include "support/scripted_dialog.h"
#include "support/scripted_platform.h"

namespace tarnivex {
namespace {

using testing::readBytes;
using testing::ScriptedDialog;
using testing::TempDir;
using testing::writeBytes;

class CalibrationCommitTest : public ::testing::Test {
 protected:
  CalibrationCommitTest() {
    platform.systemServices.current = dir.path();
    platform.systemServices.useRealFiles = true;
    // working and old differ from the neutral table in different entries, so a comparison tells
    // which of the three came through. The reserved entry shows that unused arrays travel along.
    working.currentGain[3] = Real6::of(1.02L);
    working.reservedZero2[6] = Real6::of(-7.0L);
    old.potentialZero[1] = Real6::of(0.001L);
    calibration = old;
  }
  // OK in a dialog that only commits.
  struct Committing : DialogLogic {
    Committing(CalibrationCommitTest& test) : test(test) {}
    void onCommand(DialogControls& controls, int id, ControlNotification) override {
      // OK leaves the closing to commitCalibration, which ends the dialog with kIdOk on success
      // and keeps it open after a failed write. Other commands end it here with their own id.
      if (id == kIdOk) {
        committed = commitCalibration(test.platform, controls, test.working, test.owner,
                                      "Current calibration");
      } else {
        controls.endDialog(id);
      }
    }
    CalibrationCommitTest& test;
    // Holds the outcome of the latest OK, so one dialog can be pressed several times.
    bool committed = false;
  };
  static DialogTemplate okCancel() {
    DialogTemplate t = makeDialog("COMMIT", "Test", 0, 0, 100, 50);
    t.controls = {makeControl(kIdOk, ControlKind::PushButton, "&OK", 5, 5, 30, 14),
                  makeControl(kIdCancel, ControlKind::PushButton, "&Cancel", 40, 5, 30, 14)};
    return t;
  }
  bool pressOk(MessageAnswer answer) {
    // The answer has to be queued first, because the box is answered while the press is still
    // being handled.
    platform.messageAnswers.push_back(answer);
    dialog.pressOk();
    return logic.committed;
  }

  TempDir dir;
  testing::ScriptedPlatform platform;
  CalibrationTable working = defaultCalibration();
  CalibrationTable old = defaultCalibration();
  CalibrationTable calibration;
  // Members are built in this order: the owner refers to calibration, and the dialog is made from
  // logic, so neither may move up.
  testing::TableOwner owner{calibration};
  Committing logic{*this};
  ScriptedDialog dialog{okCancel(), logic};
};

TEST_F(CalibrationCommitTest, YesWritesTheWholeTableAndTakesItOver) {
  EXPECT_TRUE(pressOk(MessageAnswer::Yes));
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0],
            (testing::ScriptedPlatform::MessageBoxCall{"Save the calibration file KIVO.CAL?",
                                                       "Current calibration", MessageButtons::YesNo,
                                                       MessageIcon::Question, MessageAnswer::Yes}));
  EXPECT_EQ(calibration, working);
  EXPECT_TRUE(dialog.ended());
  EXPECT_EQ(dialog.result(), kIdOk);
  // The question names KIVO.CAL, but the file on disk is lower-case, which counts on a
  // case-sensitive file system.
  EXPECT_EQ(readBytes(dir.file("kivo.cal")), encodeCalibration(working));
  EXPECT_EQ(loadCalibration(platform.systemServices).table, working);
}

TEST_F(CalibrationCommitTest, NoTakesTheTableOverAndLeavesTheFileAsItWas) {
  // With an old file in place, an unwanted write would show as changed bytes.
  writeBytes(dir.file("kivo.cal"), encodeCalibration(old));
  EXPECT_TRUE(pressOk(MessageAnswer::No));
  EXPECT_EQ(calibration, working);
  EXPECT_EQ(dialog.result(), kIdOk);
  EXPECT_EQ(readBytes(dir.file("kivo.cal")), encodeCalibration(old));
}

TEST_F(CalibrationCommitTest, AFileThatCannotBeWrittenKeepsTheDialogOpenWithNothingTakenOver) {
  writeBytes(dir.file("kivo.cal"), encodeCalibration(old));
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* why;
  };
  // 383 is one byte short of the table's 384, which are 8 arrays of 8 values of 6 bytes.
  const Case cases[] = {
      {"full disk", [&] { platform.systemServices.free = 383; }, "less than 384 bytes free"},
      {"unknown free space", [&] { platform.systemServices.free.reset(); }, "bytes free"},
      {"missing folder", [&] { platform.systemServices.current = dir.file("gone"); },
       "No such file or directory"},
  };
  for (const Case& c : cases) {
    // Undoes the obstacle of the previous case, so that each failure has a single cause.
    platform.messageBoxes.clear();
    platform.systemServices.current = dir.path();
    platform.systemServices.free = std::uint64_t{1} << 30;
    c.arrange();
    EXPECT_FALSE(pressOk(MessageAnswer::Yes)) << c.what;
    // The first box is the question, the second the failure.
    ASSERT_EQ(platform.messageBoxes.size(), 2u) << c.what;
    const auto& failure = platform.messageBoxes[1];
    // The message quotes the folder current at the time, which is "gone" in the last case.
    const std::string file = platform.systemServices.current + "/kivo.cal";
    EXPECT_NE(failure.text.find('"' + file + '"'), std::string::npos) << failure.text;
    EXPECT_NE(failure.text.find(c.why), std::string::npos) << failure.text;
    EXPECT_EQ(failure.caption, "Current calibration");
    EXPECT_EQ(failure.icon, MessageIcon::Exclamation);
    EXPECT_FALSE(dialog.ended()) << c.what;
    EXPECT_EQ(calibration, old) << c.what;
    EXPECT_EQ(readBytes(dir.file("kivo.cal")), encodeCalibration(old)) << c.what;
  }
  // The user gives up saving: No still keeps the new values.
  EXPECT_TRUE(pressOk(MessageAnswer::No));
  // The current folder is still the missing one, and No succeeds because it writes nothing.
  EXPECT_EQ(calibration, working);
  EXPECT_EQ(dialog.result(), kIdOk);
}

}  // namespace
}  // namespace tarnivex
