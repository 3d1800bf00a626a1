#include "display/overlay_colors.h"

#include <array>
#include <cmath>

namespace tarnivex {

namespace {

constexpr std::array<Color, 8> kOkabeIto = {
    rgb(0, 0, 0),        // black
    rgb(230, 159, 0),    // orange
    rgb(86, 180, 233),   // sky blue
    rgb(0, 158, 115),    // bluish green
    rgb(240, 228, 66),   // yellow
    rgb(0, 114, 178),    // blue
    rgb(213, 94, 0),     // vermillion
    rgb(204, 121, 167),  // reddish purple
};

// Below this distance two colours are too alike for a one-pixel line: it
// leaves out yellow on white and vermillion beside a red line.
constexpr double kLeastDistance = 290.0;

// Distance of two colours weighted as the eye sees differences of red,
// green and blue (the "redmean" approximation); 0 to about 765.
double colorDistance(Color a, Color b) {
  const double meanRed = (redOf(a) + redOf(b)) / 2.0;
  const double dr = redOf(a) - redOf(b);
  const double dg = greenOf(a) - greenOf(b);
  const double db = blueOf(a) - blueOf(b);
  return std::sqrt((2.0 + meanRed / 256.0) * dr * dr + 4.0 * dg * dg +
                   (2.0 + (255.0 - meanRed) / 256.0) * db * db);
}

}  // namespace

std::vector<Color> overlayColors(Color background, Color lineColor) {
  std::vector<Color> colors;
  for (Color color : kOkabeIto) {
    if (colorDistance(color, background) >= kLeastDistance &&
        colorDistance(color, lineColor) >= kLeastDistance) {
      colors.push_back(color);
    }
  }
  // A background and a line colour that leave none out of eight (never with
  // the program's own choices) still get the whole set.
  if (colors.empty()) colors.assign(kOkabeIto.begin(), kOkabeIto.end());
  return colors;
}

Color overlayColor(std::size_t index, Color background, Color lineColor) {
  const std::vector<Color> colors = overlayColors(background, lineColor);
  return colors[index % colors.size()];
}

}  // namespace tarnivex
