#include "printing/printed_page.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>

#include "display/plot_geometry.h"
#include "platform/displayed_name.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

// rnd(v) as a wide integer (saturated to 32 bits, as any pixel is).
std::int64_t rnd(long double v) { return roundToPixel(v); }

int toCoordinate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

Point at(std::int64_t x, std::int64_t y) { return {toCoordinate(x), toCoordinate(y)}; }

Rect rectOf(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  return {toCoordinate(left), toCoordinate(top), toCoordinate(right), toCoordinate(bottom)};
}

void line(DrawContext& dc, Point from, Point to) {
  dc.moveTo(from);
  dc.lineTo(to);
}

// A pixels-per-centimetre factor, stored as a real.
long double perCentimetre(int dotsPerInch) {
  return Real6::of(static_cast<long double>(dotsPerInch) / 2.54L).toLongDouble();
}

// The first rnd(base + k * step), k = 1, 2, ..., that lies beyond limit: the
// mark base that puts a mark on the zero line at base. Base lies within ten
// steps of the limit; a frame without width or height, or one beyond the
// range of pixels, has the limit itself.
std::int64_t firstBeyond(std::int64_t base, long double step, std::int64_t limit) {
  if (step > 0) {
    for (int k = 1; k <= 32; ++k) {
      const std::int64_t value = rnd(static_cast<long double>(base) + k * step);
      if (value > limit) {
        return value;
      }
    }
  }
  return limit;
}

bool zeroInside(const AxisRange& axis) { return axis.from * axis.to < 0; }

struct Spot {
  long double x = 0;
  long double y = 0;
};

// The band a segment is cut to: the graph band widened by two pixels, so
// that the cut ends lie outside what the clip lets through and the clip alone
// draws the edge.
struct Band {
  long double left, top, right, bottom;
};

// The point where the segment from `out` to `in` meets the line x = edge
// (vertical) or y = edge, computed from the end nearer to that line so that
// a far end does not cost the result its precision.
Spot cut(const Spot& out, const Spot& in, long double edge, bool vertical) {
  const long double outAlong = vertical ? out.x : out.y;
  const long double inAlong = vertical ? in.x : in.y;
  const long double outAcross = vertical ? out.y : out.x;
  const long double inAcross = vertical ? in.y : in.x;
  const bool fromOut = std::fabs(edge - outAlong) < std::fabs(edge - inAlong);
  const long double baseAlong = fromOut ? outAlong : inAlong;
  const long double baseAcross = fromOut ? outAcross : inAcross;
  const long double across =
      baseAcross + (edge - baseAlong) * ((outAcross - inAcross) / (outAlong - inAlong));
  return vertical ? Spot{edge, across} : Spot{across, edge};
}

// Cuts the segment a-b to the band; false when none of it lies inside.
bool clipToBand(Spot& a, Spot& b, const Band& band) {
  struct Edge {
    long double value;
    bool vertical;
    bool keepAbove;  // inside is at or above the value
  };
  const Edge edges[] = {{band.left, true, true},
                        {band.right, true, false},
                        {band.top, false, true},
                        {band.bottom, false, false}};
  for (const Edge& e : edges) {
    const auto inside = [&e](const Spot& s) {
      const long double v = e.vertical ? s.x : s.y;
      return e.keepAbove ? v >= e.value : v <= e.value;
    };
    const bool aIn = inside(a);
    const bool bIn = inside(b);
    if (!aIn && !bIn) {
      return false;
    }
    if (!aIn) {
      a = cut(a, b, e.value, e.vertical);
    } else if (!bIn) {
      b = cut(b, a, e.value, e.vertical);
    }
  }
  return true;
}

Point pixelOf(const Spot& s) {
  return at(static_cast<std::int64_t>(std::nearbyint(s.x)),
            static_cast<std::int64_t>(std::nearbyint(s.y)));
}

}  // namespace

