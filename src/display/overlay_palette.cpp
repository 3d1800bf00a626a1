#include "display/overlay_palette.h"

#include <array>
#include <cmath>

namespace tarnivex {

namespace {

// Okabe and Ito's colours for colour-blind readers, the black last: it is
// the colour of the frame and the axes.
constexpr std::array<Color, 8> kOkabeIto = {
    rgb(230, 159, 0),    // orange
    rgb(86, 180, 233),   // sky blue
    rgb(0, 158, 115),    // bluish green
    rgb(204, 121, 167),  // reddish purple
    rgb(0, 114, 178),    // blue
    rgb(213, 94, 0),     // vermillion
    rgb(240, 228, 66),   // yellow
    rgb(0, 0, 0),        // black
};

constexpr double kMinBackgroundContrast = 1.5;
constexpr double kMinLineDistance = 40;

// An sRGB channel as linear light.
double linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Color c) {
  return 0.2126 * linear(redOf(c)) + 0.7152 * linear(greenOf(c)) + 0.0722 * linear(blueOf(c));
}

// The contrast ratio of two colours, 1 (the same) to 21 (black and white).
double contrast(Color a, Color b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Lab {
  double l, a, b;
};

// CIELAB under the D65 white of sRGB.
Lab labOf(Color c) {
  const double r = linear(redOf(c));
  const double g = linear(greenOf(c));
  const double bl = linear(blueOf(c));
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
  const auto f = [](double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double distance(Color a, Color b) {
  const Lab p = labOf(a);
  const Lab q = labOf(b);
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

}  // namespace

std::vector<Color> overlayPalette(Color background, Color lineColor) {
  const auto keep = [&](bool againstBackground) {
    std::vector<Color> palette;
    for (const Color c : kOkabeIto) {
      if (againstBackground && contrast(c, background) < kMinBackgroundContrast) continue;
      if (distance(c, lineColor) < kMinLineDistance) continue;
      palette.push_back(c);
    }
    return palette;
  };
  std::vector<Color> palette = keep(true);
  if (palette.empty()) palette = keep(false);
  if (palette.empty()) palette.assign(kOkabeIto.begin(), kOkabeIto.end());
  return palette;
}

Color overlayColor(std::size_t index, Color background, Color lineColor) {
  const std::vector<Color> palette = overlayPalette(background, lineColor);
  return palette[index % palette.size()];
}

}  // namespace tarnivex
