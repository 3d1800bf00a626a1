// The plot of the main window: frame, curve, repaint, size and activation.
#include "app/measurement_window.h"
#include "display/plot_geometry.h"
#include "platform/displayed_name.h"
#include "resources/command_ids.h"

namespace tarnivex {

namespace {

// The legend's name of a measurement that has no data file of its own.
constexpr std::string_view kUntitledCurveName = "Measurement (untitled)";

// A file's name without its folder, as the program shows names.
std::string displayedFileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return displayedName(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

PlotAxes MeasurementWindow::plotAxes() const {
  const Settings& settings = setup().settings();
  return PlotAxes{setup().timeAxis(), setup().currentAxis(), settings.timeAxis,
                  settings.currentAxis};
}

void MeasurementWindow::drawPlotFrame() {
  plotView_.updateScales(setup().timeAxis(), setup().currentAxis());
  {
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
  const Measurement& own = measurement();
  const std::string name =
      own.untitled() ? std::string(kUntitledCurveName) : displayedFileName(own.fileName());
  plotView_.drawLegend(dc, name, setup().settings().backgroundColor,
                       platform_.systemColor(SystemColor::Window),
                       platform_.systemColor(SystemColor::WindowText));
}

void MeasurementWindow::paint(DrawContext& dc) {
  drawPlotFrame();
  // Behind the curve; the legend in front of both.
  drawOverlays(dc);
  plotView_.drawCurve(dc, measurement().points(), plotAxes());
  drawLegend(dc);
  plotView_.setCursorX(0);
}

void MeasurementWindow::redrawPlot() {
  window_->validate();
  const std::unique_ptr<DrawContext> dc = window_->drawContext();
  paint(*dc);
}

void MeasurementWindow::onPaint(DrawContext& dc) { paint(dc); }

void MeasurementWindow::onSize(Size clientSize) {
  plotView_.setPlotRect(resizedPlotRect(clientSize.width, clientSize.height));
}

void MeasurementWindow::onActivate(Activation activation) {
  if (activation == Activation::ClickActive) {
    redrawPlot();
  }
}

}  // namespace tarnivex