PageFrame pageFrame(const PageLayout& layout, Resolution resolution) {
  const long double perCmX = perCentimetre(resolution.x);
  const long double perCmY = perCentimetre(resolution.y);
  const long double left = layout.marginLeft.toLongDouble();
  const long double top = layout.marginTop.toLongDouble();
  PageFrame frame;
  frame.left = rnd(left * perCmX);
  frame.top = rnd(top * perCmY);
  frame.right = rnd((left + layout.frameWidth.toLongDouble()) * perCmX);
  frame.bottom = rnd((top + layout.frameHeight.toLongDouble()) * perCmY);
  return frame;
}

std::string buildPrintLine(int k, const PrintedMeasurement& measurement) {
  const Settings& settings = measurement.settings;
  const auto description = [&settings](int line) {
    return settings.description[static_cast<std::size_t>(line)].str();
  };
  switch (k) {
    case kFileLine:
      if (measurement.untitled) {
        return "File:";
      }
      // The file's name as the system gives it, shown as names are shown
      // (UTF-8, U+FFFD for a stray byte); drawn as UTF-8, unlike the other
      // lines, whose texts are the records' 8-bit ones.
      return "File:     " +
             displayedName(
                 std::filesystem::path(std::string(measurement.fileName)).filename().string());
    case 1:
      return "Date:     " + description(0);
    case 2:
      return "Time:     " + description(1);
    case 3:
      return "Name:     " + description(2);
    case 4:
      return "Operator: " + description(3);
    case 11:
      return "Potential: " + settings.potentialText.str();
    case 12:
      return "Damping:  " + std::to_string(settings.damping) + " %";
    case 13:
      return "Period:   " + fixedText(settings.period.toLongDouble(), 1) + " s";
    case 14:
      return "X Axis:   " + settings.timeAxis.from.str() + " .. " + settings.timeAxis.to.str();
    case 15:
      return "Y Axis:   " + settings.currentAxis.from.str() + " .. " +
             settings.currentAxis.to.str();
    default:
      if (k >= 5 && k <= 10) {
        return description(k - 1);
      }
      return {};
  }
}

void printFrame(DrawContext& dc, const PageFrame& frame, const AxisRange& timeAxis,
                const AxisRange& currentAxis) {
  const std::int64_t L = frame.left;
  const std::int64_t T = frame.top;
  const std::int64_t R = frame.right;
  const std::int64_t B = frame.bottom;
  const std::int64_t W = frame.width();
  const std::int64_t H = frame.height();
  const std::int64_t yMid = frame.yMid();
  const std::int64_t tickX = W / 160;
  const std::int64_t tickY = H / 240;
  const long double stepX = Real6::of(static_cast<long double>(W) / 10).toLongDouble();
  const long double stepY = Real6::of(static_cast<long double>(H) / 20).toLongDouble();

  dc.setPen(Pen{kBlack, 1, PenStyle::Solid});
  dc.rectangle(rectOf(L, T, R, B));
  line(dc, at(L, frame.headerBottom()), at(R, frame.headerBottom()));
  line(dc, at(R, yMid), at(L, yMid));

  const bool currentZero = zeroInside(currentAxis);
  std::int64_t y0 = B;
  std::int64_t gy = B;
  if (currentZero) {
    y0 = B + rnd(currentAxis.from * 0.5L * static_cast<long double>(H) /
                 (currentAxis.to - currentAxis.from));
    line(dc, at(L, y0), at(R, y0));
    gy = firstBeyond(y0, stepY, B);
  }
  const bool timeZero = zeroInside(timeAxis);
  std::int64_t x0 = R;
  std::int64_t gx = R;
  if (timeZero) {
    x0 = L - rnd(timeAxis.from * static_cast<long double>(W) / (timeAxis.to - timeAxis.from));
    line(dc, at(x0, B), at(x0, yMid));
    gx = firstBeyond(x0, stepX, R);
  }

  const auto xk = [&](int k) { return gx - rnd(k * stepX); };
  const auto yk = [&](int k) { return gy - rnd(k * stepY); };
  for (int k = 1; k <= 10; ++k) {
    line(dc, at(xk(k), yMid), at(xk(k), yMid + tickY));
  }
  for (int k = 10; k >= 1; --k) {
    line(dc, at(xk(k), B), at(xk(k), B - tickY));
  }
  if (currentZero) {
    for (int k = 1; k <= 10; ++k) {
      line(dc, at(xk(k), y0 - tickY), at(xk(k), y0 + tickY));
    }
  }
  for (int k = 1; k <= 10; ++k) {
    line(dc, at(L, yk(k)), at(L + tickX, yk(k)));
  }
  for (int k = 10; k >= 1; --k) {
    line(dc, at(R, yk(k)), at(R - tickX, yk(k)));
  }
  if (timeZero) {
    for (int k = 1; k <= 10; ++k) {
      line(dc, at(x0 - tickX, yk(k)), at(x0 + tickX, yk(k)));
    }
  }
}

