// The plot of the main window: frame, curve, repaint, size and activation.
#include "app/measurement_window.h"
#include "display/plot_geometry.h"
#include "engine/measurement_outputs.h"
#include "resources/command_ids.h"

namespace tarnivex {

// Pairs the two axes with the texts the user gave for them, so that curve, labels and overlays all
// work from the same set-up.
PlotAxes MeasurementWindow::plotAxes() const {
  const Settings& settings = setup().settings();
  return PlotAxes{setup().timeAxis(), setup().currentAxis(), settings.timeAxis,
                  settings.currentAxis};
}

// Scales are updated first because the frame, and everything painted after it, is drawn with them.
// The readout fields are emptied as their values belonged to a click on the old picture.
void MeasurementWindow::drawPlotFrame() {
  plotView_.updateScales(setup().timeAxis(), setup().currentAxis());
  {
    // Each block gives its drawing context back before the next one is taken.
    const std::unique_ptr<DrawContext> dc = window_->drawContext();
    plotView_.drawFrame(*dc, setup().currentAxis(), setup().settings().backgroundColor);
  }
  {
    const std::unique_ptr<DrawContext> dc = window_->drawContext();
    plotView_.drawLabels(*dc, plotAxes(), platform_.systemColor(SystemColor::Window));
  }
  window_->setControlText(control::kTimeField, "");
  window_->setControlText(control::kCurrentField, "");
  window_->setControlText(control::kCountField, "");
}

void MeasurementWindow::drawOverlays(DrawContext& dc) {
  plotView_.drawOverlays(dc, plotAxes(), setup().settings().backgroundColor);
}

void MeasurementWindow::drawLegend(DrawContext& dc) {
  // The measurement named as an exported figure names it.
  plotView_.drawLegend(dc, figureNameOf(measurement()), setup().settings().backgroundColor,
                       platform_.systemColor(SystemColor::Window),
                       platform_.systemColor(SystemColor::WindowText));
}

// The order is the stacking order: each step draws over the one before. The frame uses contexts of
// its own, the rest uses dc.
void MeasurementWindow::paint(DrawContext& dc) {
  drawPlotFrame();
  // Behind the curve; the legend in front of both.
  drawOverlays(dc);
  plotView_.drawCurve(dc, measurement().points(), plotAxes());
  drawLegend(dc);
  // The next click's readout then starts from 0, not from a cursor position that this repaint has
  // drawn over.
  plotView_.setCursorX(0);
}

// Paints at once instead of waiting for a paint message; validating first drops a repaint that is
// still pending.
void MeasurementWindow::redrawPlot() {
  window_->validate();
  const std::unique_ptr<DrawContext> dc = window_->drawContext();
  paint(*dc);
}

void MeasurementWindow::onPaint(DrawContext& dc) { paint(dc); }

// Only the rectangle changes here; nothing is drawn until the next paint.
void MeasurementWindow::onSize(Size clientSize) {
  plotView_.setPlotRect(resizedPlotRect(clientSize.width, clientSize.height));
}

void MeasurementWindow::onActivate(Activation activation) {
  if (activation == Activation::ClickActive) {
    redrawPlot();
  }
}

}  // namespace tarnivex
