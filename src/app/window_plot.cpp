// The plot of the main window: frame, curve, repaint, size and activation.
#include "app/measurement_window.h"
#include "display/plot_frame.h"
#include "display/plot_geometry.h"

namespace tarnivex {

void MeasurementWindow::drawPlotFrame() {
  const PlotScales scales = plotScales(plot.plotRect, timeAxis, currentAxis);
  plot.timeScale = scales.timeScale;
  plot.currentScale = scales.currentScale;
  {
    const std::unique_ptr<DrawContext> dc = window_->drawContext();
    drawFrameAndZeroLine(*dc, plot.plotRect, currentAxis, plot.currentScale,
                         settings.backgroundColor);
  }
  {
    const std::unique_ptr<DrawContext> dc = window_->drawContext();
    drawAxisLabels(*dc, plot.plotRect, settings.timeAxis, settings.currentAxis,
                   platform_.systemColor(SystemColor::Window));
  }
  window_->setControlText(control::kTimeField, "");
  window_->setControlText(control::kCurrentField, "");
  window_->setControlText(control::kCountField, "");
}

void MeasurementWindow::paint(DrawContext& dc) {
  plot.penUp = true;
  drawPlotFrame();
  dc.intersectClip(toRect(plot.plotRect));
  dc.setPen(curvePen);
  const PlotMapping mapping(plot.plotRect, timeAxis, currentAxis, plot.timeScale,
                            plot.currentScale);
  for (const MeasuredPoint& point : points) {
    plotPoint(plot, mapping, point.time.toLongDouble(), point.current.toLongDouble(), dc);
  }
  cursorX = 0;
  plot.penUp = true;
}

void MeasurementWindow::redrawPlot() {
  window_->validate();
  const std::unique_ptr<DrawContext> dc = window_->drawContext();
  paint(*dc);
}

void MeasurementWindow::onPaint(DrawContext& dc) { paint(dc); }

void MeasurementWindow::onSize(Size clientSize) {
  plot.plotRect = resizedPlotRect(clientSize.width, clientSize.height);
}

void MeasurementWindow::onActivate(Activation activation) {
  if (activation == Activation::ClickActive) {
    redrawPlot();
  }
}

}  // namespace tarnivex
