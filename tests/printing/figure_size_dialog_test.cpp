/*
 * Checks the reading of one typed length and the dialog that edits a figure's width and height.
 * The dialog logic is driven first directly, through a scripted dialog, then through the function
 * that opens it and returns the confirmed size or nothing.
 */
#include "printing/figure_size_dialog.h"

#include <gtest/gtest.h>

#include "resources/figure_size_dialog_template.h"
#include "support/scripted_dialog.h"
#include "support/scripted_platform.h"

namespace tarnivex {
namespace {

using testing::ScriptedDialog;

TEST(FigureLength, TakesPlainCentimetresInRangeOnly) {
  // The limits 4 and 50 count as in range, and blanks around a number are ignored. "1e1" would be
  // 10 and thus in range, so it is its exponent form that is refused.
  const struct {
    const char* text;
    std::optional<double> cm;
  } cases[] = {
      {"16", 16.0},
      {" 12.5 ", 12.5},
      {"4", 4.0},
      {"50", 50.0},
      {".5e1", std::nullopt},
      {"3.99", std::nullopt},
      {"50.01", std::nullopt},
      {"12,5", std::nullopt},
      {"10 cm", std::nullopt},
      {"-16", std::nullopt},
      {"", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1e1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseFigureLength(c.text), c.cm) << c.text;
  EXPECT_EQ(figureLengthText(16.0), "16");
  EXPECT_EQ(figureLengthText(12.5), "12.5");
  EXPECT_EQ(figureLengthText(8.25), "8.25");
}

TEST(FigureSizeDialog, ShowsTheSizeAndHandsBackWhatWasConfirmed) {
  testing::ScriptedPlatform platform;
  FigureSizeDialog logic(platform, FigureSize{});
  ScriptedDialog dialog(figureSizeDialogTemplate(), logic);
  dialog.init();
  EXPECT_EQ(dialog.text(kFigureWidthEditId), "16");
  EXPECT_EQ(dialog.text(kFigureHeightEditId), "10");

  // A decimal comma is not accepted: OK then reports the field, leaves the dialog open and must
  // not change the size held by the logic.
  dialog.type(kFigureHeightEditId, "12,5");
  dialog.pressOk();
  EXPECT_FALSE(dialog.ended());
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text,
            "The height of a figure is from 4 to 50 cm: a number with a point before any "
            "decimals (for example 12.5).");
  EXPECT_EQ(platform.messageBoxes[0].caption, "Figure size");
  EXPECT_EQ(dialog.text(kFigureHeightEditId), "12,5") << "what was typed stays";
  EXPECT_EQ(logic.size(), FigureSize{});

  dialog.type(kFigureWidthEditId, "8.5");
  dialog.type(kFigureHeightEditId, "12.5");
  dialog.pressOk();
  EXPECT_TRUE(dialog.ended());
  EXPECT_EQ(logic.size(), (FigureSize{8.5, 12.5}));
}

TEST(FigureSizeDialog, CancelHandsBackNothing) {
  testing::ScriptedPlatform platform;
  // The user's actions have to be scripted before the call below, which runs them when it opens
  // the dialog. 20 is a valid width, so the empty result comes from Cancel and not from a refused
  // number.
  platform.expectDialog("FIGURE_SIZE", [](ScriptedDialog& d) {
    d.type(kFigureWidthEditId, "20");
    d.pressCancel();
  });
  EXPECT_EQ(editFigureSize(platform, FigureSize{}), std::nullopt);
}

}  // namespace
}  // namespace tarnivex
