// The handlers of File, Page setup and File, Print (printing/).
#include "app/command_handlers.h"
#include "app/measurement_window.h"
#include "printing/page_setup_dialog.h"
#include "printing/print_measurement.h"
#include "resources/command_ids.h"

namespace tarnivex {

namespace {

// The main window as printing sees it: the state field, the cursor and the
// plot.
class WindowPrintingView final : public PrintingView {
 public:
  explicit WindowPrintingView(MeasurementWindow& window) : window_(window) {}
  void showPrintState(std::string_view text) override {
    window_.window().setControlText(control::kStateField, text);
  }
  void setCursor(CursorShape shape) override { window_.window().setCursor(shape); }
  void redrawPlot() override { window_.redrawPlot(); }

 private:
  MeasurementWindow& window_;
};

}  // namespace

void editPageLayout(MeasurementWindow& window) {
  PageLayout layout = window.setup().settings().pageLayout;
  if (editPageLayout(window.platform(), layout)) {
    window.setup().setPageLayout(layout);
  }
}

void printMeasurement(MeasurementWindow& window) {
  const MeasurementSetup& setup = window.setup();
  const Measurement& measurement = window.measurement();
  WindowPrintingView view(window);
  printMeasurement(window.platform(), view, window.printFileChoice(),
                   {setup.settings(), setup.timeAxis(), setup.currentAxis(), measurement.points(),
                    measurement.fileName(), measurement.untitled()});
}

}  // namespace tarnivex
