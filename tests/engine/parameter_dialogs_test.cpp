#include "engine/parameter_dialogs.h"

#include <gtest/gtest.h>

#include "engine/dialog_fakes.h"
#include "resources/parameter_dialog_templates.h"

namespace tarnivex {
namespace {

constexpr int kEdit = kParameterEditId;

// Types entry into the edit field and presses OK.
void pressOk(DialogLogic& logic, FakeControls& controls, std::string_view entry) {
  controls.setText(kEdit, entry);
  controls.ended.reset();
  logic.onCommand(controls, kIdOk, ControlNotification::Clicked);
}

class ParameterDialogTest : public ::testing::Test {
 protected:
  ShownMessage refusal(std::string_view text, std::string_view caption) const {
    return {std::string(text), std::string(caption), MessageButtons::Ok, MessageIcon::Exclamation};
  }
  MessageRecordingPlatform platform;
  FakeControls controls;
};

TEST_F(ParameterDialogTest, PotentialShowsTheStoredTextAndAcceptsValuesWithUnits) {
  const std::pair<const char*, long double> accepted[] = {
      {"100 mV", 0.1L},    {"100mV", 0.1L},   {"0.1 V", 0.1L},   {"   100 mV", 0.1L},
      {"-250 mV", -0.25L}, {"2 kV", 2000.0L}, {"50 uV", 50e-6L},
  };
  for (const auto& [entry, volts] : accepted) {
    PotentialDialog dialog(platform, Text21("100 mV"), Real6::of(0.1L));
    dialog.onInit(controls);
    EXPECT_EQ(controls.text(kEdit), "100 mV");
    pressOk(dialog, controls, entry);
    EXPECT_EQ(controls.ended, kIdOk) << entry;
    EXPECT_EQ(dialog.text().view(), entry);
    EXPECT_NEAR(static_cast<double>(dialog.volts().toLongDouble()), static_cast<double>(volts),
                1e-12)
        << entry;
  }
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ParameterDialogTest, PotentialRefusesEntriesWithoutAUnitAndKeepsItsCopy) {
  for (const char* entry : {"100", "", "abc", "100 A", "V", "1.2.3 V"}) {
    platform.messages.clear();
    PotentialDialog dialog(platform, Text21("100 mV"), Real6::of(0.1L));
    dialog.onInit(controls);
    pressOk(dialog, controls, entry);
    EXPECT_FALSE(controls.ended.has_value()) << entry;
    ASSERT_EQ(platform.messages.size(), 1u) << entry;
    EXPECT_EQ(platform.messages[0], refusal("Invalid value of potential", "Potential"));
    EXPECT_EQ(dialog.text().view(), "100 mV");
    EXPECT_EQ(dialog.volts(), Real6::of(0.1L));
  }
}

TEST_F(ParameterDialogTest, PotentialReadsAtMostTwentyCharacters) {
  PotentialDialog dialog(platform, Text21("100 mV"), Real6::of(0.1L));
  // The 21st character is cut off, so the unit is lost and the entry refused.
  pressOk(dialog, controls, "0000000000000000001 V");
  EXPECT_FALSE(controls.ended.has_value());
  pressOk(dialog, controls, "000000000000000001 V");
  EXPECT_EQ(controls.ended, kIdOk);
  EXPECT_EQ(dialog.volts(), Real6::of(1.0L));
}

TEST_F(ParameterDialogTest, CancelClosesEveryDialogWithItsCopyUnchanged) {
  PotentialDialog potential(platform, Text21("100 mV"), Real6::of(0.1L));
  DampingDialog damping(platform, 50);
  PeriodDialog period(platform, Real6::of(1.0L));
  for (DialogLogic* logic : std::initializer_list<DialogLogic*>{&potential, &damping, &period}) {
    controls.ended.reset();
    logic->onInit(controls);
    pressOk(*logic, controls, "garbage");
    controls.setText(kEdit, "2");
    logic->onCommand(controls, kIdCancel, ControlNotification::Clicked);
    EXPECT_EQ(controls.ended, kIdCancel);
  }
  EXPECT_EQ(potential.text().view(), "100 mV");
  EXPECT_EQ(damping.damping(), 50);
  EXPECT_EQ(period.period(), Real6::of(1.0L));
}

TEST_F(ParameterDialogTest, DampingAcceptsWholePercentsFromZeroToHundred) {
  const std::pair<const char*, std::int16_t> accepted[] = {
      {"0", 0}, {"100", 100}, {"   50", 50}, {"+7", 7}, {"$32", 50}, {"-0", 0},
  };
  for (const auto& [entry, value] : accepted) {
    DampingDialog dialog(platform, 20);
    dialog.onInit(controls);
    EXPECT_EQ(controls.text(kEdit), "20");
    pressOk(dialog, controls, entry);
    EXPECT_EQ(controls.ended, kIdOk) << entry;
    EXPECT_EQ(dialog.damping(), value) << entry;
  }
  EXPECT_TRUE(platform.messages.empty());

  for (const char* entry : {"101", "-1", "5%", "50 ", "", "1.5", "99999999999"}) {
    platform.messages.clear();
    DampingDialog dialog(platform, 20);
    pressOk(dialog, controls, entry);
    EXPECT_FALSE(controls.ended.has_value()) << entry;
    ASSERT_EQ(platform.messages.size(), 1u) << entry;
    EXPECT_EQ(platform.messages[0], refusal("Invalid value of damping", "Damping"));
    EXPECT_EQ(dialog.damping(), 20);
  }
}

TEST_F(ParameterDialogTest, PeriodAcceptsFromFiftyMillisecondsToHundredSeconds) {
  for (long double stored : {1.0L, 0.05L, 100.0L}) {
    PeriodDialog dialog(platform, Real6::of(stored));
    dialog.onInit(controls);
    EXPECT_EQ(controls.text(kEdit), stored == 1.0L ? "1.00" : stored == 100.0L ? "100.00" : "0.05");
  }
  const std::pair<const char*, long double> accepted[] = {
      {"0.05", 0.05L},
      {"100", 100.0L},
      {"  2.5", 2.5L},
      {"1e1", 10.0L},
  };
  for (const auto& [entry, seconds] : accepted) {
    PeriodDialog dialog(platform, Real6::of(1.0L));
    pressOk(dialog, controls, entry);
    EXPECT_EQ(controls.ended, kIdOk) << entry;
    EXPECT_EQ(dialog.period(), Real6::of(seconds)) << entry;
  }
  EXPECT_TRUE(platform.messages.empty());

  for (const char* entry : {"0.049", "100.01", "1x", "abc", "", "-1", "1 "}) {
    platform.messages.clear();
    PeriodDialog dialog(platform, Real6::of(1.0L));
    pressOk(dialog, controls, entry);
    EXPECT_FALSE(controls.ended.has_value()) << entry;
    ASSERT_EQ(platform.messages.size(), 1u) << entry;
    EXPECT_EQ(platform.messages[0], refusal("Invalid value of period", "Measurement period"));
    EXPECT_EQ(dialog.period(), Real6::of(1.0L));
  }
}

TEST(ParameterDialogTemplateTest, NamesCaptionsAndEditFields) {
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
    ASSERT_NE(edit, nullptr) << c.name;
    EXPECT_EQ(edit->kind, ControlKind::Edit);
    EXPECT_EQ(edit->autoHScroll, c.scrolls) << c.name;
    ASSERT_NE(c.dialog.control(kIdOk), nullptr);
    EXPECT_EQ(c.dialog.control(kIdOk)->kind, ControlKind::DefaultPushButton);
    EXPECT_EQ(c.dialog.control(kIdOk)->text, "&OK");
    ASSERT_NE(c.dialog.control(kIdCancel), nullptr);
    EXPECT_EQ(c.dialog.control(kIdCancel)->text, "&Cancel");
  }
}

}  // namespace
}  // namespace tarnivex
