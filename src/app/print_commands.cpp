// File, Page setup and File, Print of the main window (printing/).
#include "app/measurement_window.h"
#include "printing/page_setup_dialog.h"
#include "printing/print_measurement.h"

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

void MeasurementWindow::editPageLayout() {
  tarnivex::editPageLayout(platform_, settings.pageLayout);
}

void MeasurementWindow::printMeasurement() {
  WindowPrintingView view(*this);
  tarnivex::printMeasurement(platform_, view,
                             {settings, timeAxis, currentAxis, points, fileName, untitled});
}

}  // namespace tarnivex
