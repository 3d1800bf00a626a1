/*
 * Draws a measurement's plot on whatever context it is given: frame, labels, overlays, legend and
 * the curve, whole or point by point during a run. The rectangle is set first, then updateScales
 * derives the scales from it; the drawing methods read both from curve_ and do not work them out
 * again. Whole and live drawing of the curve share the pen state in curve_, while overlays work on
 * copies of it.
 */
#include "display/plot_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "display/overlay_palette.h"
#include "display/plot_frame.h"

namespace tarnivex {

namespace {

// name, or as much of its start as fits into maxWidth with "..." after it;
// cut between characters, never inside one.
std::string fittedName(DrawContext& dc, std::string_view name, int maxWidth) {
  if (dc.textExtent(name).width <= maxWidth) return std::string(name);
  std::string cut(name);
  // Drops one character per pass until the rest fits with the dots. If nothing fits, cut ends
  // empty and "..." is returned even where it is wider than maxWidth.
  while (!cut.empty()) {
    // The last character goes: its first byte and its continuation bytes.
    std::size_t last = cut.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(cut[last]) & 0xC0) == 0x80) --last;
    // For a name ending in the bytes C3 A9, last has moved back from A9 to C3, so both go
    // together.
    cut.resize(last);
    if (dc.textExtent(cut + "...").width <= maxWidth) break;
  }
  return cut + "...";
}

}  // namespace

PlotView::~PlotView() = default;

void PlotView::setCurvePen(const Pen& pen) {
  curvePen_ = pen;
  if (liveDc_) {
    liveDc_->setPen(curvePen_);
  }
}

// Needed again after the plot rectangle or an axis changes, as the scales kept here are not
// refreshed by setPlotRect.
void PlotView::updateScales(const AxisRange& time, const AxisRange& current) {
  const PlotScales scales = plotScales(curve_.plotRect, time, current);
  curve_.timeScale = scales.timeScale;
  curve_.currentScale = scales.currentScale;
}

void PlotView::drawFrame(DrawContext& dc, const AxisRange& current, Color background) const {
  drawFrameAndZeroLine(dc, curve_.plotRect, current, curve_.currentScale, background);
}

void PlotView::drawLabels(DrawContext& dc, const PlotAxes& axes, Color windowColor) const {
  drawAxisLabels(dc, curve_.plotRect, axes.timeTexts, axes.currentTexts, windowColor);
}

void PlotView::drawCurve(DrawContext& dc, std::span<const MeasuredPoint> points,
                         const PlotAxes& axes) {
  curve_.penUp = true;
  // The clip is not undone here, so it still applies to what the caller draws on dc next.
  dc.intersectClip(toRect(curve_.plotRect));
  dc.setPen(curvePen_);
  const PlotMapping mapping(curve_.plotRect, axes.time, axes.current, curve_.timeScale,
                            curve_.currentScale);
  for (const MeasuredPoint& point : points) {
    plotPoint(curve_, mapping, point.time.toLongDouble(), point.current.toLongDouble(), dc);
  }
  // Otherwise a live point that follows would be joined to the last point drawn here.
  curve_.penUp = true;
}

std::vector<Color> PlotView::overlayColors(Color background) const {
  std::vector<Color> colors;
  colors.reserve(overlays_.entries().size());
  for (std::size_t i = 0; i < overlays_.entries().size(); ++i) {
    colors.push_back(overlayColor(i, background, curvePen_.color));
  }
  return colors;
}

