#include "display/overlay_palette.h"

#include <algorithm>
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
// The eight are at least 17 apart in every one of the three visions
// below: a colour nearer the line than this is nearer than any two of them.
constexpr double kMinLineDistance = 15;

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

struct Linear {
  double r, g, b;
};

// How a colour looks with normal colour vision, to a protanope and to a
// deuteranope (Vienot, Brettel and Mollon 1999, on linear sRGB): red-green
// confusions are the common deficiencies, which put red beside vermillion.
using Vision = std::array<std::array<double, 3>, 3>;
constexpr std::array<Vision, 3> kVisions = {{
    {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {{{0.11238, 0.88762, 0}, {0.11238, 0.88762, 0}, {0.00401, -0.00401, 1}}},
    {{{0.29275, 0.70725, 0}, {0.29275, 0.70725, 0}, {-0.02234, 0.02234, 1}}},
}};

Linear seen(Color c, const Vision& m) {
  const double v[3] = {linear(redOf(c)), linear(greenOf(c)), linear(blueOf(c))};
  double out[3];
  for (std::size_t i = 0; i < 3; ++i) {
    out[i] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0, 1.0);
  }
  return {out[0], out[1], out[2]};
}

// CIELAB under the D65 white of sRGB.
Lab labOf(const Linear& c) {
  const double r = c.r;
  const double g = c.g;
  const double bl = c.b;
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
  const auto f = [](double t) {
    return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// The CIELAB distance of two colours as the vision that sees them nearest
// sees them.
double distance(Color a, Color b) {
  double nearest = 1e9;
  for (const Vision& vision : kVisions) {
    const Lab p = labOf(seen(a, vision));
    const Lab q = labOf(seen(b, vision));
    nearest = std::min(nearest, std::hypot(p.l - q.l, p.a - q.a, p.b - q.b));
  }
  return nearest;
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
