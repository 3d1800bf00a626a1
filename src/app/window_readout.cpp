// The mouse on the main window (the click readout and the double clicks) and
// the commands that change how the plot looks: the two axes and the two
// colours.
#include "app/command_handlers.h"
#include "app/measurement_window.h"
#include "display/axis_dialogs.h"
#include "display/color_choice.h"
#include "display/cursor_readout.h"
#include "resources/command_ids.h"

namespace tarnivex {

void MeasurementWindow::onLeftButtonDown(Point p) {
  if (acquisition().state() != RunState::Stopped || !insideFrame(plotView_.plotRect(), p)) {
    return;
  }
  const std::unique_ptr<DrawContext> dc = window_->drawContext();
  const Readout readout =
      showReadout(*dc, plotView_.cursorX(), p.x, plotView_.plotRect(), setup().timeAxis(),
                  setup().currentAxis(), measurement().points());
  plotView_.setCursorX(readout.cursorX);
  window_->setControlText(control::kTimeField, readout.texts.time);
  window_->setControlText(control::kCurrentField, readout.texts.current);
  window_->setControlText(control::kCountField, readout.texts.count);
}

// Also during a run. The first click of a double click has come as a button
// press before, so inside the stopped frame the readout is made and then
// redrawn away.
void MeasurementWindow::onLeftDoubleClick(Point p) {
  switch (doubleClickAction(plotView_.plotRect(), p)) {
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

void editXAxis(MeasurementWindow& window) {
  MeasurementSetup& setup = window.setup();
  if (const auto texts =
          editTimeAxis(window.platform(), setup.settings().timeAxis, setup.timeAxis())) {
    setup.setTimeAxisTexts(*texts);
  }
  window.redrawPlot();
}

void editYAxis(MeasurementWindow& window) {
  MeasurementSetup& setup = window.setup();
  const auto texts =
      editCurrentAxis(window.platform(), setup.settings().currentAxis, setup.currentAxis());
  {
    // After Cancel the old texts go back, so that the current range is
    // chosen again for the axis in force either way.
    const MeasurementSetup::Edit edit(setup, SetupOrigin::ValueDialog);
    setup.setCurrentAxisTexts(texts.value_or(setup.settings().currentAxis));
  }
  window.redrawPlot();
}

namespace {

// The colour dialog on color with the set-up's custom colours, which go back
// to the set-up also after Cancel. True when a colour was chosen.
bool chooseWithCustomColors(MeasurementWindow& window, Color& color) {
  CustomColors custom = window.setup().settings().customColors;
  const bool chosen = chooseColorFor(window.platform(), color, custom);
  window.setup().setCustomColors(custom);
  return chosen;
}

}  // namespace

void chooseLineColor(MeasurementWindow& window) {
  Color color = window.setup().settings().lineColor;
  if (!chooseWithCustomColors(window, color)) {
    return;
  }
  window.setup().setLineColor(color);
  window.plotView().setCurvePen(Pen{color, 1, PenStyle::Solid});
  window.window().invalidate();
}

void chooseBackgroundColor(MeasurementWindow& window) {
  Color color = window.setup().settings().backgroundColor;
  if (chooseWithCustomColors(window, color)) {
    window.setup().setBackgroundColor(color);
    window.window().invalidate();
  }
}

}  // namespace tarnivex