void printTextBlock(DrawContext& dc, const PageFrame& frame, const FontDescription& font,
                    Color textColor, const PrintedMeasurement& measurement) {
  dc.setFont(font);
  dc.setTextColor(textColor);
  dc.drawText(rectOf(frame.left, frame.top, frame.right, frame.headerBottom()), kPrintTitle,
              TextAlign::Center, true);
  dc.intersectClip(rectOf(frame.left, frame.top, frame.right, frame.bottom));
  const long double lineStep =
      Real6::of(static_cast<long double>(frame.height()) / 44).toLongDouble();
  const std::int64_t x = frame.left + frame.width() / 30;
  for (int k = 0; k <= 15; ++k) {
    const Point where = at(x, frame.top + rnd(lineStep * (k + 5)));
    if (k == kFileLine) {
      dc.textOutUtf8(where, buildPrintLine(k, measurement));
    } else {
      dc.textOut(where, buildPrintLine(k, measurement));
    }
  }
}

void printCurve(DrawContext& dc, const PageFrame& frame, Color lineColor, const AxisRange& timeAxis,
                const AxisRange& currentAxis, std::span<const MeasuredPoint> points) {
  const long double sx =
      Real6::of(static_cast<long double>(frame.width()) / (timeAxis.to - timeAxis.from))
          .toLongDouble();
  const long double sy = Real6::of(static_cast<long double>(frame.height()) * 0.5L /
                                   (currentAxis.to - currentAxis.from))
                             .toLongDouble();
  const std::int64_t yMid = frame.yMid();
  dc.intersectClip(rectOf(frame.left, yMid, frame.right, frame.bottom));
  dc.setPen(Pen{lineColor, 1, PenStyle::Solid});

  const Band band{static_cast<long double>(frame.left) - 2, static_cast<long double>(yMid) - 2,
                  static_cast<long double>(frame.right) + 2,
                  static_cast<long double>(frame.bottom) + 2};
  const long double left = static_cast<long double>(frame.left);
  const long double bottom = static_cast<long double>(frame.bottom);
  std::optional<Spot> previous;  // pen up before the first point
  std::optional<Point> penAt;    // where the context's pen is, when known
  for (const MeasuredPoint& point : points) {
    const Spot here{
        left + std::nearbyint(sx * (point.time.toLongDouble() - timeAxis.from)),
        bottom - std::nearbyint(sy * (point.current.toLongDouble() - currentAxis.from))};
    if (previous) {
      Spot a = *previous;
      Spot b = here;
      if (clipToBand(a, b, band)) {
        const Point from = pixelOf(a);
        const Point to = pixelOf(b);
        if (penAt != from) {
          dc.moveTo(from);
        }
        dc.lineTo(to);
        penAt = to;
      }
    } else if (here.x >= band.left && here.x <= band.right && here.y >= band.top &&
               here.y <= band.bottom) {
      // The first point moves the pen, as a single point still does.
      penAt = pixelOf(here);
      dc.moveTo(*penAt);
    }
    previous = here;
  }
}

}  // namespace tarnivex
