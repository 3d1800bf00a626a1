#include "display/plot_view.h"

#include <utility>

#include "display/plot_frame.h"

namespace tarnivex {

PlotView::~PlotView() = default;

void PlotView::setCurvePen(const Pen& pen) {
  curvePen_ = pen;
  if (liveDc_) {
    liveDc_->setPen(curvePen_);
  }
}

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
  dc.intersectClip(toRect(curve_.plotRect));
  dc.setPen(curvePen_);
  const PlotMapping mapping(curve_.plotRect, axes.time, axes.current, curve_.timeScale,
                            curve_.currentScale);
  for (const MeasuredPoint& point : points) {
    plotPoint(curve_, mapping, point.time.toLongDouble(), point.current.toLongDouble(), dc);
  }
  curve_.penUp = true;
}

void PlotView::beginLive(std::unique_ptr<DrawContext> dc) {
  curve_.penUp = true;
  liveDc_ = std::move(dc);
  if (liveDc_) {
    liveDc_->setPen(curvePen_);
    liveDc_->intersectClip(toRect(curve_.plotRect));
  }
}

void PlotView::plotLive(const MeasuredPoint& point, const AxisRange& time,
                        const AxisRange& current) {
  if (liveDc_) {
    plotPoint(curve_, point.time.toLongDouble(), point.current.toLongDouble(), time, current,
              *liveDc_);
  }
}

}  // namespace tarnivex
