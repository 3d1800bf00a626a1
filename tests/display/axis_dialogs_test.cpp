/*
 * Drives the axis dialog's logic through scripted dialogs instead of windows, then checks the kept
 * texts, the parsed range and the message boxes. Most tests pair an AxisDialog with a
 * ScriptedDialog and call init before typing, so that the starting texts are in the edit fields.
 * The last test goes through editTimeAxis instead and queues its scripts on the platform
 * beforehand, in the order in which the calls use them up.
 */
#include "display/axis_dialogs.h"

#include <gtest/gtest.h>

#include "resources/axis_dialog_templates.h"
#include "support/scripted_dialog.h"
#include "support/scripted_platform.h"
#include "values/value_text.h"

namespace tarnivex {
namespace {

using testing::ScriptedDialog;

constexpr int kFrom = kAxisFromEditId;
constexpr int kTo = kAxisToEditId;

AxisTexts texts(const char* from, const char* to) { return {Text21(from), Text21(to)}; }

class AxisDialogTest : public ::testing::Test {
 protected:
  AxisRange parsedCurrent(const AxisTexts& t) {
    AxisRange range;
    // ASSERT_TRUE would not compile here, since it needs a function that returns void.
    EXPECT_TRUE(parseCurrentAxis(t, range));
    return range;
  }
  testing::ScriptedPlatform platform;
};

TEST_F(AxisDialogTest, OkWithAPairThatParsesKeepsTextsAndRange) {
  const AxisTexts before = texts("-1", "1 uA");
  AxisDialog logic(platform, AxisDialog::Kind::Current, before, parsedCurrent(before));
  ScriptedDialog dialog(currentAxisDialogTemplate(), logic);
  dialog.init();
  EXPECT_EQ(dialog.text(kFrom), "-1");
  EXPECT_EQ(dialog.text(kTo), "1 uA");
  dialog.type(kFrom, "-5");
  dialog.type(kTo, "5 nA");
  dialog.pressOk();
  EXPECT_TRUE(dialog.ended());
  EXPECT_EQ(dialog.result(), kIdOk);
  EXPECT_EQ(logic.texts(), texts("-5", "5 nA"));
  // The lower text carries no unit and takes that of the upper one: -5 with "5 nA" gives -5e-9 A.
  // The expected span is 5e-9, not the 1e-8 between the ends.
  EXPECT_NEAR(static_cast<double>(logic.range().from), -5e-9, 1e-20);
  EXPECT_NEAR(static_cast<double>(logic.range().span), 5e-9, 1e-20);
  EXPECT_EQ(logic.range().unitText, "nA");
  EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(AxisDialogTest, ARefusedPairShowsTheDialogsMessageAndKeepsItOpen) {
  struct Case {
    AxisDialog::Kind kind;
    const DialogTemplate& dialog;
    const char* from;
    const char* to;
    const char* text;
    const char* caption;
  };
  // Four ways to be refused: equal ends, no unit in the upper text, ends that are equal once
  // converted (60 s is 1 min), and a current unit on a time axis.
  const Case cases[] = {
      {AxisDialog::Kind::Current, currentAxisDialogTemplate(), "1 uA", "1 uA",
       "Invalid value of current", "Current axis"},
      {AxisDialog::Kind::Current, currentAxisDialogTemplate(), "-1", "1",
       "Invalid value of current", "Current axis"},
      {AxisDialog::Kind::Time, timeAxisDialogTemplate(), "60 s", "1 min", "Invalid value of time",
       "Time axis"},
      {AxisDialog::Kind::Time, timeAxisDialogTemplate(), "0", "100 uA", "Invalid value of time",
       "Time axis"},
  };
  for (const Case& c : cases) {
    // The fixture's platform serves all cases, so earlier boxes must go for the count of one below
    // to hold.
    platform.messageBoxes.clear();
    const AxisTexts before = texts("0", "100 s");
    AxisRange range;
    range.from = 7;  // what the dialog started with, not a parse of before
    AxisDialog logic(platform, c.kind, before, range);
    ScriptedDialog dialog(c.dialog, logic);
    dialog.init();
    dialog.type(kFrom, c.from);
    dialog.type(kTo, c.to);
    dialog.pressOk();
    EXPECT_FALSE(dialog.ended()) << c.from << " " << c.to;
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0], (testing::ScriptedPlatform::MessageBoxCall{
                                            c.text, c.caption, MessageButtons::Ok,
                                            MessageIcon::Exclamation, MessageAnswer::Ok}));
    EXPECT_EQ(dialog.text(kFrom), c.from) << "what was typed stays";
    EXPECT_EQ(dialog.text(kTo), c.to);
    // A refusal must leave the starting range alone; its from of 7 would show up a range that was
    // reset or parsed again.
    EXPECT_EQ(logic.range(), range);
  }
}

TEST_F(AxisDialogTest, EntriesAreCutAtTwentyCharacters) {
  AxisDialog logic(platform, AxisDialog::Kind::Time, texts("0", "100 s"), AxisRange{});
  ScriptedDialog dialog(timeAxisDialogTemplate(), logic);
  dialog.init();
  // 3 digits, 16 blanks and the unit make exactly 20 characters, the longest entry that survives
  // whole.
  const std::string twenty = "100" + std::string(16, ' ') + "s";
  // Cut to 20 characters this leaves "100" and blanks, a time without a unit, so OK is refused.
  dialog.type(kTo, "100" + std::string(17, ' ') + "s");  // the unit is the 21st character
  dialog.pressOk();
  EXPECT_FALSE(dialog.ended());
  EXPECT_EQ(platform.messageBoxes.size(), 1u);
  dialog.type(kTo, twenty);
  dialog.pressOk();
  EXPECT_TRUE(dialog.ended());
  EXPECT_EQ(logic.texts().to.view(), twenty);
  EXPECT_EQ(logic.range().to, 100);
}

TEST_F(AxisDialogTest, OnlyAConfirmedPairIsHandedBack) {
  const AxisTexts t = texts("0", "100 s");
  AxisRange range;
  ASSERT_TRUE(parseTimeAxis(t, range));
  // The first script types a valid pair, so the empty result can come from Cancel alone.
  platform.expectDialog("TIME_AXIS", [](ScriptedDialog& d) {
    d.type(kFrom, "10 s");
    d.type(kTo, "20 s");
    d.pressCancel();
  });
  platform.expectDialog("TIME_AXIS", [](ScriptedDialog& d) {
    // A refused OK leaves the dialog open, so the script has to close it itself, which also hands
    // back nothing.
    d.type(kTo, "x");
    d.pressOk();  // refused
    d.close();
  });
  platform.expectDialog("TIME_AXIS", [](ScriptedDialog& d) {
    d.type(kFrom, "500 ms");
    d.type(kTo, "2 s");
    d.pressOk();
  });
  EXPECT_EQ(editTimeAxis(platform, t, range), std::nullopt);
  EXPECT_EQ(editTimeAxis(platform, t, range), std::nullopt);
  const std::optional<AxisTexts> confirmed = editTimeAxis(platform, t, range);
  ASSERT_TRUE(confirmed);
  EXPECT_EQ(confirmed->from.view(), "500 ms");
  EXPECT_EQ(confirmed->to.view(), "2 s");
  // The texts start as the old ones: "2 s" and its terminator fill bytes 0 to 3 of "100 s", so
  // byte 4 still holds the old 's'.
  EXPECT_EQ(confirmed->to.bytes()[4], 's') << "the bytes after the terminator stay";
}

}  // namespace
}  // namespace tarnivex
