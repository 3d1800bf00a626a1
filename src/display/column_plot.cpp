/*
 * Reduces a series of points to one low-high pair per pixel column and paints it. add() stores
 * points and widens the scales, picture() turns the columns into pixel positions for a pane size,
 * and draw() paints that picture without touching the plot's data. All accepted points are kept,
 * because the columns must be filled anew when the x scale or the frame width changes.
 */
#include "display/column_plot.h"

#include <algorithm>
#include <cmath>

#include "values/quantity_text.h"

namespace tarnivex {

namespace {

// The margins of the frame in the pane: room for the title at the top, the
// current labels at the left and the time labels below.
constexpr int kLeft = 62;
constexpr int kTop = 20;
constexpr int kRight = 10;
constexpr int kBottom = 30;

constexpr Color kPointColor = rgb(0, 0, 200);
constexpr Color kLineColor = rgb(220, 0, 0);
constexpr Color kMarkColor = rgb(0, 150, 0);
constexpr Color kZeroColor = rgb(160, 160, 160);

// The clamp comes before the cast because converting a double outside the range of int is
// undefined.
int rounded(double v) { return static_cast<int>(std::nearbyint(std::clamp(v, -30000.0, 30000.0))); }

// The y axis' round end beyond a value (away from zero); 0 stays 0.
double roundBeyond(double value) {
  if (value == 0) return 0;
  // roundAbove() handles only positive values, so negative ones are mirrored: -0.03 becomes 0.03,
  // rounds to 0.05 and returns as -0.05.
  return value > 0 ? roundAbove(value) : -roundAbove(-value);
}

}  // namespace

// Picks the first of 1, 2, 5 or 10 times the value's power of ten that reaches it: 37 has power
// 10, 10 and 20 fall short, so it gives 50. Zero, negative and non-finite values give 1, which
// keeps the result usable as a divisor.
double roundAbove(double value) {
  if (!(value > 0) || !std::isfinite(value)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double step : {1.0, 2.0, 5.0, 10.0}) {
    // The tiny tolerance keeps a value that is already round from being pushed to the next step by
    // rounding error.
    if (step * power >= value * (1 - 1e-12)) return step * power;
  }
  return 10 * power;
}

ColumnPlot::ColumnPlot(std::string title, std::string xName, std::string unitX, std::string unitY)
    : title_(std::move(title)),
      xName_(std::move(xName)),
      unitX_(std::move(unitX)),
      unitY_(std::move(unitY)) {}

void ColumnPlot::clear() {
  points_.clear();
  // The column count stays, so new points can be placed before the next picture().
  columns_.assign(columns_.size(), std::nullopt);
  xMax_ = 0;
  yLow_ = 0;
  yHigh_ = 0;
  line_.reset();
  marks_.clear();
}

void ColumnPlot::add(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  points_.emplace_back(x, y);
  // clear() sets both limits to 0, so from there the y scale always includes zero.
  yLow_ = std::min(yLow_, y);
  yHigh_ = std::max(yHigh_, y);
  // An xMax_ of 0 means no scale yet. Growing to a round end keeps full re-sorts rare: 0.6 sets
  // the end to 1, and the next one comes only beyond 1. The re-sort already covers the new point,
  // hence the return.
  if (x > xMax_ || xMax_ == 0) {
    xMax_ = roundAbove(std::max(x, xMax_));
    sortIntoColumns();
    return;
  }
  place(x, y);
}

void ColumnPlot::place(double x, double y) {
  // A point with negative x gets no column, though add() has counted its y in the limits.
  if (columns_.empty() || xMax_ <= 0 || x < 0) return;
  const auto n = static_cast<double>(columns_.size());
  // The clamp matters at the right end: with 100 columns and xMax_ 5, x = 2.5 gives 50, but x = 5
  // gives 100 and must go into column 99.
  const auto index = static_cast<std::size_t>(std::clamp(std::floor(x / xMax_ * n), 0.0, n - 1));
  std::optional<Column>& column = columns_[index];
  if (!column) {
    column = Column{y, y};
  } else {
    column->low = std::min(column->low, y);
    column->high = std::max(column->high, y);
  }
}

void ColumnPlot::sortIntoColumns() {
  columns_.assign(columns_.size(), std::nullopt);
  for (const auto& [x, y] : points_) place(x, y);
}

PlotPicture ColumnPlot::picture(Size pane) {
  PlotPicture p;
  p.title = title_;
  p.xName = xName_;
  // The minimum of 20 pixels each way keeps the column count and the y scale positive in a tiny
  // pane.
  p.frame = {kLeft, kTop, std::max(kLeft + 20, pane.width - kRight),
             std::max(kTop + 20, pane.height - kBottom)};
  const auto width = static_cast<std::size_t>(p.frame.width() - 2);
  // Only a new width needs a re-sort; the height enters through the rows, worked out on every
  // call.
  if (width != columns_.size()) {
    columns_.assign(width, std::nullopt);
    sortIntoColumns();
  }
  const double xMax = xMax_ > 0 ? xMax_ : 1;
  double low = roundBeyond(yLow_);
  double high = roundBeyond(yHigh_);
  // Equal ends occur when all y are 0; a span of 1 avoids dividing by zero.
  if (low == high) high = low + 1;
  p.xFrom = "0";
  p.xTo = prefixedText(xMax, unitX_, 3);
  p.yFrom = low == 0 ? "0" : prefixedText(low, unitY_, 3);
  p.yTo = high == 0 ? "0" : prefixedText(high, unitY_, 3);

  const double left = p.frame.left + 1;
  const double bottom = p.frame.bottom - 2;
  const double xScale = static_cast<double>(width) / xMax;
  // With a frame from 20 to 120, low falls on row 118 and high on 118 - 97 = 21, just inside the
  // border.
  const double yScale = static_cast<double>(p.frame.height() - 3) / (high - low);
  auto row = [&](double y) { return rounded(bottom - (y - low) * yScale); };
  auto column = [&](double x) { return rounded(left + x * xScale); };

  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (const std::optional<Column>& c = columns_[i]) {
      p.strokes.push_back(
          {static_cast<int>(left) + static_cast<int>(i), row(c->high), row(c->low)});
    }
  }
  if (line_) {
    // Clipped to the frame by x here and by the context's clip in y.
    const double from = std::clamp(line_->fromX, 0.0, xMax);
    const double to = std::clamp(line_->toX, 0.0, xMax);
    // The heights are computed at the clamped ends, so cutting the line keeps its slope.
    p.line = std::make_pair(Point{column(from), row(line_->slope * from + line_->intercept)},
                            Point{column(to), row(line_->slope * to + line_->intercept)});
  }
  for (double m : marks_) {
    if (m >= 0 && m <= xMax) p.marks.push_back(column(m));
  }
  // A zero at either end of the scale would only run along the frame, so it gets no line.
  if (low < 0 && high > 0) p.zeroRow = row(0);
  return p;
}