void PlotView::drawOverlays(DrawContext& dc, const PlotAxes& axes, Color background) const {
  if (overlays_.empty()) return;
  dc.intersectClip(toRect(curve_.plotRect));
  const PlotMapping mapping(curve_.plotRect, axes.time, axes.current, curve_.timeScale,
                            curve_.currentScale);
  const std::vector<Color> colors = overlayColors(background);
  for (std::size_t i = 0; i < overlays_.entries().size(); ++i) {
    // Each overlay starts a line of its own; the curve's own state is not
    // touched.
    CurveState state = curve_;
    // The copy carries the curve's penUp, which can be false in the middle of a live run.
    state.penUp = true;
    dc.setPen(Pen{colors[i], curvePen_.width, PenStyle::Solid});
    for (const MeasuredPoint& point : overlays_.entries()[i].points) {
      plotPoint(state, mapping, point.time.toLongDouble(), point.current.toLongDouble(), dc);
    }
  }
}

void PlotView::drawLegend(DrawContext& dc, std::string_view curveName, Color background,
                          Color windowColor, Color textColor) const {
  if (overlays_.empty()) return;
  constexpr int kPad = 4;
  constexpr int kSample = 20;
  const Rect frame = toRect(curve_.plotRect);
  dc.setDefaultFont();
  // A long name is cut: the legend takes at most half the frame's width.
  const int maxTextWidth = std::max(40, frame.width() / 2 - kSample - 3 * kPad);
  std::vector<std::pair<std::string, Color>> rows;
  rows.emplace_back(fittedName(dc, curveName, maxTextWidth), curvePen_.color);
  const std::vector<Color> colors = overlayColors(background);
  for (std::size_t i = 0; i < overlays_.entries().size(); ++i) {
    rows.emplace_back(fittedName(dc, overlays_.entries()[i].name, maxTextWidth), colors[i]);
  }
  int textWidth = 0;
  int rowHeight = 0;
  // All rows are measured before anything is drawn, because the box has to lie beneath the text.
  for (const auto& [name, color] : rows) {
    const Size extent = dc.textExtent(name);
    textWidth = std::max(textWidth, extent.width);
    rowHeight = std::max(rowHeight, extent.height);
  }
  const int width = kPad + kSample + kPad + textWidth + kPad;
  const int height = kPad + static_cast<int>(rows.size()) * rowHeight + kPad;
  // Puts the right edge at frame.right - 5 and the top at frame.top + 5, clear of the frame's
  // outline.
  const Rect box = Rect::fromPositionAndSize(frame.right - 1 - kPad - width, frame.top + 1 + kPad,
                                             width, height);
  dc.intersectClip(frame);
  dc.setPen(Pen{kBlack, 1, PenStyle::Solid});
  dc.setBrush(Brush{windowColor, BrushStyle::Solid});
  dc.rectangle(box);
  dc.setBackgroundMode(BackgroundMode::Transparent);
  dc.setTextColor(textColor);
  int y = box.top + kPad;
  for (const auto& [name, color] : rows) {
    // A sample line two pixels high in the row's colour, then the name.
    const int middle = y + rowHeight / 2;
    dc.setPen(Pen{color, 1, PenStyle::Solid});
    for (int dy = 0; dy < 2; ++dy) {
      dc.moveTo(Point{box.left + kPad, middle + dy});
      dc.lineTo(Point{box.left + kPad + kSample, middle + dy});
    }
    dc.textOutUtf8(Point{box.left + kPad + kSample + kPad, y}, name);
    y += rowHeight;
  }
}

void PlotView::beginLive(std::unique_ptr<DrawContext> dc) {
  curve_.penUp = true;
  liveDc_ = std::move(dc);
  if (liveDc_) {
    liveDc_->setPen(curvePen_);
    // Set once for the whole run: a later setPlotRect does not move this clip.
    liveDc_->intersectClip(toRect(curve_.plotRect));
  }
}

void PlotView::plotLive(const MeasuredPoint& point, const AxisRange& time,
                        const AxisRange& current) {
  if (liveDc_) {
    // Continues from the state in curve_, so a drawCurve between two live points makes the next
    // one start a new line.
    plotPoint(curve_, point.time.toLongDouble(), point.current.toLongDouble(), time, current,
              *liveDc_);
  }
}

}  // namespace tarnivex
