/*
 * Checks both axis dialogs against one table, a row per dialog with its expected name, caption and
 * texts. A single loop collects the static texts in control order, compares them as a whole, then
 * finds the edit fields and buttons by id.
 */
#include "resources/axis_dialog_templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnivex {
namespace {

constexpr int kFrom = kAxisFromEditId;
constexpr int kTo = kAxisToEditId;

TEST(AxisDialogTemplates, CaptionsTextsAndButtons) {
  struct Case {
    const DialogTemplate& dialog;
    const char* name;
    const char* caption;
    const char* quantity;
    const char* units;
  };
  const Case cases[] = {
      {timeAxisDialogTemplate(), "TIME_AXIS", "Time axis", "Time", "[ms,s,min,h]"},
      {currentAxisDialogTemplate(), "CURRENT_AXIS", "Current axis", "Current", "[pA,nA,uA,mA,A]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.dialog.name, c.name);
    EXPECT_EQ(c.dialog.caption, c.caption);
    std::vector<std::string> statics;
    for (const ControlTemplate& control : c.dialog.controls) {
      if (control.kind == ControlKind::Text) {
        statics.push_back(control.text);
      }
    }
    // Comparing whole vectors fixes the number and order of the static texts too, so an added
    // label or two swapped ones fail here.
    EXPECT_EQ(statics, (std::vector<std::string>{c.quantity, c.units, "min", "max"})) << c.name;
    ASSERT_NE(c.dialog.control(kFrom), nullptr);
    ASSERT_NE(c.dialog.control(kTo), nullptr);
    EXPECT_EQ(c.dialog.control(kFrom)->kind, ControlKind::Edit);
    EXPECT_EQ(c.dialog.control(kTo)->kind, ControlKind::Edit);
    // Positions grow downward, so the smaller y is the field higher up.
    EXPECT_LT(c.dialog.control(kFrom)->y, c.dialog.control(kTo)->y) << "min above max";
    EXPECT_EQ(c.dialog.control(kIdOk)->kind, ControlKind::DefaultPushButton);
    EXPECT_EQ(c.dialog.control(kIdOk)->text, "&OK");
    EXPECT_EQ(c.dialog.control(kIdCancel)->kind, ControlKind::PushButton);
    EXPECT_EQ(c.dialog.control(kIdCancel)->text, "&Cancel");
  }
}

}  // namespace
}  // namespace tarnivex
