#include "printing/figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/axis_ranges.h"
#include "support/recording_figure.h"

namespace tarnivex {
namespace {

using testing::parsedAxis;

using testing::RecordingCanvas;

bool overlap(const FigureRect& a, const FigureRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const FigureRect& inner, const FigureRect& outer, double slack = 1e-6) {
  return inner.left >= outer.left - slack && inner.right <= outer.right + slack &&
         inner.top >= outer.top - slack && inner.bottom <= outer.bottom + slack;
}

std::vector<MeasuredPoint> pointsOf(std::vector<std::pair<long double, long double>> values) {
  std::vector<MeasuredPoint> points;
  for (const auto& [t, i] : values) points.push_back({Real6::of(t), Real6::of(i)});
  return points;
}

// At the default size and the smallest, for axes with short and long
// labels, plain and mirrored: no text covers another, every text lies on
// the figure, and every tick lies inside its axis.
TEST(Figure, LabelsNeverOverlapAndEveryTickLiesInsideItsAxis) {
  const struct {
    const char* timeFrom;
    const char* timeTo;
    const char* currentFrom;
    const char* currentTo;
  } axes[] = {
      {"0", "100 s", "-1", "1 uA"},
      {"0", "16000 s", "-0.0012", "0.0035 uA"},
      {"100", "0 s", "1", "-1 uA"},
      {"0", "1.5 h", "-250", "1000 pA"},
      {"-7", "123 ms", "-1000", "1000 mA"},
      {"0", "2 min", "0.001", "0.002 nA"},
      // Time labels wider than the least distance of two ticks.
      {"1000", "1000.5 s", "-1", "1 uA"},
      {"-3600", "-3599 s", "-1", "1 uA"},
  };
  const FigureSize sizes[] = {kDefaultFigureSize, {kFigureMinCm, kFigureMinCm}, {30, 6}};
  for (const auto& a : axes) {
    for (const FigureSize size : sizes) {
      SCOPED_TRACE(std::string(a.timeFrom) + ".." + a.timeTo + ", " + a.currentFrom + ".." +
                   a.currentTo + " at " + std::to_string(size.widthCm) + " x " +
                   std::to_string(size.heightCm));
      const AxisRange time = parsedAxis(false, a.timeFrom, a.timeTo);
      const AxisRange current = parsedAxis(true, a.currentFrom, a.currentTo);
      RecordingCanvas canvas;
      const FigureLayout layout =
          drawFigure(canvas, {time, current, kWhite, {{}, "run.els", kBlack}, {}}, size);
      const FigureRect figure{0, 0, size.widthCm * kFigureDotsPerCm,
                              size.heightCm * kFigureDotsPerCm};
      for (std::size_t i = 0; i < canvas.texts.size(); ++i) {
        EXPECT_TRUE(inside(canvas.texts[i].box, figure)) << canvas.texts[i].text;
        for (std::size_t j = i + 1; j < canvas.texts.size(); ++j) {
          EXPECT_FALSE(overlap(canvas.texts[i].box, canvas.texts[j].box))
              << canvas.texts[i].text << " and " << canvas.texts[j].text;
        }
      }
      EXPECT_GE(layout.timeTicks.values.size(), 2u);
      EXPECT_GE(layout.currentTicks.values.size(), 2u);
      for (const auto& [ticks, axis] :
           {std::pair{&layout.timeTicks, &time}, std::pair{&layout.currentTicks, &current}}) {
        const long double low = std::min(axis->from, axis->to) / axis->unitFactor;
        const long double high = std::max(axis->from, axis->to) / axis->unitFactor;
        for (const long double value : ticks->values) {
          EXPECT_GE(value, low - 1e-9L * (high - low));
          EXPECT_LE(value, high + 1e-9L * (high - low));
        }
      }
      // The tick labels and the two titles are texts of their own.
      std::vector<std::string> shown;
      for (const auto& t : canvas.texts) shown.push_back(t.text);
      for (const auto* labels : {&layout.timeTicks.labels, &layout.currentTicks.labels}) {
        for (const std::string& label : *labels) {
          EXPECT_NE(std::find(shown.begin(), shown.end(), label), shown.end()) << label;
        }
      }
      EXPECT_NE(std::find(shown.begin(), shown.end(), "Time / " + time.unitText), shown.end());
      EXPECT_NE(std::find(shown.begin(), shown.end(), "Current / " + current.unitText),
                shown.end());
    }
  }
}

// A mirrored axis runs the other way: its lower limit at the right (time)
// or top (current) edge, with its labels and the curve alike.
TEST(Figure, AMirroredAxisIsDrawnMirrored) {
  const AxisRange time = parsedAxis(false, "100", "0 s");
  const AxisRange current = parsedAxis(true, "1", "-1 uA");
  const std::vector<MeasuredPoint> points = pointsOf({{90, 0.8e-6L}, {10, -0.8e-6L}});
  RecordingCanvas canvas;
  const FigureLayout layout = drawFigure(
      canvas, {time, current, kWhite, {points, "run.els", kBlack}, {}}, kDefaultFigureSize);
  const FigureRect& f = layout.frame;
  const auto labelAt = [&canvas](const std::string& text) {
    for (const auto& t : canvas.texts) {
      if (t.text == text) return t.at;
    }
    ADD_FAILURE() << text << " not drawn";
    return FigurePoint{};
  };
  EXPECT_NEAR(labelAt("100").x, f.left, 1e-6);
  EXPECT_NEAR(labelAt("0").x, f.right, 1e-6);
  EXPECT_NEAR(labelAt("1.0").y, f.bottom, 1e-6);
  EXPECT_NEAR(labelAt("-1.0").y, f.top, 1e-6);
  const auto curve = std::find_if(canvas.lines.begin(), canvas.lines.end(), [](const auto& l) {
    return l.points.size() == 2 && l.color == kBlack && l.width > 3;
  });
  ASSERT_NE(curve, canvas.lines.end());
  EXPECT_NEAR(curve->points[0].x, f.left + 0.1 * f.width(), 1e-6);
  EXPECT_NEAR(curve->points[0].y, f.bottom - 0.1 * f.height(), 1e-6);
  EXPECT_NEAR(curve->points[1].x, f.left + 0.9 * f.width(), 1e-6);
  EXPECT_NEAR(curve->points[1].y, f.bottom - 0.9 * f.height(), 1e-6);
}

// The overlays are drawn first, the measurement's curve over them; the
// legend names the measurement first, then each overlay in its colour,
// inside the frame. Without overlays there is no legend.
TEST(Figure, OverlaysLieBehindTheCurveAndTheLegendNamesEveryFile) {
  const AxisRange time = parsedAxis(false, "0", "100 s");
  const AxisRange current = parsedAxis(true, "-1", "1 uA");
  const std::vector<MeasuredPoint> own = pointsOf({{10, 0}, {50, 0.5e-6L}, {90, 0}});
  const std::vector<MeasuredPoint> first = pointsOf({{10, 0.1e-6L}, {90, 0.1e-6L}});
  const std::vector<MeasuredPoint> second = pointsOf({{10, -0.1e-6L}, {90, -0.1e-6L}});
  const Color line = rgb(255, 0, 0);
  const Color orange = rgb(230, 159, 0);
  const Color blue = rgb(86, 180, 233);
  const std::vector<FigureCurve> overlays = {{first, "first.els", orange},
                                             {second, "second.els", blue}};

  RecordingCanvas alone;
  const FigureLayout without =
      drawFigure(alone, {time, current, kWhite, {own, "own.els", line}, {}}, kDefaultFigureSize);
  EXPECT_FALSE(without.legend);
  for (const auto& t : alone.texts) EXPECT_NE(t.text, "own.els");

  RecordingCanvas canvas;
  const FigureLayout layout = drawFigure(
      canvas, {time, current, kWhite, {own, "own.els", line}, overlays}, kDefaultFigureSize);
  // The colours of the lines from 10 s on, in the order drawn: the three
  // curves, not the tick at 10 s (thinner, from the frame's edge down).
  std::vector<Color> curves;
  for (const auto& l : canvas.lines) {
    if (std::fabs(l.points.front().x - (layout.frame.left + 0.1 * layout.frame.width())) < 1e-6 &&
        l.points.front().y < layout.frame.bottom - 1) {
      curves.push_back(l.color);
    }
  }
  EXPECT_EQ(curves, (std::vector<Color>{orange, blue, line}));
  ASSERT_TRUE(layout.legend);
  EXPECT_TRUE(inside(*layout.legend, layout.frame));
  std::vector<std::string> names;
  std::vector<Color> samples;
  for (const auto& t : canvas.texts) {
    if (inside(t.box, *layout.legend)) names.push_back(t.text);
  }
  for (const auto& l : canvas.lines) {
    if (l.points.size() == 2 &&
        inside({l.points[0].x, l.points[0].y, l.points[1].x, l.points[1].y + 1e-9},
               *layout.legend)) {
      samples.push_back(l.color);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"own.els", "first.els", "second.els"}));
  EXPECT_EQ(samples, (std::vector<Color>{line, orange, blue}));
  // The curves cross the top of the frame around 50 s: the legend keeps to
  // a corner they leave free.
  for (const MeasuredPoint& p : own) {
    const double x = layout.frame.left + p.time.toLongDouble() / 100 * layout.frame.width();
    const double y =
        layout.frame.bottom - (p.current.toLongDouble() + 1e-6L) / 2e-6L * layout.frame.height();
    EXPECT_FALSE(inside({x, y, x, y}, *layout.legend));
  }
}

// A point far outside the axes is not clamped: each segment to it is cut
// where it leaves the frame, along its true direction.
TEST(Figure, ACurveLeavingTheFrameIsCutWhereItCrossesTheEdge) {
  const AxisRange time = parsedAxis(false, "0", "100 s");
  const AxisRange current = parsedAxis(true, "-1", "1 uA");
  const std::vector<MeasuredPoint> points = pointsOf({{10, 0}, {50, 1.0L}, {90, 0}, {95, 0}});
  const Color line = rgb(255, 0, 0);
  RecordingCanvas canvas;
  const FigureLayout layout = drawFigure(
      canvas, {time, current, kWhite, {points, "run.els", line}, {}}, kDefaultFigureSize);
  const FigureRect& f = layout.frame;
  std::vector<std::vector<FigurePoint>> parts;
  for (const auto& l : canvas.lines) {
    if (l.color == line) parts.push_back(l.points);
  }
  ASSERT_EQ(parts.size(), 2u);
  const double x10 = f.left + 0.1 * f.width();
  const double y0 = (f.top + f.bottom) / 2;
  // From (10 s, 0) the line climbs to 1 A at 50 s: it reaches the top of
  // the frame (1 uA) after 40 s x 1e-6 of its way.
  const double xTop = f.left + (10 + 40e-6) / 100 * f.width();
  ASSERT_EQ(parts[0].size(), 2u);
  EXPECT_NEAR(parts[0][0].x, x10, 1e-6);
  EXPECT_NEAR(parts[0][0].y, y0, 1e-6);
  EXPECT_NEAR(parts[0][1].x, xTop, 1e-6);
  EXPECT_NEAR(parts[0][1].y, f.top, 1e-6);
  const double xBack = f.left + (90 - 40e-6) / 100 * f.width();
  ASSERT_EQ(parts[1].size(), 3u);
  EXPECT_NEAR(parts[1][0].x, xBack, 1e-6);
  EXPECT_NEAR(parts[1][0].y, f.top, 1e-6);
  EXPECT_NEAR(parts[1][2].x, f.left + 0.95 * f.width(), 1e-6);
}

}  // namespace
}  // namespace tarnivex
