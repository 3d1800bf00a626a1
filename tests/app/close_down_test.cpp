/*
 * Closes the main window on the scripted platform and checks what becomes of unsaved points for
 * each answer to the save question. The answers are queued first, because the question is asked
 * and answered within the close itself. Afterwards the tests read the recorded box, the
 * measurement and the folder. Cancel, or a Yes whose save is cancelled, must leave the points in
 * place; No, or a Yes that saves, lets the close go through.
 */
#include <gtest/gtest.h>

#include "app/measurement_window.h"
#include "resources/command_ids.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

class CloseDownTest : public WindowTest {
 protected:
  // Calls start() itself, so a test uses it in place of start(). The points go straight into the
  // measurement without a run, and the modified flag is set by hand.
  void startWithUnsavedPoints() {
    start();
    window->measurement().addPoint({Real6::of(1), Real6::of(1e-7L)});
    window->measurement().addPoint({Real6::of(2), Real6::of(2e-7L)});
    window->measurement().setDataModified(true);
  }
  // Checks the count too, so a question asked twice fails the test.
  const testing::ScriptedPlatform::MessageBoxCall& onlyBox() {
    EXPECT_EQ(platform.messageBoxes.size(), 1u);
    return platform.messageBoxes.front();
  }
};

TEST_F(CloseDownTest, WithoutUnsavedPointsClosesWithoutAsking) {
  start();
  EXPECT_TRUE(screen().userClose());
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_TRUE(screen().isDestroyed());
}

TEST_F(CloseDownTest, ExitAsksTheSaveQuestionAndCancelKeepsEverything) {
  startWithUnsavedPoints();
  platform.messageAnswers.push_back(MessageAnswer::Cancel);
  ASSERT_TRUE(screen().chooseMenuItem(command::kExit));
  const auto& box = onlyBox();
  EXPECT_EQ(box.text, "Data not saved. Save the file?");
  EXPECT_EQ(box.caption, "Tarnivex");
  EXPECT_EQ(box.buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  EXPECT_FALSE(screen().isDestroyed());
  EXPECT_EQ(window->measurement().points().size(), 2u);
  EXPECT_TRUE(window->measurement().dataModified());
}

TEST_F(CloseDownTest, NoDropsThePointsAndEndsWithoutWriting) {
  startWithUnsavedPoints();
  platform.messageAnswers.push_back(MessageAnswer::No);
  EXPECT_TRUE(screen().userClose());
  EXPECT_EQ(onlyBox().answer, MessageAnswer::No);
  EXPECT_TRUE(window->measurement().points().empty());
  EXPECT_TRUE(screen().timers().empty());
  // The settings and workspace files belong in this folder as well, so an empty folder rules out
  // more than a data file.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(CloseDownTest, YesWithoutASavedMeasurementKeepsTheWindowOpen) {
  // Yes runs the Save command; the points may go only once they are on disk.
  // Here nothing saved them, so the program stays with its points.
  startWithUnsavedPoints();
  platform.messageAnswers.push_back(MessageAnswer::Yes);
  platform.fileAnswers.push_back({false, "", 0});  // Save as cancelled
  EXPECT_FALSE(screen().userClose());
  EXPECT_EQ(onlyBox().answer, MessageAnswer::Yes);
  EXPECT_EQ(window->measurement().points().size(), 2u);
  EXPECT_TRUE(window->measurement().dataModified());
}

TEST_F(CloseDownTest, YesSavesThePointsThenEnds) {
  startWithUnsavedPoints();
  platform.messageAnswers.push_back(MessageAnswer::Yes);
  // Used second: the save question takes its Yes first, then the Save command asks for the file
  // name.
  platform.fileAnswers.push_back({true, folder.file("run.els"), 1});
  EXPECT_TRUE(screen().userClose());
  EXPECT_TRUE(exists("run.els"));
  EXPECT_FALSE(window->measurement().dataModified());
}

}  // namespace
}  // namespace tarnivex
