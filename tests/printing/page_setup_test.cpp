/*
 * Checks the page setup dialog from its template to the layout it edits, and the scaling of the
 * stored print font to a printer's resolution. The fixture keeps one layout and one scripted
 * platform; a test scripts the user's actions, runs the dialog on that layout and compares the
 * layout afterwards. Font and colour dialogs opened from within take their answers from queues on
 * the platform, which also records what each dialog was started with.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/settings.h"
#include "printing/page_setup_dialog.h"
#include "printing/print_font.h"
#include "resources/page_setup_dialog_template.h"
#include "support/scripted_platform.h"

namespace tarnivex {
namespace {

using testing::ScriptedDialog;

class PageSetupTest : public ::testing::Test {
 protected:
  // Runs the dialog on layout with the user's actions; returns whether the
  // layout was taken.
  bool edit(const std::function<void(ScriptedDialog&)>& user) {
    // The script must be registered first, as the next call opens the dialog and returns only
    // after it has closed.
    platform.expectDialog("PAGE_SETUP", user);
    return editPageLayout(platform, layout);
  }

  testing::ScriptedPlatform platform;
  PageLayout layout = defaultSettings().pageLayout;
};

TEST_F(PageSetupTest, TemplateHasTheTextsAndControls) {
  const DialogTemplate& dialog = pageSetupDialogTemplate();
  EXPECT_EQ(dialog.caption, "Page setup");
  struct Expected {
    int id;
    ControlKind kind;
    const char* text;
  };
  // The ids are written as plain numbers, so renumbering a control in the template fails here. The
  // later tests type and click by the same numbers.
  for (const Expected& e : {Expected{101, ControlKind::Edit, ""},
                            {102, ControlKind::Edit, ""},
                            {103, ControlKind::Edit, ""},
                            {104, ControlKind::Edit, ""},
                            {105, ControlKind::PushButton, "&Select font"},
                            {106, ControlKind::PushButton, "&Line color"},
                            {1, ControlKind::DefaultPushButton, "&OK"},
                            {2, ControlKind::PushButton, "&Cancel"}}) {
    const ControlTemplate* c = dialog.control(e.id);
    ASSERT_NE(c, nullptr) << e.id;
    EXPECT_EQ(c->kind, e.kind) << e.id;
    EXPECT_EQ(c->text, e.text) << e.id;
  }
  std::vector<std::string> texts;
  for (const ControlTemplate& c : dialog.controls) {
    // Controls without an id are the plain labels. They are compared as a list, so their order in
    // the template matters too.
    if (c.id == kNoId) {
      texts.push_back(c.text);
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Size of frame [cm]:", "width", "height",
                                             "Margins [cm]:", "left", "top"}));
}

TEST_F(PageSetupTest, OkTakesSizesFromOneUpAndMarginsAsConverted) {
  struct Case {
    const char* width;
    const char* height;
    const char* left;
    const char* top;
    long double wantWidth, wantHeight, wantLeft, wantTop;
  };
  // A size below 1 or not a number keeps the old value: "0.5" and "0.99" leave the width at 16,
  // "x24" leaves the height at 24. Margins have no such floor: -1.5 is taken as it is, and "abc"
  // becomes 0. Text after a number spoils all of it, so "3 cm" gives 0 and not 3, while leading
  // blanks do no harm and "1e1" is 10.
  const Case cases[] = {
      {"0.5", "x24", "abc", "-1.5", 16, 24, 0, -1.5L},
      {"  18.25", "1", "3 cm", "", 18.25L, 1, 0, 0},
      {"0.99", "25.5", " 2.5", "1e1", 16, 25.5L, 2.5L, 10},
  };
  for (const Case& c : cases) {
    // Without this reset the sizes taken in one case would be shown in the next, and the starting
    // texts below would not match.
    layout = defaultSettings().pageLayout;
    EXPECT_TRUE(edit([&](ScriptedDialog& d) {
      EXPECT_EQ(d.text(101), "16.0");
      EXPECT_EQ(d.text(102), "24.0");
      EXPECT_EQ(d.text(103), "2.0");
      EXPECT_EQ(d.text(104), "1.0");
      d.type(101, c.width);
      d.type(102, c.height);
      d.type(103, c.left);
      d.type(104, c.top);
      d.pressOk();
    }));
    EXPECT_DOUBLE_EQ(layout.frameWidth.toLongDouble(), c.wantWidth) << c.width;
    EXPECT_DOUBLE_EQ(layout.frameHeight.toLongDouble(), c.wantHeight) << c.height;
    EXPECT_DOUBLE_EQ(layout.marginLeft.toLongDouble(), c.wantLeft) << c.left;
    EXPECT_DOUBLE_EQ(layout.marginTop.toLongDouble(), c.wantTop) << c.top;
  }
  // Unusable entries are passed over silently: OK closes the dialog and reports success even when
  // a size was not taken.
  EXPECT_TRUE(platform.messageBoxes.empty());
}

TEST_F(PageSetupTest, FontAndLineColourReachTheLayoutOnlyWithOk) {
  FontChoice chosen;
  chosen.font.faceName = "DejaVu Serif";
  chosen.font.height = 16;
  chosen.font.weight = 700;
  chosen.font.italic = true;
  chosen.color = rgb(0, 0, 128);
  // Each answer is queued before its click, because the click opens the dialog that uses it up.
  const auto choose = [&](ScriptedDialog& d) {
    platform.fontAnswers.push_back(chosen);
    d.click(105);
    platform.colorAnswers.push_back(rgb(0, 128, 0));
    d.click(106);
  };

  // The colour dialog may change its custom colours; they are not kept.
  CustomColors changed;
  changed.fill(rgb(1, 2, 3));
  platform.customColorsAfterDialog = changed;

  const PageLayout before = layout;
  // The font and colour are chosen and answered in full here, so only Cancel keeps them out of the
  // layout.
  EXPECT_FALSE(edit([&](ScriptedDialog& d) {
    choose(d);
    d.pressCancel();
  }));
  EXPECT_EQ(layout, before);

  EXPECT_TRUE(edit([&](ScriptedDialog& d) {
    choose(d);
    d.pressOk();
  }));
  // The font dialog started from the stored font and colour.
  ASSERT_EQ(platform.fontDialogs.size(), 2u);
  // Index 1 is the second run. It still starts from the stored font, so the choice made in the
  // cancelled run has not leaked into it.
  EXPECT_EQ(platform.fontDialogs[1].font.faceName, "Times New Roman");
  EXPECT_EQ(platform.fontDialogs[1].font.height, 12);
  EXPECT_EQ(platform.fontDialogs[1].color, kBlack);
  EXPECT_EQ(platform.colorDialogs, (std::vector<Color>{kBlack, kBlack}));
  CustomColors white;
  white.fill(kWhite);
  // The first colour dialog changed its custom colours, yet the second is offered white again.
  EXPECT_EQ(platform.customColorsOffered, (std::vector<CustomColors>{white, white}));

  EXPECT_EQ(layout.printFont.faceName.view(), "DejaVu Serif");
  // The size 16 chosen in the dialog is stored with a minus sign, as a character height.
  EXPECT_EQ(layout.printFont.height, -16);
  EXPECT_EQ(layout.printFont.weight, 700);
  EXPECT_EQ(layout.printFont.italic, 1);
  EXPECT_EQ(layout.printFont.quality, before.printFont.quality);  // not shown, kept
  EXPECT_EQ(layout.printFontColor, rgb(0, 0, 128));
  EXPECT_EQ(layout.printLineColor, rgb(0, 128, 0));
  EXPECT_EQ(layout.frameWidth, before.frameWidth);

  // Cancelled font and colour dialogs change nothing; a stored character
  // height is offered by its size.
  const PageLayout chosenLayout = layout;
  EXPECT_TRUE(edit([&](ScriptedDialog& d) {
    // An empty answer stands for a font or colour dialog that was cancelled.
    platform.fontAnswers.push_back(std::nullopt);
    d.click(105);
    platform.colorAnswers.push_back(std::nullopt);
    d.click(106);
    d.pressOk();
  }));
  EXPECT_EQ(platform.fontDialogs.back().font.height, 16);
  EXPECT_EQ(layout, chosenLayout);
}

TEST(PrintFont, HeightCountsHundredthsOfAnInchOnThePrinter) {
  FontRecord font = defaultSettings().pageLayout.printFont;
  // The height is scaled by resolution / 100: 12 * 300 / 100 = 36. The sign is dropped, so -16 at
  // 1200 gives 16 * 12 = 192.
  EXPECT_EQ(printerFont(font, 300).height, 36);
  EXPECT_EQ(printerFont(font, 300).faceName, "Times New Roman");
  font.height = -16;
  EXPECT_EQ(printerFont(font, 1200).height, 192);
  font.height = 1;
  EXPECT_EQ(printerFont(font, 150).height, 2);  // rnd(1.5), halves to even
}

}  // namespace
}  // namespace tarnivex
