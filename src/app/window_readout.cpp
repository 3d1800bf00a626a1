// The mouse on the main window (the click readout and the double clicks) and
// the commands that change how the plot looks: the two axes and the two
// colours.
#include "app/measurement_window.h"
#include "display/axis_dialogs.h"
#include "display/color_choice.h"
#include "display/cursor_readout.h"
#include "values/value_text.h"

namespace tarnivex {

void MeasurementWindow::onLeftButtonDown(Point p) {
  if (runState != RunState::Stopped || !insideFrame(plot.plotRect, p)) {
    return;
  }
  const std::unique_ptr<DrawContext> dc = window_->drawContext();
  const Readout readout =
      showReadout(*dc, cursorX, p.x, plot.plotRect, timeAxis, currentAxis, points);
  cursorX = readout.cursorX;
  window_->setControlText(control::kTimeField, readout.texts.time);
  window_->setControlText(control::kCurrentField, readout.texts.current);
  window_->setControlText(control::kCountField, readout.texts.count);
}

// Also during a run. The first click of a double click has come as a button
// press before, so inside the stopped frame the readout is made and then
// redrawn away.
void MeasurementWindow::onLeftDoubleClick(Point p) {
  switch (doubleClickAction(plot.plotRect, p)) {
    case DoubleClickAction::CurrentAxis:
      onCommand(command::kYAxis);
      break;
    case DoubleClickAction::TimeAxis:
      onCommand(command::kXAxis);
      break;
    case DoubleClickAction::Potential:
      onCommand(command::kPotential);
      break;
    case DoubleClickAction::Redraw:
      redrawPlot();
      break;
    case DoubleClickAction::None:
      break;
  }
}

void MeasurementWindow::editXAxis() {
  if (const auto texts = editTimeAxis(platform_, settings.timeAxis, timeAxis)) {
    settings.timeAxis = *texts;
    parseTimeAxis(settings.timeAxis, timeAxis);
  }
  redrawPlot();
}

// The potentiostat's range follows the current axis whether or not the
// dialog changed it; a run hands it to the module at its next tick.
void MeasurementWindow::editYAxis() {
  if (const auto texts = editCurrentAxis(platform_, settings.currentAxis, currentAxis)) {
    settings.currentAxis = *texts;
    parseCurrentAxis(settings.currentAxis, currentAxis);
  }
  currentRange = modules_.kivo.kivoRangeForCurrent(Real6::of(currentAxis.span / 2.0L));
  redrawPlot();
}

void MeasurementWindow::chooseLineColor() {
  if (!chooseColorFor(platform_, settings.lineColor, settings.customColors)) {
    return;
  }
  curvePen = Pen{settings.lineColor, 1, PenStyle::Solid};
  curvePenChanged();
  window_->invalidate();
}

void MeasurementWindow::chooseBackgroundColor() {
  if (chooseColorFor(platform_, settings.backgroundColor, settings.customColors)) {
    window_->invalidate();
  }
}

}  // namespace tarnivex
