#include <gtest/gtest.h>

#include <string>

#include "files/description_dialog.h"
#include "files/settings.h"
#include "resources/command_ids.h"
#include "resources/description_dialog_template.h"
#include "support/scripted_dialog.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

TEST(DescriptionTemplate, HasTheLabelsAndTenEditLines) {
  const DialogTemplate& dialog = descriptionDialogTemplate();
  EXPECT_EQ(dialog.name, "DESCRIPTION");
  EXPECT_EQ(dialog.caption, "Measurement description");
  for (int id = 101; id <= 110; ++id) {
    ASSERT_NE(dialog.control(id), nullptr) << id;
    EXPECT_EQ(dialog.control(id)->kind, ControlKind::Edit);
    // A field takes what its line holds.
    EXPECT_EQ(dialog.control(id)->textLimit, static_cast<int>(DescriptionLine::maxLength));
  }
  // Each label sits on the line of its edit field, left of it.
  const char* labels[] = {"Date:", "Time:", "Name:", "Operator:"};
  for (int i = 0; i < 4; ++i) {
    const ControlTemplate* edit = dialog.control(101 + i);
    bool found = false;
    for (const ControlTemplate& c : dialog.controls) {
      if (c.text == labels[i]) {
        found = true;
        // The right edge of the label may touch the left edge of the field but not pass it; the
        // next two checks keep the top of the label within the height of the field.
        EXPECT_LT(c.x + c.width, edit->x + 1) << labels[i];
        EXPECT_GE(c.y, edit->y) << labels[i];
        EXPECT_LT(c.y, edit->y + edit->height) << labels[i];
      }
    }
    EXPECT_TRUE(found) << labels[i];
  }
  EXPECT_EQ(dialog.control(kIdOk)->kind, ControlKind::DefaultPushButton);
  EXPECT_EQ(dialog.control(kIdCancel)->kind, ControlKind::PushButton);
}

class DescriptionTest : public StartedWindowTest {};

TEST_F(DescriptionTest, OkTakesTheLinesCutTo63Characters) {
  editSettings([&](Settings& s) { s.description[0].assign("15.03.2024"); });
  editSettings([&](Settings& s) { s.description[9].assign("last"); });
  const std::string longLine(70, 'x');
  platform.expectDialog("DESCRIPTION", [&](testing::ScriptedDialog& d) {
    EXPECT_EQ(d.text(101), "15.03.2024");
    EXPECT_EQ(d.text(110), "last");
    EXPECT_EQ(d.text(103), "");
    d.type(103, "Ann");
    d.type(105, longLine);
    d.type(110, "");
    d.pressOk();
  });
  // Empties the record of drawing calls, so that whatever it holds after the command was drawn
  // because of the dialog.
  screen().drawing().clear();
  window->onCommand(command::kDescription);
  EXPECT_EQ(window->setup().settings().description[0].view(), "15.03.2024");
  EXPECT_EQ(window->setup().settings().description[2].view(), "Ann");
  EXPECT_EQ(window->setup().settings().description[4].view(), std::string(63, 'x'));
  EXPECT_EQ(window->setup().settings().description[9].view(), "");
  // The description belongs to the settings; changing it does not mark the measured data as
  // unsaved.
  EXPECT_FALSE(window->measurement().dataModified());
  EXPECT_FALSE(screen().drawing().calls.empty());  // redrawn
}

TEST_F(DescriptionTest, CancelKeepsTheDescriptionAndTheSaveState) {
  editSettings([&](Settings& s) { s.description[2].assign("Bob"); });
  // Set to true beforehand, because a flag that was false could not show that Cancel leaves it
  // alone.
  window->measurement().setDataModified(true);
  const Settings before = window->setup().settings();
  platform.expectDialog("DESCRIPTION", [](testing::ScriptedDialog& d) {
    d.type(103, "Changed");
    d.pressCancel();
  });
  window->onCommand(command::kDescription);
  // Compares the settings as a whole, so a change to another setting would be noticed too.
  EXPECT_EQ(window->setup().settings(), before);
  EXPECT_TRUE(window->measurement().dataModified());
}

}  // namespace
}  // namespace tarnivex
