/*
 * Checks how the window puts messages to the user and acts on the answers. showMessage turns a
 * code into a box with fixed text, buttons and icon, and askToSaveData turns the answer to the
 * save question into going on or not. The scripted platform records the boxes in messageBoxes and
 * takes queued replies from messageAnswers, so a test queues its answer before the call and reads
 * the box afterwards.
 */
#include "resources/program_messages.h"

#include <gtest/gtest.h>

#include "app/measurement_window.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using Box = testing::ScriptedPlatform::MessageBoxCall;

TEST_F(WindowTest, ShowMessageGivesEachCodeItsBox) {
  start();
  const Box expected[] = {
      {"System not ready", "Tarnivex", MessageButtons::Ok, MessageIcon::Exclamation},
      {"Modules are used by other program", "Tarnivex", MessageButtons::Ok, MessageIcon::Stop},
      {"Data not saved. Save the file?", "Tarnivex", MessageButtons::YesNoCancel,
       MessageIcon::Exclamation},
      {"Cannot write. Full disk.", "Tarnivex", MessageButtons::Ok, MessageIcon::Exclamation},
      {"Invalid value of potential", "Tarnivex", MessageButtons::Ok, MessageIcon::Exclamation},
      {"Invalid value of current", "Tarnivex", MessageButtons::Ok, MessageIcon::Exclamation},
      {"Invalid electrode number", "Tarnivex", MessageButtons::Ok, MessageIcon::Exclamation},
      {"Invalid value of time", "Tarnivex", MessageButtons::Ok, MessageIcon::Exclamation},
      {"Invalid value of period", "Tarnivex", MessageButtons::Ok, MessageIcon::Exclamation},
      {"Invalid value of damping", "Tarnivex", MessageButtons::Ok, MessageIcon::Exclamation},
  };
  for (int code = 1; code <= 10; ++code) {
    SCOPED_TRACE(code);
    platform.messageBoxes.clear();
    // Codes start at 1 and the table at 0, so code 3, the save question, is entry 2. The answer is
    // part of the comparison and is filled in here.
    Box want = expected[code - 1];
    want.answer = code == 3 ? MessageAnswer::No : MessageAnswer::Ok;
    // Only the box with a choice needs a queued answer; those with a lone OK button return Ok
    // without one.
    if (code == 3) {
      platform.messageAnswers.push_back(MessageAnswer::No);
    }
    EXPECT_EQ(window->showMessage(code), want.answer);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0], want);
  }
}

TEST_F(WindowTest, ShowMessageOfAnUnknownCodeShowsNothing) {
  start();
  // 0 and 11 lie just outside the valid codes 1 to 10.
  for (int code : {0, 11, -1, 255}) {
    EXPECT_EQ(window->showMessage(code), MessageAnswer::None) << code;
  }
  EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(WindowTest, AskToSaveDataAsksOnlyAboutUnsavedPoints) {
  start();
  EXPECT_TRUE(window->askToSaveData());
  EXPECT_TRUE(platform.messageBoxes.empty());

  window->measurement().setDataModified(true);
  struct Case {
    MessageAnswer answer;
    bool goOn;
  };
  // Yes goes on only when the Save command stored the points; without one
  // that did, the caller keeps them as on Cancel.
  const Case cases[] = {{MessageAnswer::No, true},
                        {MessageAnswer::Cancel, false},
                        {MessageAnswer::Yes, false},
                        {MessageAnswer::None, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    platform.messageBoxes.clear();
    platform.messageAnswers.push_back(c.answer);
    if (c.answer == MessageAnswer::Yes) {
      // Yes leads on to the Save as dialog for these untitled points; cancelling it leaves them
      // unsaved.
      platform.fileAnswers.push_back({false, "", 0});  // Save as cancelled
    }
    EXPECT_EQ(window->askToSaveData(), c.goOn);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, "Data not saved. Save the file?");
    // No answer clears the mark, not even No, so each case starts from unsaved points again.
    EXPECT_TRUE(window->measurement().dataModified());
  }
}

}  // namespace
}  // namespace tarnivex
