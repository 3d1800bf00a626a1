#include "printing/figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tarnivex {

namespace {

constexpr double cm(double value) { return value * kFigureDotsPerCm; }
constexpr double pt(double value) { return value * kFigureDotsPerPoint; }

// The figure's proportions: in centimetres and points, as printed.
constexpr double kPad = cm(0.25);
constexpr double kTickLength = cm(0.15);
constexpr double kLabelGap = cm(0.08);
constexpr double kTitleGap = cm(0.15);
// Room between two time labels, and the least distance of two ticks.
constexpr double kTimeLabelSpace = cm(0.3);
constexpr double kMinTimeSpacing = cm(1.2);
constexpr double kCurrentLabelSpace = cm(0.1);
constexpr double kMinCurrentSpacing = cm(0.7);
constexpr double kTickPoints = 9;
constexpr double kTitlePoints = 10;
constexpr double kLegendPoints = 9;
constexpr double kFrameWidth = pt(0.75);
constexpr double kZeroLineWidth = pt(0.5);
constexpr double kCurveWidth = pt(1);
constexpr double kLegendPad = cm(0.15);
constexpr double kLegendSample = cm(0.6);
constexpr double kLegendInset = cm(0.2);
constexpr Color kLegendOutline = rgb(128, 128, 128);

// A value of an axis to its position along the frame: `from` at the left or
// bottom edge, `to` at the right or top edge, so that a mirrored axis runs
// the other way.
struct AxisMap {
  long double from = 0;
  long double to = 1;
  double start = 0;  // where `from` lies
  double end = 1;    // where `to` lies
  long double at(long double value) const {
    return start + (value - from) / (to - from) * static_cast<long double>(end - start);
  }
};

AxisMap timeMap(const AxisRange& axis, const FigureRect& frame) {
  return {axis.from, axis.to, frame.left, frame.right};
}
AxisMap currentMap(const AxisRange& axis, const FigureRect& frame) {
  return {axis.from, axis.to, frame.bottom, frame.top};
}

// The ticks at the smallest step (from the one that keeps ticks minSpacing
// apart on) whose labels, each of extent `along` in the axis' direction,
// leave space between them.
template <class Along>
AxisTicks spacedTicks(const AxisRange& axis, const AxisMap& map, double minSpacing, double space,
                      Along along) {
  const double length = std::fabs(map.end - map.start);
  AxisTicks ticks = axisTicks(axis, static_cast<int>(std::floor(length / minSpacing)) + 1);
  // Each step is at least twice the one before: a few rounds reach a step
  // that leaves one tick or none.
  for (int round = 0; round < 64; ++round) {
    bool fits = true;
    for (std::size_t k = 1; k < ticks.values.size() && fits; ++k) {
      const long double a = map.at(ticks.values[k - 1] * axis.unitFactor);
      const long double b = map.at(ticks.values[k] * axis.unitFactor);
      const double needed = (along(ticks.labels[k - 1]) + along(ticks.labels[k])) / 2 + space;
      fits = std::fabs(static_cast<double>(b - a)) >= needed;
    }
    if (fits) break;
    ticks = axisTicksWithStep(axis, nextTickStep(ticks.step));
  }
  return ticks;
}

// Cuts the segment a-b to the rectangle; false when none of it lies
// inside. The ends are moved along the segment, so the part kept lies where
// the whole segment does.
bool cutToRect(long double& ax, long double& ay, long double& bx, long double& by,
               const FigureRect& r) {
  const long double dx = bx - ax;
  const long double dy = by - ay;
  const std::array<long double, 4> p = {-dx, dx, -dy, dy};
  const std::array<long double, 4> q = {ax - r.left, r.right - ax, ay - r.top, r.bottom - ay};
  long double t0 = 0;
  long double t1 = 1;
  for (std::size_t i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const long double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const long double x0 = ax;
  const long double y0 = ay;
  if (t1 < 1) {
    bx = x0 + t1 * dx;
    by = y0 + t1 * dy;
  }
  if (t0 > 0) {
    ax = x0 + t0 * dx;
    ay = y0 + t0 * dy;
  }
  return true;
}

// The curve through the points, cut at the frame: one line for each part
// that lies inside.
void drawCurve(FigureCanvas& canvas, const FigureCurve& curve, const AxisMap& x, const AxisMap& y,
               const FigureRect& frame, std::vector<FigurePoint>& run) {
  run.clear();
  const auto flush = [&] {
    canvas.polyline(run, curve.color, kCurveWidth);
    run.clear();
  };
  bool havePrevious = false;
  long double px = 0;
  long double py = 0;
  for (const MeasuredPoint& point : curve.points) {
    const long double hx = x.at(point.time.toLongDouble());
    const long double hy = y.at(point.current.toLongDouble());
    if (havePrevious) {
      long double ax = px;
      long double ay = py;
      long double bx = hx;
      long double by = hy;
      if (cutToRect(ax, ay, bx, by, frame)) {
        const FigurePoint a{static_cast<double>(ax), static_cast<double>(ay)};
        if (run.empty() || !(run.back() == a)) {
          if (!run.empty()) flush();
          run.push_back(a);
        }
        run.push_back({static_cast<double>(bx), static_cast<double>(by)});
      }
    }
    px = hx;
    py = hy;
    havePrevious = true;
  }
  if (!run.empty()) flush();
}

// The name cut in its middle (an ellipsis in its place) until it is at most
// width wide; the first and the last characters stay.
std::string fitted(FigureCanvas& canvas, const std::string& name, double width) {
  if (canvas.textExtent(name, kLegendPoints).width <= width) return name;
  std::vector<std::size_t> starts;  // where each UTF-8 character starts
  for (std::size_t i = 0; i < name.size(); ++i) {
    if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(name.size());
  const std::size_t characters = starts.size() - 1;
  for (std::size_t keep = characters - 1; keep >= 2; --keep) {
    const std::size_t head = (keep + 1) / 2;
    const std::size_t tail = keep - head;
    const std::string shown =
        name.substr(0, starts[head]) + "\u2026" + name.substr(starts[characters - tail]);
    if (canvas.textExtent(shown, kLegendPoints).width <= width || keep == 2) return shown;
  }
  return name;
}

// Black or white, whichever stands out more on the background.
Color textColorOn(Color background) {
  const int level =
      (redOf(background) * 299 + greenOf(background) * 587 + blueOf(background) * 114) / 1000;
  return level >= 128 ? kBlack : kWhite;
}

std::optional<FigureRect> drawLegend(FigureCanvas& canvas, const FigureContent& content,
                                     const FigureRect& frame, const AxisMap& x, const AxisMap& y) {
  if (content.overlays.empty()) return std::nullopt;
  std::vector<const FigureCurve*> curves{&content.measurement};
  for (const FigureCurve& overlay : content.overlays) curves.push_back(&overlay);

  const double rowHeight = canvas.textExtent("Ag", kLegendPoints).height * 1.15;
  const double textRoom = std::max(cm(1), frame.width() * 0.6 - kLegendSample - 3 * kLegendPad);
  std::vector<std::string> names;
  double textWidth = 0;
  for (const FigureCurve* curve : curves) {
    names.push_back(fitted(canvas, curve->name, textRoom));
    textWidth = std::max(textWidth, canvas.textExtent(names.back(), kLegendPoints).width);
  }
  const double width = 3 * kLegendPad + kLegendSample + textWidth;
  const double height = 2 * kLegendPad + rowHeight * static_cast<double>(curves.size());

  // The corner whose box covers the fewest points of the curves; the top
  // right one where they tie.
  const std::array<FigureRect, 4> corners = {{
      {frame.right - kLegendInset - width, frame.top + kLegendInset, frame.right - kLegendInset,
       frame.top + kLegendInset + height},
      {frame.left + kLegendInset, frame.top + kLegendInset, frame.left + kLegendInset + width,
       frame.top + kLegendInset + height},
      {frame.right - kLegendInset - width, frame.bottom - kLegendInset - height,
       frame.right - kLegendInset, frame.bottom - kLegendInset},
      {frame.left + kLegendInset, frame.bottom - kLegendInset - height,
       frame.left + kLegendInset + width, frame.bottom - kLegendInset},
  }};
  std::array<std::size_t, 4> covered{};
  for (const FigureCurve* curve : curves) {
    for (const MeasuredPoint& point : curve->points) {
      const long double px = x.at(point.time.toLongDouble());
      const long double py = y.at(point.current.toLongDouble());
      for (std::size_t c = 0; c < corners.size(); ++c) {
        const FigureRect& r = corners[c];
        covered[c] += px >= r.left && px <= r.right && py >= r.top && py <= r.bottom;
      }
    }
  }
  const FigureRect box = corners[static_cast<std::size_t>(
      std::min_element(covered.begin(), covered.end()) - covered.begin())];

  canvas.fillRect(box, content.background);
  canvas.strokeRect(box, kLegendOutline, kZeroLineWidth);
  const Color textColor = textColorOn(content.background);
  for (std::size_t row = 0; row < curves.size(); ++row) {
    const double middle = box.top + kLegendPad + rowHeight * (static_cast<double>(row) + 0.5);
    const std::array<FigurePoint, 2> sample = {
        {{box.left + kLegendPad, middle}, {box.left + kLegendPad + kLegendSample, middle}}};
    canvas.polyline(sample, curves[row]->color, kCurveWidth * 1.5);
    canvas.text({box.left + 2 * kLegendPad + kLegendSample, middle},
                {names[row], kLegendPoints, textColor, FigureAlignX::Left, FigureAlignY::Middle});
  }
  return box;
}

}  // namespace

FigureLayout drawFigure(FigureCanvas& canvas, const FigureContent& content, FigureSize size) {
  const double width = cm(size.widthCm);
  const double height = cm(size.heightCm);
  const AxisRange& time = content.timeAxis;
  const AxisRange& current = content.currentAxis;
  const double labelHeight = canvas.textExtent("0123456789", kTickPoints).height;
  const double titleHeight = canvas.textExtent(kTimeTitle, kTitlePoints).height;
  const auto labelWidth = [&canvas](const std::string& label) {
    return canvas.textExtent(label, kTickPoints).width;
  };

  FigureLayout layout;
  FigureRect& frame = layout.frame;
  frame.top = kPad + labelHeight / 2;
  frame.bottom = height - kPad - titleHeight - kTitleGap - labelHeight - kLabelGap - kTickLength;
  layout.currentTicks =
      spacedTicks(current, currentMap(current, frame), kMinCurrentSpacing, kCurrentLabelSpace,
                  [labelHeight](const std::string&) { return labelHeight; });
  double widest = 0;
  for (const std::string& label : layout.currentTicks.labels) {
    widest = std::max(widest, labelWidth(label));
  }
  frame.left = kPad + titleHeight + kTitleGap + widest + kLabelGap + kTickLength;
  frame.right = width - kPad;
  // A label centred on a tick near the right edge may reach past it: the
  // frame gives way, and the ticks are chosen again for its new width.
  for (int round = 0; round < 3; ++round) {
    layout.timeTicks =
        spacedTicks(time, timeMap(time, frame), kMinTimeSpacing, kTimeLabelSpace, labelWidth);
    double over = 0;
    const AxisMap x = timeMap(time, frame);
    for (std::size_t k = 0; k < layout.timeTicks.values.size(); ++k) {
      const double at = static_cast<double>(x.at(layout.timeTicks.values[k] * time.unitFactor));
      over = std::max(over, at + labelWidth(layout.timeTicks.labels[k]) / 2 - (width - kPad));
    }
    if (over <= 0) break;
    frame.right -= over;
  }
  const AxisMap x = timeMap(time, frame);
  const AxisMap y = currentMap(current, frame);

  canvas.fillRect({0, 0, width, height}, kWhite);
  canvas.fillRect(frame, content.background);
  const long double zero = y.at(0);
  if (zero > frame.top && zero < frame.bottom) {
    const std::array<FigurePoint, 2> line = {
        {{frame.left, static_cast<double>(zero)}, {frame.right, static_cast<double>(zero)}}};
    canvas.polyline(line, textColorOn(content.background), kZeroLineWidth);
  }
  std::vector<FigurePoint> run;
  for (const FigureCurve& overlay : content.overlays) {
    drawCurve(canvas, overlay, x, y, frame, run);
  }
  drawCurve(canvas, content.measurement, x, y, frame, run);
  canvas.strokeRect(frame, kBlack, kFrameWidth);

  for (std::size_t k = 0; k < layout.timeTicks.values.size(); ++k) {
    const double at = static_cast<double>(x.at(layout.timeTicks.values[k] * time.unitFactor));
    const std::array<FigurePoint, 2> tick = {
        {{at, frame.bottom}, {at, frame.bottom + kTickLength}}};
    canvas.polyline(tick, kBlack, kFrameWidth);
    canvas.text(
        {at, frame.bottom + kTickLength + kLabelGap},
        {layout.timeTicks.labels[k], kTickPoints, kBlack, FigureAlignX::Center, FigureAlignY::Top});
  }
  for (std::size_t k = 0; k < layout.currentTicks.values.size(); ++k) {
    const double at = static_cast<double>(y.at(layout.currentTicks.values[k] * current.unitFactor));
    const std::array<FigurePoint, 2> tick = {{{frame.left - kTickLength, at}, {frame.left, at}}};
    canvas.polyline(tick, kBlack, kFrameWidth);
    canvas.text({frame.left - kTickLength - kLabelGap, at},
                {layout.currentTicks.labels[k], kTickPoints, kBlack, FigureAlignX::Right,
                 FigureAlignY::Middle});
  }
  canvas.text({(frame.left + frame.right) / 2, height - kPad},
              {axisTitle(kTimeTitle, time), kTitlePoints, kBlack, FigureAlignX::Center,
               FigureAlignY::Bottom});
  canvas.text({kPad, (frame.top + frame.bottom) / 2},
              {axisTitle(kCurrentTitle, current), kTitlePoints, kBlack, FigureAlignX::Center,
               FigureAlignY::Top, true});
  layout.legend = drawLegend(canvas, content, frame, x, y);
  return layout;
}

}  // namespace tarnivex
