/*
 * Checks the scripted platform, which stands in for a user: answers and dialog scripts are queued
 * first, and the program's calls then consume them without a screen. A script runs inside
 * runDialog, after the logic's onInit, and its actions reach the logic as command notifications.
 * Dialogs and message boxes are also recorded, so a test can compare them after the call returns.
 */
#include <gtest/gtest.h>

#include "support/scripted_platform.h"

namespace tarnivex {
namespace {

using testing::ScriptedDialog;
using testing::ScriptedPlatform;

DialogTemplate rangeDialog() {
  return {"RANGE",
          "Range",
          10,
          10,
          100,
          60,
          {{101, ControlKind::RadioButton, "Zero", 5, 5, 30, 12},
           {102, ControlKind::RadioButton, "Range", 40, 5, 30, 12},
           {104, ControlKind::DropDownList, "", 5, 20, 40, 40},
           {103, ControlKind::Edit, "", 5, 35, 40, 12},
           {kIdOk, ControlKind::DefaultPushButton, "&OK", 60, 20, 30, 14},
           {kIdCancel, ControlKind::PushButton, "&Cancel", 60, 38, 30, 14}}};
}

// A logic that fills its list at set-up and records what reaches it.
class RecordingLogic : public DialogLogic {
 public:
  // The items are added before one is selected by its index. None of these calls shows up in
  // `seen`: setting up controls from the program sends no notification, only the script's actions
  // do.
  void onInit(DialogControls& c) override {
    c.addListItem(104, "1 V");
    c.addListItem(104, "10 V");
    c.selectListItem(104, 0);
    c.checkRadioButton(101, 102, 101);
  }
  void onCommand(DialogControls& c, int id, ControlNotification n) override {
    seen.emplace_back(id, n);
    // Forwards after recording. This class never ends the dialog itself, so the OK button works
    // only through the base class's handling.
    DialogLogic::onCommand(c, id, n);
  }
  std::vector<std::pair<int, ControlNotification>> seen;
};

TEST(ScriptedPlatform, DialogRunsItsScriptAndEndsThroughTheDefaultHandling) {
  ScriptedPlatform platform;
  RecordingLogic logic;
  // The script is registered under the template's name and must be in place before runDialog is
  // called.
  platform.expectDialog("RANGE", [](ScriptedDialog& d) {
    EXPECT_TRUE(d.isChecked(101));
    EXPECT_EQ(d.items(104), (std::vector<std::string>{"1 V", "10 V"}));
    d.click(102);
    // Clicking one radio button clears the other, without the logic doing anything.
    EXPECT_FALSE(d.isChecked(101));
    d.choose(104, 1);
    d.type(103, "800");
    d.pressOk();
  });
  EXPECT_EQ(platform.runDialog(rangeDialog(), logic), kIdOk);
  // One notification per action, in script order; typing the three characters of "800" counts as a
  // single change.
  EXPECT_EQ(logic.seen, (std::vector<std::pair<int, ControlNotification>>{
                            {102, ControlNotification::Clicked},
                            {104, ControlNotification::SelectionChanged},
                            {103, ControlNotification::EditChanged},
                            {kIdOk, ControlNotification::Clicked}}));
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_EQ(platform.dialogs[0].result, kIdOk);
  EXPECT_EQ(platform.modalDepth(), 0);
}

TEST(ScriptedPlatform, KeysAndButtonsDoNothingWhileAModalBoxIsOpen) {
  ScriptedPlatform platform;
  struct Counter : WindowHandler {
    void onCommand(int id) override { commands.push_back(id); }
    std::vector<int> commands;
  } handler;
  auto window = platform.createMainWindow();
  window->setHandler(&handler);
  window->setAccelerators({"KEYS", {{Key::R, 201}}});
  window->addPushButton(201, "R", {0, 0, 30, 20});
  auto* scripted = platform.window();
  EXPECT_TRUE(scripted->pressKey(Key::R));
  // With a modifier held, R no longer matches its accelerator, and pressKey reports that nothing
  // took the key.
  EXPECT_FALSE(scripted->pressKey(Key::R, {true, false, false}));
  EXPECT_TRUE(scripted->clickButton(201));

  RecordingLogic logic;
  platform.expectDialog("RANGE", [&](ScriptedDialog& d) {
    // The same key and button that worked before the dialog must now report false and send nothing
    // to the window's handler.
    EXPECT_FALSE(scripted->pressKey(Key::R));
    EXPECT_FALSE(scripted->clickButton(201));
    d.close();
  });
  EXPECT_EQ(platform.runDialog(rangeDialog(), logic), kIdCancel);
  // One 201 comes from the plain key and one from the button, both before the dialog; the modified
  // key and the tries inside the dialog add none.
  EXPECT_EQ(handler.commands, (std::vector<int>{201, 201}));
}

TEST(ScriptedPlatform, MessageBoxesRecordAndTakeScriptedAnswers) {
  ScriptedPlatform platform;
  // Only one answer is queued for two boxes. The box with just an OK button returns Ok without
  // using it up, so No is still there for the question that follows.
  platform.messageAnswers = {MessageAnswer::No};
  EXPECT_EQ(platform.messageBox("System not ready", "Tarnivex", MessageButtons::Ok,
                                MessageIcon::Exclamation),
            MessageAnswer::Ok);
  EXPECT_EQ(platform.messageBox("Data not saved. Save the file?", "Tarnivex",
                                MessageButtons::YesNoCancel, MessageIcon::Exclamation),
            MessageAnswer::No);
  ASSERT_EQ(platform.messageBoxes.size(), 2u);
  EXPECT_EQ(platform.messageBoxes[1],
            (ScriptedPlatform::MessageBoxCall{"Data not saved. Save the file?", "Tarnivex",
                                              MessageButtons::YesNoCancel, MessageIcon::Exclamation,
                                              MessageAnswer::No}));
}

TEST(ScriptedPlatform, FileDialogMakesTheChosenDirectoryCurrent) {
  ScriptedPlatform platform;
  // The answers are used in order, the first by the open dialog and the second by the save dialog.
  platform.fileAnswers = {{true, "/data/run1.els", 2}, {false, "", 0}};
  FileDialogRequest request;
  request.filters = {{"Measuring data   (*.els)", "*.els"}, {"Experiment setup (*.$el)", "*.$el"}};
  const FileDialogResult chosen = platform.openFileDialog(request);
  EXPECT_TRUE(chosen.accepted);
  // The chosen path is split: "/data/run1.els" gives the title "run1.els" and the current
  // directory "/data".
  EXPECT_EQ(chosen.fileTitle, "run1.els");
  EXPECT_EQ(chosen.filterIndex, 2);
  EXPECT_EQ(platform.system().currentDirectory(), "/data");
  request.filterIndex = 2;
  const FileDialogResult cancelled = platform.saveFileDialog(request);
  EXPECT_FALSE(cancelled.accepted);
  // On cancel the filter index of the request comes back, here 2, and not the 0 of the scripted
  // answer.
  EXPECT_EQ(cancelled.filterIndex, 2);
}

}  // namespace
}  // namespace tarnivex
