/*
 * Checks that the command table matches the full list of command ids, and that menu, keys and
 * buttons lead to those commands. The table test needs no window; the others start one, trigger a
 * command and read what the platform recorded: boxes, dialogs, help files and drawing calls. Where
 * drawing matters, the record is cleared after start(), so whatever it holds later comes from the
 * command alone.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/command_table.h"
#include "app/measurement_window.h"
#include "resources/command_ids.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using testing::DrawOp;

TEST(CommandTable, HoldsEveryCommandOfTheMenuKeysAndButtonsOnce) {
  std::set<int> ids;
  for (const CommandEntry& entry : commandTable()) {
    // insert reports false for an id already in the set. The comparison below could not show a
    // duplicate, since a set keeps one of each.
    EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
  }
  EXPECT_EQ(ids, std::set<int>(command::kAll.begin(), command::kAll.end()));
  EXPECT_EQ(findCommand(999), nullptr);
  EXPECT_NE(findCommand(command::kExit)->handler, nullptr);
  EXPECT_NE(findCommand(command::kHelpIndex)->handler, nullptr);
  EXPECT_NE(findCommand(command::kAbout)->handler, nullptr);
}

TEST_F(WindowTest, CommandsWithoutAHandlerAndUnknownIdsDoNothing) {
  start();
  screen().drawing().clear();
  const Settings before = window->setup().settings();
  // 206 is one past the button ids 201 to 205 clicked in the next test.
  std::vector<int> ids = {0, 99, 206, 999};
  for (const CommandEntry& entry : commandTable()) {
    // Taken from the table rather than listed, so a command that gains a handler drops out of this
    // test by itself.
    if (!entry.handler) {
      ids.push_back(entry.id);
    }
  }
  for (int id : ids) {
    window->onCommand(id);
  }
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_TRUE(platform.dialogs.empty());
  EXPECT_TRUE(platform.helpOpened.empty());
  EXPECT_TRUE(screen().drawing().calls.empty());
  EXPECT_FALSE(screen().isDestroyed());
  EXPECT_EQ(window->setup().settings(), before);
}

TEST_F(WindowTest, KeysAndButtonsReachTheSameCommandsAsTheMenu) {
  start();
  // F1 opens the help as the menu item does; a modifier makes it nothing.
  EXPECT_FALSE(screen().pressKey(Key::F1, {.shift = true}));
  EXPECT_TRUE(platform.helpOpened.empty());
  EXPECT_TRUE(screen().pressKey(Key::F1));
  ASSERT_TRUE(screen().chooseMenuItem(command::kHelpIndex));
  EXPECT_EQ(platform.helpOpened, (std::vector<std::string>{"TARNIVEX.HLP", "TARNIVEX.HLP"}));
  // The button clicks below open these two dialogs, so their scripts must be waiting beforehand.
  platform.expectDialog("PARAMETERS", [](testing::ScriptedDialog& d) { d.pressCancel(); });
  platform.expectDialog("DESCRIPTION", [](testing::ScriptedDialog& d) { d.pressCancel(); });
  for (int id : {201, 202, 203, 204, 205}) {
    EXPECT_TRUE(screen().clickButton(id)) << id;
  }
}

TEST_F(WindowTest, HelpIndexOpensTheProgramHelpThenRedrawsThePlot) {
  start();
  screen().drawing().clear();
  ASSERT_TRUE(screen().chooseMenuItem(command::kHelpIndex));
  EXPECT_EQ(platform.helpOpened, std::vector<std::string>{"TARNIVEX.HLP"});
  // The frame is one rectangle, so a count of 1 also rules out a second redraw.
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::Rectangle).size(), 1u) << "the frame was redrawn";
}

TEST_F(WindowTest, AboutRunsItsDialogThenRedrawsThePlot) {
  start();
  screen().drawing().clear();
  // The checks inside the script count only if it runs; this flag proves that it did.
  bool sawIt = false;
  platform.expectDialog("ABOUT", [&](testing::ScriptedDialog& dialog) {
    sawIt = true;
    EXPECT_TRUE(screen().drawing().calls.empty()) << "nothing drawn before it closes";
    dialog.pressOk();
  });
  ASSERT_TRUE(screen().chooseMenuItem(command::kAbout));
  EXPECT_TRUE(sawIt);
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].name, "ABOUT");
  EXPECT_EQ(platform.dialogs[0].result, kIdOk);
  EXPECT_EQ(screen().drawing().ofOp(DrawOp::Rectangle).size(), 1u);
  // The redraw is finished when the command returns, not left as a pending paint.
  EXPECT_FALSE(screen().paintPending());
}

}  // namespace
}  // namespace tarnivex
