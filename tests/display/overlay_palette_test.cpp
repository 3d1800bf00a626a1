#include "display/overlay_palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnivex {
namespace {

constexpr Color kOrange = rgb(230, 159, 0);
constexpr Color kSkyBlue = rgb(86, 180, 233);
constexpr Color kBluishGreen = rgb(0, 158, 115);
constexpr Color kReddishPurple = rgb(204, 121, 167);
constexpr Color kBlue = rgb(0, 114, 178);
constexpr Color kVermillion = rgb(213, 94, 0);
constexpr Color kYellow = rgb(240, 228, 66);

// The Okabe-Ito colours without those a reader would not tell from the
// background or from the measurement's own curve.
TEST(OverlayPalette, LeavesOutColoursTooCloseToTheBackgroundOrTheLine) {
  const struct {
    const char* name;
    Color background;
    Color line;
    std::vector<Color> palette;
  } cases[] = {
      // The defaults: yellow is lost on white, vermillion beside red.
      {"white, red line",
       kWhite,
       rgb(255, 0, 0),
       {kOrange, kSkyBlue, kBluishGreen, kReddishPurple, kBlue, kBlack}},
      {"white, black line",
       kWhite,
       kBlack,
       {kOrange, kSkyBlue, kBluishGreen, kReddishPurple, kBlue, kVermillion}},
      // Green and vermillion look alike to a deuteranope.
      {"white, green line",
       kWhite,
       rgb(0, 128, 0),
       {kOrange, kSkyBlue, kBluishGreen, kReddishPurple, kBlue, kBlack}},
      {"black, yellow line",
       kBlack,
       kYellow,
       {kOrange, kSkyBlue, kBluishGreen, kReddishPurple, kBlue, kVermillion}},
      // The line in one of the eight: that one is left out.
      {"white, blue line",
       kWhite,
       kBlue,
       {kOrange, kSkyBlue, kBluishGreen, kReddishPurple, kVermillion, kBlack}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(overlayPalette(c.background, c.line), c.palette) << c.name;
  }
}

TEST(OverlayPalette, EightOverlaysEachGetAColourTheFirstOnesTheirOwn) {
  const std::vector<Color> palette = overlayPalette(kWhite, rgb(255, 0, 0));
  for (std::size_t i = 0; i < kMaxOverlays; ++i) {
    EXPECT_EQ(overlayColor(i, kWhite, rgb(255, 0, 0)), palette[i % palette.size()]);
  }
  // A grey background and a line colour that leave none of the eight stand
  // still give colours.
  for (const Color background : {rgb(128, 128, 128), rgb(90, 90, 90), rgb(200, 200, 200)}) {
    for (const Color line : {kBlack, kWhite, kOrange, kSkyBlue}) {
      EXPECT_FALSE(overlayPalette(background, line).empty());
    }
  }
}

}  // namespace
}  // namespace tarnivex
