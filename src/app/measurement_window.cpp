#include "app/measurement_window.h"

#include <array>

#include "app/messages.h"
#include "calibration/calibration_file.h"
#include "display/plot_geometry.h"
#include "files/settings_file.h"
#include "resources/icons.h"
#include "resources/main_accelerators.h"
#include "resources/main_menu.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

struct ToolButton {
  int id;
  const char* text;
};
constexpr std::array<ToolButton, 5> kToolButtons = {{
    {command::kRun, "R"},
    {command::kPause, "P"},
    {command::kStop, "S"},
    {command::kMeasurement, "M"},
    {command::kDescription, "D"},
}};
constexpr int kButtonWidth = 30;
constexpr int kToolBarHeight = 20;

// The black frames of the status line: x and width; the sixth stays empty.
constexpr std::array<std::array<int, 2>, 6> kStatusFrames = {{
    {150, 91},
    {240, 81},
    {320, 81},
    {400, 81},
    {480, 61},
    {540, 700},
}};

struct StatusField {
  int id;
  int x;
  int width;
};
constexpr std::array<StatusField, 5> kStatusFields = {{
    {control::kStateField, 160, 75},
    {control::kPotentialField, 250, 65},
    {control::kTimeField, 330, 65},
    {control::kCurrentField, 410, 65},
    {control::kCountField, 490, 48},
}};

}  // namespace

MeasurementWindow::MeasurementWindow(Platform& platform, const DeviceModules& modules)
    : platform_(platform), modules_(modules), window_(platform.createMainWindow()) {
  window_->setTitle(kProgramCaption);
  window_->setMenu(mainMenu());
  window_->setIcon(programIcon());
  points.reserve(kPointRoom);
  createToolBar();

  SystemServices& system = platform_.system();
  SettingsLoad loadedSettings = loadSettings(system);
  settings = loadedSettings.settings;
  if (!loadedSettings.message.empty()) {
    startupProblems_.push_back(std::move(loadedSettings.message));
  }
  CalibrationLoad loadedCalibration = loadCalibration(system);
  calibration = loadedCalibration.table;
  if (!loadedCalibration.message.empty()) {
    startupProblems_.push_back(std::move(loadedCalibration.message));
  }

  // A stored text that does not parse leaves its value as it was.
  parseTimeAxis(settings.timeAxis, timeAxis);
  parseCurrentAxis(settings.currentAxis, currentAxis);
  long double volts = 0;
  if (parsePotential(settings.potentialText.view(), volts)) {
    potential = Real6::of(volts);
  }

  startDirectory = system.currentDirectory();
  window_->setHandler(this);
}

MeasurementWindow::~MeasurementWindow() {
  // A run still going gives the cell and the modules back, and its drawing
  // context goes before the window it draws on.
  if (runState != RunState::Stopped) {
    stop();
  }
  plotDC.reset();
  if (window_) {
    window_->setHandler(nullptr);
  }
}

void MeasurementWindow::createToolBar() {
  for (std::size_t i = 0; i < kToolButtons.size(); ++i) {
    window_->addPushButton(kToolButtons[i].id, kToolButtons[i].text,
                           Rect::fromPositionAndSize(static_cast<int>(i) * kButtonWidth, 0,
                                                     kButtonWidth, kToolBarHeight));
  }
  for (const auto& [x, width] : kStatusFrames) {
    window_->addStatic(kNoId, "", Rect::fromPositionAndSize(x, 0, width, kToolBarHeight),
                       StaticStyle::BlackFrame);
  }
  for (const StatusField& field : kStatusFields) {
    window_->addStatic(field.id, "",
                       Rect::fromPositionAndSize(field.x, 1, field.width, kToolBarHeight - 2),
                       StaticStyle::Text);
  }
}

void MeasurementWindow::setUpWindow() {
  const Size client = window_->clientSize();
  plot.plotRect = initialPlotRect(client.width, client.height);
  runState = RunState::Stopped;
  dataModified = false;
  untitled = true;
  openFilterIndex = 1;
  saveFilterIndex = 1;
  curvePen = Pen{settings.lineColor, 1, PenStyle::Solid};

  for (std::uint8_t n = 2; n <= 4; ++n) {
    if (!modules_.kivo.kivoSupportsElectrodes(n)) {
      window_->removeMenuItem(command::electrodeItem(n));
    }
  }
  window_->checkMenuItem(command::electrodeItem(settings.electrodes), true);
  if (settings.electrodeOffIfPause) {
    window_->checkMenuItem(command::kElectrodeOffIfPause, true);
  }
  if (settings.stopIfMaxTime) {
    window_->checkMenuItem(command::kStopIfMaxTime, true);
  }
  cursorX = 0;
  window_->setControlText(control::kPotentialField, settings.potentialText.view());
}

void MeasurementWindow::show() {
  window_->show();
  window_->setAccelerators(mainAccelerators());
  for (const std::string& problem : startupProblems_) {
    platform_.messageBox(problem, kProgramCaption, MessageButtons::Ok, MessageIcon::Exclamation);
  }
  startupProblems_.clear();
}

bool MeasurementWindow::onCloseRequest() {
  if (!askToSaveData()) {
    return false;
  }
  onCommand(command::kStop);
  points.clear();
  window_->killTimer(kRunTimerId);
  return true;
}

void MeasurementWindow::exitProgram() { window_->close(); }

}  // namespace tarnivex
