/*
 * Checks the parts of the platform layer that need no window: looking up a key's command, changing
 * a menu at run time, turning dialog units into pixels, and rectangle and colour arithmetic. The
 * tests build their own values and compare results mostly with fixed numbers, so they share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/accelerator_table.h"
#include "platform/dialog_units.h"
#include "platform/menu_model.h"
#include "platform/platform.h"

namespace tarnivex {
namespace {

// A key finds its command when no modifier is held; a key missing from the table gives nullopt
// rather than 0.
TEST(AcceleratorTable, PlainKeysOnly) {
  AcceleratorTable table{"KEYS", {{Key::R, 201}, {Key::Escape, 203}, {Key::F2, 102}}};
  EXPECT_EQ(table.commandFor(Key::R, {}), 201);
  EXPECT_EQ(table.commandFor(Key::Escape, {}), 203);
  EXPECT_EQ(table.commandFor(Key::F2, {}), 102);
  EXPECT_EQ(table.commandFor(Key::Q, {}), std::nullopt);
  // The three modifiers are tried one at a time; any of them alone is enough to stop the match.
  for (KeyModifiers held : {KeyModifiers{true, false, false}, KeyModifiers{false, true, false},
                            KeyModifiers{false, false, true}}) {
    EXPECT_EQ(table.commandFor(Key::R, held), std::nullopt);
    EXPECT_EQ(table.commandFor(Key::F2, held), std::nullopt);
  }
}

TEST(MenuModel, CheckEnableAndRemoveByIdAcrossPopups) {
  MenuDescription menu{
      "M",
      {{"&File",
        {MenuItem::command(101, "&New"), MenuItem::separatorLine(),
         MenuItem::command(108, "E&xit")}},
       {"&Options",
        {MenuItem::command(401, "&2 electrodes"), MenuItem::command(402, "&3 electrodes")}}}};
  MenuModel model(menu);
  // The first member is the check mark, the second the enabled flag: a new item starts unchecked
  // and enabled.
  EXPECT_EQ(model.state(402), (MenuItemState{false, true}));
  EXPECT_TRUE(model.setChecked(402, true));
  EXPECT_TRUE(model.setEnabled(108, false));
  EXPECT_EQ(model.state(402), (MenuItemState{true, true}));
  EXPECT_EQ(model.state(108), (MenuItemState{false, false}));
  EXPECT_TRUE(model.remove(401));
  // The id went with the first removal, so a second one reports failure, and so does asking for
  // its state.
  EXPECT_FALSE(model.remove(401));
  EXPECT_EQ(model.state(401), std::nullopt);
  EXPECT_FALSE(model.setChecked(0, true));  // separators have no id
  ASSERT_EQ(model.popups()[1].entries.size(), 1u);
  EXPECT_EQ(model.text(402), "&3 electrodes");
  // The separator counts as an entry, which makes three here. Removing 401 from the other popup
  // leaves this one as it was.
  EXPECT_EQ(model.popups()[0].entries.size(), 3u);
}

TEST(DialogUnits, EachEdgeScaledAndRounded) {
  // A font with an average width of 7 and a height of 15 pixels.
  DialogBaseUnits base{7, 15};
  // 127 x 81 at 18,18: left 18*7/4 = 31.5 -> 32, right 145*7/4 = 253.75 -> 254,
  // top 18*15/8 = 33.75 -> 34, bottom 99*15/8 = 185.625 -> 186.
  EXPECT_EQ(dialogRectToPixels(18, 18, 127, 81, base), (Rect{32, 34, 254, 186}));
  EXPECT_EQ(dialogXToPixels(4, base), 7);
  EXPECT_EQ(dialogYToPixels(8, base), 15);
  EXPECT_EQ(dialogXToPixels(-2, base), -4);  // -3.5 rounds away from zero
  // 390 / 52 = 7.5 rounds up to 8, while 389 / 52 = 7.48 rounds down to 7.
  EXPECT_EQ(averageCharacterWidth(52 * 7 + 26), 8);
  EXPECT_EQ(averageCharacterWidth(52 * 7 + 25), 7);
}

TEST(DialogUnits, AreWidenedUntilEveryEditFieldHoldsAQuarterOfItsWidthInDigits) {
  // Digits of 7.6 pixels, 7 pixels of frame, margins and cursor per field.
  const EditFieldRoom room{7.6, 7};
  // Converts both edges and subtracts, because each edge is rounded by itself. For x 14 and width
  // 33 at base 7 the edges are 25 and 82, so 57 pixels; converting the width alone would give 58.
  const auto pixels = [](const ControlTemplate& c, const DialogBaseUnits& base) {
    return dialogXToPixels(c.x + c.width, base) - dialogXToPixels(c.x, base);
  };
  struct Case {
    int x, width, baseWidth, fitted;
  };
  // 33 units hold 8 digits (61 + 7 pixels): 57 pixels at 7, 66 at 8, 74 at 9.
  // 210 units hold 52 (396 + 7): 367 pixels at 7, 420 at 8. 3 units hold
  // none; a wide font is never narrowed.
  for (const Case& c : {Case{14, 33, 7, 9}, Case{42, 210, 7, 8}, Case{42, 210, 8, 8},
                        Case{0, 3, 7, 7}, Case{14, 33, 12, 12}}) {
    DialogTemplate dialog = makeDialog("D", "D", 0, 0, 300, 100);
    dialog.controls.push_back(makeControl(101, ControlKind::Edit, "", c.x, 10, c.width, 12));
    // A text control of any width changes nothing.
    dialog.controls.push_back(makeControl(-1, ControlKind::Text, "", 0, 30, 1, 8));
    const DialogBaseUnits fitted = fittedToEditFields({c.baseWidth, 15}, dialog, room);
    EXPECT_EQ(fitted.width, c.fitted) << c.width;
    EXPECT_EQ(fitted.height, 15);
    // Below 4 units the integer division yields no digit, and the base stays as it was: 3 units at
    // 7 are 5 pixels, less than the 7 pixels of room alone.
    if (c.width < 4) continue;
    // The division is meant to be whole: 33 / 4 = 8 digits, 8 * 7.6 = 60.8 rounds up to 61, plus 7
    // makes 68 pixels.
    const int needed = static_cast<int>(std::ceil(c.width / 4 * room.numberCharacterWidth)) + 7;
    EXPECT_GE(pixels(dialog.controls[0], fitted), needed) << c.width;
    // A widened base must also be the smallest that fits: for 33 units, 8 gives 66 pixels, which
    // is under 68, and 9 gives 74.
    if (fitted.width > c.baseWidth) {
      EXPECT_LT(pixels(dialog.controls[0], {fitted.width - 1, 15}), needed) << c.width;
    }
  }
}

TEST(Geometry, IntersectionAndContainment) {
  Rect a{0, 0, 10, 10};
  EXPECT_EQ(a.intersected({5, 5, 20, 20}), (Rect{5, 5, 10, 10}));
  // Rectangles that merely touch share no pixel, because the right edge at 10 is outside the first
  // one.
  EXPECT_TRUE(a.intersected({10, 0, 20, 10}).isEmpty());
  EXPECT_TRUE(a.contains({9, 9}));
  EXPECT_FALSE(a.contains({10, 9}));
  EXPECT_EQ(Rect::fromPositionAndSize(30, 0, 30, 20), (Rect{30, 0, 60, 20}));
  // Red sits in the lowest byte and blue in the third, the reverse of the usual hexadecimal colour
  // notation.
  EXPECT_EQ(rgb(1, 2, 3), 0x030201u);
}

}  // namespace
}  // namespace tarnivex
