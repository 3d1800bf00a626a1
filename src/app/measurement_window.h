#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "calibration/calibration_table.h"
#include "devices/device_modules.h"
#include "display/curve_plot.h"
#include "files/measured_point.h"
#include "files/settings.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "resources/command_ids.h"
#include "values/axis.h"
#include "values/real6.h"

namespace tarnivex {

// The program's one main window. It owns the whole state of the program;
// every command, timer tick and mouse message arrives here, and the features
// work on its fields.
class MeasurementWindow : public WindowHandler {
 public:
  // Room of the points collection; a run stops at 16000 points.
  static constexpr std::size_t kPointRoom = 16100;
  static constexpr int kRunTimerId = 0;

  // Builds the window hidden: menu, icon, tool bar and status line, then
  // loads the settings and the calibration, parses the axes and the
  // potential, and notes the start-up directory.
  MeasurementWindow(Platform& platform, const DeviceModules& modules);
  ~MeasurementWindow() override;
  MeasurementWindow(const MeasurementWindow&) = delete;
  MeasurementWindow& operator=(const MeasurementWindow&) = delete;

  // Once the window exists: plot rectangle, run flags, curve pen, electrode
  // items the potentiostat does not support removed, check marks, potential
  // field.
  void setUpWindow();
  // Shows the window, loads the keys and reports settings or calibration
  // files that were there but could not be used.
  void show();

  // WindowHandler
  void onCommand(int id) override;
  void onPaint(DrawContext& dc) override;
  void onSize(Size clientSize) override;
  void onActivate(Activation activation) override;
  // The close-down: the save question first; false (window stays open) when
  // the user cancels it.
  bool onCloseRequest() override;

  // The program's message box of a code; MessageAnswer::None for an unknown
  // code.
  MessageAnswer showMessage(int code);
  // True when the caller may drop the points in memory: they are saved, the
  // user saved them now, or chose not to keep them.
  bool askToSaveData();

  // The plot (frame, labels, zero line): recomputes the scales, draws on
  // contexts of its own and empties the time, current and count fields.
  void drawPlotFrame();
  // Frame and the whole curve; the curve goes on dc.
  void paint(DrawContext& dc);
  // Repaints the whole plot at once, dropping any pending repaint.
  void redrawPlot();

  // The commands of this window without a feature of their own.
  void exitProgram();
  void helpIndex();
  void about();
  // File, Config write: the settings to the settings file of the start-up
  // directory, the only time they are written.
  void configWrite();

  // The File commands New, Open, Save and Save as and Work, Description
  // (files/file_commands.h, files/description_dialog.h).
  void newMeasurement();
  void openFile();
  void saveFile();
  void saveFileAs();
  void editDescription();

  // The acquisition engine (engine/): Run, Pause and Stop (Stop is the same
  // in every state and gives the hardware back), the run's timer tick, the
  // hardware set-up of a run, the parameter dialogs and the run options.
  void run();
  void pause();
  void stop();
  void onTimer(int timerId) override;
  void onTick();
  void applyHardwareSettings();
  void editPotential();
  void editDamping();
  void editPeriod();
  void selectTwoElectrodes();
  void selectThreeElectrodes();
  void selectFourElectrodes();
  void toggleElectrodeOffIfPause();
  void toggleStopIfMaxTime();
  // Work, Measurement (button M): every parameter at once; Setup, ADC
  // module; Help, Module info.
  void showParameters();
  void selectAdcInput();
  void showModuleInfo();
  // The curve pen was replaced (line colour): a run's context draws its next
  // segments with the new pen.
  void curvePenChanged();

  Window& window() { return *window_; }
  Platform& platform() { return platform_; }
  const DeviceModules& modules() const { return modules_; }

  // ---- State, read and written by the features ----
  bool dataModified = false;
  bool untitled = true;
  std::string startDirectory;
  // The measurement's own data file, with its directory: Save writes there
  // wherever the current directory has moved since.
  std::string fileName;
  std::uint32_t openFilterIndex = 1;
  std::uint32_t saveFilterIndex = 1;

  Settings settings;
  CalibrationTable calibration;
  AxisRange timeAxis;
  AxisRange currentAxis;

  RunState runState = RunState::Stopped;
  Real6 startTime;
  Real6 sampleTime;
  Real6 pauseTime;
  std::int32_t averagingWindow = 0;
  std::uint8_t dacRange = 0;
  std::uint16_t dacCode = 0;
  std::uint8_t currentRange = 0;
  std::uint8_t timerNumber = 0;
  Real6 measuredCurrent;
  Real6 potential;

  // The context a run holds from Run to Stop for the live curve.
  std::unique_ptr<DrawContext> plotDC;
  Pen curvePen;
  // plotRect, timeScale, currentScale and penUp.
  CurveState plot;
  std::vector<MeasuredPoint> points;
  std::int16_t cursorX = 0;

 private:
  void createToolBar();

  Platform& platform_;
  DeviceModules modules_;
  std::unique_ptr<Window> window_;
  // Why a settings or calibration file that was there could not be used.
  std::vector<std::string> startupProblems_;
};

}  // namespace tarnivex
