/*
 * Turns a click in the plot into a measured point with its status texts, and a double click into
 * an action. In showReadout the click's x becomes a time, the time an index, and that point's own
 * time a pixel column again, so the mark stands at the point and not at the click. Marks are made
 * by inversion, so the caller has to keep the returned cursorX and hand it to the next call, which
 * erases the mark by inverting the same pixels again.
 */
#include "display/cursor_readout.h"

#include <cmath>
#include <limits>

#include "values/real6.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

// The potential field of the status line, where a double click opens the
// potential dialog.
constexpr int kPotentialFieldLeft = 240;
constexpr int kPotentialFieldRight = 320;
constexpr int kPotentialFieldBottom = 20;

// Holds the value at the int16 ends instead of letting it wrap: 40000 gives 32767, where a bare
// cast would give -25536.
std::int16_t toInt16(std::int64_t value) {
  constexpr std::int64_t lo = std::numeric_limits<std::int16_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(value < lo ? lo : value > hi ? hi : value);
}

}  // namespace

bool insideFrame(const PlotRect& rect, Point p) {
  return rect.left < p.x && p.x < rect.right && rect.top < p.y && p.y < rect.bottom;
}

long double clickedTime(const PlotRect& rect, const AxisRange& timeAxis, int x) {
  // Both operands are converted before the division, which in integers would give 0 for every x
  // inside the frame. With a frame from 60 to 560 and an axis from 0 to 8, x = 185 gives 125 / 500
  // = 0.25 and so time 2.
  const long double ratio = roundToReal6(static_cast<long double>(x - rect.left) /
                                         static_cast<long double>(rect.right - rect.left));
  return roundToReal6(timeAxis.from + ratio * (timeAxis.to - timeAxis.from));
}

std::optional<std::size_t> readoutPointIndex(std::span<const MeasuredPoint> points,
                                             long double tClick) {
  if (points.empty()) {
    return std::nullopt;
  }
  const std::size_t n = points.size();
  const long double tLast = points.back().time.toLongDouble();
  // A negative clicked time or a last point at zero or before would make the
  // estimate negative or undefined: nothing is shown then.
  if (!(tClick >= 0) || !(tLast > 0)) {
    return std::nullopt;
  }
  // The estimate is exact only for evenly spaced times; the searches below correct it. It must be
  // below n before it may serve as an index.
  const long double estimate = std::nearbyint(static_cast<long double>(n) * tClick / tLast);
  if (!(estimate < static_cast<long double>(n))) {
    return std::nullopt;
  }
  std::size_t k = static_cast<std::size_t>(estimate);
  const auto timeOf = [&](std::size_t i) { return points[i].time.toLongDouble(); };
  // Steps back to a point earlier than the click, from which the forward search finds the next
  // later one. Times 0, 1, 2, 3, 4 and a click at 1.4 give the estimate 2, back to 1, then forward
  // to 2. An estimate that lands on a time equal to the click is kept, as neither search runs.
  if (tClick < timeOf(k)) {
    while (k > 0) {
      --k;
      if (tClick > timeOf(k)) {
        break;
      }
    }
  }
  if (tClick > timeOf(k)) {
    while (k < n - 1) {
      ++k;
      if (tClick < timeOf(k)) {
        break;
      }
    }
  }
  return k;
}

std::int16_t readoutColumnX(const PlotRect& rect, const AxisRange& timeAxis, long double time) {
  const long double offset = (time - timeAxis.from) *
                             static_cast<long double>(rect.right - rect.left) /
                             (timeAxis.to - timeAxis.from);
  // The sum is made in 64 bits because roundToPixel may return an int32 limit, to which the left
  // edge could not be added in 32 bits.
  return toInt16(std::int64_t{rect.left} + roundToPixel(offset));
}

Rect readoutColumn(const PlotRect& rect, std::int16_t x) {
  return {x, rect.top, x + 1, rect.bottom};
}

std::string readoutValueText(long double value, const AxisRange& range) {
  std::string text = axisValueText(value, range) + " " + range.unitText;
  if (text.size() > kReadoutTextLength) {
    text.resize(kReadoutTextLength);
  }
  return text;
}

Readout showReadout(DrawContext& dc, std::int16_t shownColumnX, int x, const PlotRect& rect,
                    const AxisRange& timeAxis, const AxisRange& currentAxis,
                    std::span<const MeasuredPoint> points) {
  // Done before the point is looked up, so the old mark goes even when nothing is picked. When old
  // and new column are the same, the second inversion marks it again.
  if (shownColumnX != 0) {
    dc.invertRect(readoutColumn(rect, shownColumnX));
  }
  const std::optional<std::size_t> k = readoutPointIndex(points, clickedTime(rect, timeAxis, x));
  if (!k) {
    return {};
  }
  const MeasuredPoint& point = points[*k];
  Readout readout;
  readout.cursorX = readoutColumnX(rect, timeAxis, point.time.toLongDouble());
  dc.invertRect(readoutColumn(rect, readout.cursorX));
  readout.texts.time = readoutValueText(point.time.toLongDouble(), timeAxis);
  readout.texts.current = readoutValueText(point.current.toLongDouble(), currentAxis);
  readout.texts.count = std::to_string(*k);
  return readout;
}

DoubleClickAction doubleClickAction(const PlotRect& rect, Point p) {
  // With a frame from (60, 40) to (560, 300), (30, 300) is the current axis, (60, 300) the time
  // axis and (30, 310) a redraw.
  if (p.x < rect.left && rect.top <= p.y && p.y <= rect.bottom) {
    return DoubleClickAction::CurrentAxis;
  }
  if (rect.left <= p.x && p.x <= rect.right && p.y >= rect.bottom) {
    return DoubleClickAction::TimeAxis;
  }
  if (kPotentialFieldLeft <= p.x && p.x <= kPotentialFieldRight && p.y <= kPotentialFieldBottom) {
    return DoubleClickAction::Potential;
  }
  if (p.x <= rect.right && p.y >= rect.top) {
    return DoubleClickAction::Redraw;
  }
  return DoubleClickAction::None;
}

}  // namespace tarnivex
