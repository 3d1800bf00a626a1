/*
 * Checks the dialogs for potential, damping and period on scripted controls, without a main
 * window. A dialog's logic is given the stored value as its own copy, the controls are built from
 * the template and initialised, and then an entry is typed and OK pressed. A good entry closes the
 * dialog with kIdOk and is read back from the logic. A bad one brings up one message box, leaves
 * the dialog open and keeps the copy. The last test looks at the templates alone.
 */
#include "engine/parameter_dialogs.h"

#include <gtest/gtest.h>

#include "resources/parameter_dialog_templates.h"
#include "support/scripted_dialog.h"
#include "support/scripted_platform.h"

namespace tarnivex {
namespace {

constexpr int kEdit = kParameterEditId;

using testing::ScriptedDialog;

// The dialog as the platform runs it: built from its template, set up by
// the logic.
struct Running {
  // init() belongs to the construction because tests read the edit field straight afterwards, and
  // the logic has to have filled it by then. The logic must outlive this object.
  Running(const DialogTemplate& dialog, DialogLogic& logic) : controls(dialog, logic) {
    controls.init();
  }
  // Types entry into the edit field and presses OK.
  void ok(std::string_view entry) {
    controls.type(kEdit, entry);
    controls.pressOk();
  }
  // ended() is asked first, so result() is not read from a dialog that is still open.
  bool closedBy(int result) const { return controls.ended() && controls.result() == result; }
  ScriptedDialog controls;
};

class ParameterDialogTest : public ::testing::Test {
 protected:
  // The complete record of one refusal, including the answer given, so that a test can compare
  // text, caption, buttons and icon in one step.
  testing::ScriptedPlatform::MessageBoxCall refusal(std::string_view text,
                                                    std::string_view caption) const {
    return {std::string(text), std::string(caption), MessageButtons::Ok, MessageIcon::Exclamation,
            MessageAnswer::Ok};
  }
  testing::ScriptedPlatform platform;
};

TEST_F(ParameterDialogTest, PotentialShowsTheStoredTextAndAcceptsValuesWithUnits) {
  // Covers a unit with and without a blank before it, leading blanks, a negative value and the
  // prefixes k, m and u. For example, "50 uV" has to give 50e-6.
  const std::pair<const char*, long double> accepted[] = {
      {"100 mV", 0.1L},    {"100mV", 0.1L},   {"0.1 V", 0.1L},   {"   100 mV", 0.1L},
      {"-250 mV", -0.25L}, {"2 kV", 2000.0L}, {"50 uV", 50e-6L},
  };
  for (const auto& [entry, volts] : accepted) {
    // New logic for each entry, because an accepted one ends the dialog and replaces the copy.
    PotentialDialog logic(platform, Text21("100 mV"), Real6::of(0.1L));
    Running dialog(potentialDialogTemplate(), logic);
    EXPECT_EQ(dialog.controls.text(kEdit), "100 mV");
    dialog.ok(entry);
    EXPECT_TRUE(dialog.closedBy(kIdOk)) << entry;
    // The text is kept exactly as typed: "   100 mV" keeps its blanks, though its value equals
    // that of "100 mV".
    EXPECT_EQ(logic.text().view(), entry);
    EXPECT_NEAR(static_cast<double>(logic.volts().toLongDouble()), static_cast<double>(volts),
                1e-12)
        << entry;
  }
  EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(ParameterDialogTest, PotentialRefusesEntriesWithoutAUnitAndKeepsItsCopy) {
  // Besides a missing unit, these have no text, no number, the unit of another quantity, a unit
  // alone and a malformed number.
  for (const char* entry : {"100", "", "abc", "100 A", "V", "1.2.3 V"}) {
    // Emptied for each entry, so the count of one below belongs to this entry alone.
    platform.messageBoxes.clear();
    PotentialDialog logic(platform, Text21("100 mV"), Real6::of(0.1L));
    Running dialog(potentialDialogTemplate(), logic);
    dialog.ok(entry);
    EXPECT_FALSE(dialog.controls.ended()) << entry;
    ASSERT_EQ(platform.messageBoxes.size(), 1u) << entry;
    EXPECT_EQ(platform.messageBoxes[0], refusal("Invalid value of potential", "Potential"));
    EXPECT_EQ(logic.text().view(), "100 mV");
    EXPECT_EQ(logic.volts(), Real6::of(0.1L));
  }
}

// The second entry has one zero less, 20 characters in all, so its V survives and it reads as 1 V.
// Both go into the same dialog, which shows that a refusal leaves it usable.
TEST_F(ParameterDialogTest, PotentialReadsAtMostTwentyCharacters) {
  PotentialDialog logic(platform, Text21("100 mV"), Real6::of(0.1L));
  Running dialog(potentialDialogTemplate(), logic);
  // The 21st character is cut off, so the unit is lost and the entry refused.
  dialog.ok("0000000000000000001 V");
  EXPECT_FALSE(dialog.controls.ended());
  dialog.ok("000000000000000001 V");
  EXPECT_TRUE(dialog.closedBy(kIdOk));
  EXPECT_EQ(logic.volts(), Real6::of(1.0L));
}

TEST_F(ParameterDialogTest, CancelAfterABadEntryClosesWithTheCopyUnchanged) {
  PotentialDialog potential(platform, Text21("100 mV"), Real6::of(0.1L));
  DampingDialog damping(platform, 50);
  PeriodDialog period(platform, Real6::of(1.0L));
  // Pairs of references, so one loop can drive three different dialogs while the logic objects
  // stay readable after it.
  const std::pair<const DialogTemplate&, DialogLogic&> dialogs[] = {
      {potentialDialogTemplate(), potential},
      {dampingDialogTemplate(), damping},
      {periodDialogTemplate(), period},
  };
  for (const auto& [resource, logic] : dialogs) {
    Running dialog(resource, logic);
    dialog.ok("garbage");
    ASSERT_FALSE(dialog.controls.ended()) << resource.name;
    // For the potential dialog "2 V" would be a good entry, so the unchanged copy shows that
    // Cancel does not take over what stands in the field.
    dialog.controls.type(kEdit, "2 V");
    dialog.controls.pressCancel();
    EXPECT_TRUE(dialog.closedBy(kIdCancel)) << resource.name;
  }
  EXPECT_EQ(potential.text().view(), "100 mV");
  EXPECT_EQ(damping.damping(), 50);
  EXPECT_EQ(period.period(), Real6::of(1.0L));
}

TEST_F(ParameterDialogTest, DampingAcceptsWholePercentsFromZeroToHundred) {
  // A leading plus sign and leading blanks are allowed, and a dollar sign starts a hexadecimal
  // number: $32 is 3 x 16 + 2 = 50.
  const std::pair<const char*, std::int16_t> accepted[] = {
      {"0", 0}, {"100", 100}, {"   50", 50}, {"+7", 7}, {"$32", 50}, {"-0", 0},
  };
  for (const auto& [entry, value] : accepted) {
    DampingDialog logic(platform, 20);
    Running dialog(dampingDialogTemplate(), logic);
    EXPECT_EQ(dialog.controls.text(kEdit), "20");
    dialog.ok(entry);
    EXPECT_TRUE(dialog.closedBy(kIdOk)) << entry;
    EXPECT_EQ(logic.damping(), value) << entry;
  }
  EXPECT_TRUE(platform.messageBoxes.empty());

  // A trailing blank is refused although leading ones pass. The last entry does not fit 32 bits
  // and has to be refused like any other, not wrapped into the range.
  for (const char* entry : {"101", "-1", "5%", "50 ", "", "1.5", "99999999999"}) {
    platform.messageBoxes.clear();
    DampingDialog logic(platform, 20);
    Running dialog(dampingDialogTemplate(), logic);
    dialog.ok(entry);
    EXPECT_FALSE(dialog.controls.ended()) << entry;
    ASSERT_EQ(platform.messageBoxes.size(), 1u) << entry;
    EXPECT_EQ(platform.messageBoxes[0], refusal("Invalid value of damping", "Damping"));
    EXPECT_EQ(logic.damping(), 20);
  }
}

TEST_F(ParameterDialogTest, PeriodAcceptsFromFiftyMillisecondsToHundredSeconds) {
  // The field shows two decimals, so a stored 2.345 appears as "2.35".
  const std::pair<long double, const char*> shown[] = {
      {1.0L, "1.00"}, {0.05L, "0.05"}, {100.0L, "100.00"}, {2.345L, "2.35"}};
  for (const auto& [stored, text] : shown) {
    PeriodDialog logic(platform, Real6::of(stored));
    Running dialog(periodDialogTemplate(), logic);
    EXPECT_EQ(dialog.controls.text(kEdit), text);
  }
  // Both limits are themselves accepted, and so is an exponent: "1e1" is 10 s.
  const std::pair<const char*, long double> accepted[] = {
      {"0.05", 0.05L},
      {"100", 100.0L},
      {"  2.5", 2.5L},
      {"1e1", 10.0L},
  };
  for (const auto& [entry, seconds] : accepted) {
    PeriodDialog logic(platform, Real6::of(1.0L));
    Running dialog(periodDialogTemplate(), logic);
    dialog.ok(entry);
    EXPECT_TRUE(dialog.closedBy(kIdOk)) << entry;
    EXPECT_EQ(logic.period(), Real6::of(seconds)) << entry;
  }
  EXPECT_TRUE(platform.messageBoxes.empty());

  // "0.049" and "100.01" lie just outside the limits; the others fail as numbers, except "-1",
  // which is a number below the range.
  for (const char* entry : {"0.049", "100.01", "1x", "abc", "", "-1", "1 "}) {
    platform.messageBoxes.clear();
    PeriodDialog logic(platform, Real6::of(1.0L));
    Running dialog(periodDialogTemplate(), logic);
    dialog.ok(entry);
    EXPECT_FALSE(dialog.controls.ended()) << entry;
    ASSERT_EQ(platform.messageBoxes.size(), 1u) << entry;
    EXPECT_EQ(platform.messageBoxes[0], refusal("Invalid value of period", "Measurement period"));
    EXPECT_EQ(logic.period(), Real6::of(1.0L));
  }
}

TEST(ParameterDialogTemplateTest, NamesCaptionsAndEditFields) {
  // Holds the template by reference, so the templates must outlive the table.
  struct Expected {
    const DialogTemplate& dialog;
    const char* name;
    const char* caption;
    bool scrolls;
  };
  const Expected cases[] = {
      {potentialDialogTemplate(), "POTENTIAL", "Potential", false},
      {dampingDialogTemplate(), "DAMPING", "Damping", true},
      {periodDialogTemplate(), "PERIOD", "Measurement period", true},
  };
  for (const Expected& c : cases) {
    EXPECT_EQ(c.dialog.name, c.name);
    EXPECT_EQ(c.dialog.caption, c.caption);
    const ControlTemplate* edit = c.dialog.control(kEdit);
    // A missing control gives a null pointer. ASSERT ends the test here, before the pointer is
    // followed in the next checks.
    ASSERT_NE(edit, nullptr) << c.name;
    EXPECT_EQ(edit->kind, ControlKind::Edit);
    EXPECT_EQ(edit->autoHScroll, c.scrolls) << c.name;
    ASSERT_NE(c.dialog.control(kIdOk), nullptr);
    EXPECT_EQ(c.dialog.control(kIdOk)->kind, ControlKind::DefaultPushButton);
    // The ampersand is part of the stored text; it marks the letter that serves as the access key.
    EXPECT_EQ(c.dialog.control(kIdOk)->text, "&OK");
    ASSERT_NE(c.dialog.control(kIdCancel), nullptr);
    EXPECT_EQ(c.dialog.control(kIdCancel)->text, "&Cancel");
  }
}

}  // namespace
}  // namespace tarnivex