void ColumnPlot::draw(const PlotPicture& p, DrawContext& dc) {
  dc.setBackgroundMode(BackgroundMode::Transparent);
  dc.textOut({4, 2}, p.title);
  dc.drawText({0, p.frame.top - 6, p.frame.left - 4, p.frame.top + 10}, p.yTo, TextAlign::Right,
              false);
  dc.drawText({0, p.frame.bottom - 10, p.frame.left - 4, p.frame.bottom + 6}, p.yFrom,
              TextAlign::Right, false);
  dc.textOut({p.frame.left, p.frame.bottom + 2}, p.xFrom);
  dc.drawText({p.frame.right - 120, p.frame.bottom + 2, p.frame.right, p.frame.bottom + 18}, p.xTo,
              TextAlign::Right, false);
  dc.drawText({p.frame.left + 30, p.frame.bottom + 2, p.frame.right - 90, p.frame.bottom + 18},
              p.xName, TextAlign::Center, false);

  dc.setPen({kBlack, 1, PenStyle::Solid});
  dc.setBrush({kWhite, BrushStyle::Solid});
  // The filled rectangle would cover anything drawn earlier inside the frame, so it comes first.
  dc.rectangle(p.frame);
  // From here on drawing is confined to the inside of the frame; the labels lie outside it and
  // must be drawn before.
  dc.intersectClip({p.frame.left + 1, p.frame.top + 1, p.frame.right - 1, p.frame.bottom - 1});
  if (p.zeroRow) {
    dc.setPen({kZeroColor, 1, PenStyle::Solid});
    dc.moveTo({p.frame.left, *p.zeroRow});
    dc.lineTo({p.frame.right, *p.zeroRow});
  }
  dc.setPen({kMarkColor, 1, PenStyle::Solid});
  for (int x : p.marks) {
    dc.moveTo({x, p.frame.top});
    dc.lineTo({x, p.frame.bottom});
  }
  // Each column's points as a bar three pixels wide, so that a single
  // point shows as a dot of 3 x 3.
  dc.setPen({kPointColor, 1, PenStyle::Solid});
  dc.setBrush({kPointColor, BrushStyle::Solid});
  for (const PlotPicture::Stroke& s : p.strokes) {
    dc.rectangle({s.x - 1, s.top - 1, s.x + 2, s.bottom + 2});
  }
  // Drawn last so that the bars don't hide it.
  if (p.line) {
    dc.setPen({kLineColor, 1, PenStyle::Solid});
    dc.moveTo(p.line->first);
    dc.lineTo(p.line->second);
  }
}

}  // namespace tarnivex
