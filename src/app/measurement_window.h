#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/chrono_analysis_window.h"
#include "calibration/calibration_table.h"
#include "devices/device_modules.h"
#include "display/plot_view.h"
#include "engine/acquisition.h"
#include "engine/acquisition_view.h"
#include "engine/measurement_outputs.h"
#include "engine/measurement_session.h"
#include "engine/measurement_setup.h"
#include "files/file_commands.h"
#include "files/file_view.h"
#include "files/workspace_file.h"
#include "journal/measurement_journal.h"
#include "model/measurement.h"
#include "platform/platform.h"
#include "platform/startup_problem.h"
#include "platform/window.h"
#include "printing/print_file_choice.h"

namespace tarnivex {

// The program's one main window and its composition root. It composes one
// measurement session (the set-up, the measurement, the acquisition, the
// journal and the calibration table) with the plot view, implements their
// view interfaces on the platform window, dispatches every command through
// the command table (command_table.cpp) and sequences the commands that
// span features (command_handlers.h).
class MeasurementWindow final : public WindowHandler {
 public:
  static constexpr int kRunTimerId = 0;
  // Once, right after a tick that reported a problem: the problem's box
  // opens there, outside the run timer's tick, which the windowing system
  // does not deliver again while it is still in it.
  static constexpr int kNoticeTimerId = 1;

  // Builds the window hidden: menu, icon, tool bar and status line, then
  // loads the settings and the calibration and notes the start-up directory.
  MeasurementWindow(Platform& platform, const DeviceModules& modules);
  ~MeasurementWindow() override;
  MeasurementWindow(const MeasurementWindow&) = delete;
  MeasurementWindow& operator=(const MeasurementWindow&) = delete;

  // Once the window exists: plot rectangle, run state, curve pen, electrode
  // items the potentiostat does not support removed, check marks, potential
  // field.
  void setUpWindow();
  // Shows the window, loads the keys and reports each file that was there
  // at the start but could not be used (settings, calibration, instrument,
  // the modules' own configuration), with what is used instead.
  void show();
  // A file the program could not use at its start that the window did not
  // read itself (the instrument file): said with the others when the window
  // is shown.
  void addStartupProblem(const StartupProblem& problem);

  // WindowHandler
  void onCommand(int id) override;
  void onPaint(DrawContext& dc) override;
  void onSize(Size clientSize) override;
  void onActivate(Activation activation) override;
  void onTimer(int timerId) override;
  // The click readout (stopped, inside the frame) and the double clicks
  // beside the plot and on the potential field.
  void onLeftButtonDown(Point p) override;
  void onLeftDoubleClick(Point p) override;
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
  // The potential field of the status line shows the set-up's text.
  void showPotentialText();
  // Shows the problems the acquisition reported during the command that
  // just ended, once it has ended. Those of a run's tick wait for the notice
  // timer, so that the run's ticks go on while their box is open.
  void showPendingProblems();

  // ---- The owners ----
  MeasurementSession& session() { return session_; }
  MeasurementSetup& setup() { return session_.setup(); }
  const MeasurementSetup& setup() const { return session_.setup(); }
  Measurement& measurement() { return session_.measurement(); }
  const Measurement& measurement() const { return session_.measurement(); }
  Acquisition& acquisition() { return session_.acquisition(); }
  const Acquisition& acquisition() const { return session_.acquisition(); }
  PlotView& plotView() { return plotView_; }
  const PlotView& plotView() const { return plotView_; }
  // The run journal of the measurement in memory.
  MeasurementJournal& journal() { return session_.journal(); }
  const CalibrationTable& calibration() const { return session_.calibration(); }
  // A calibration handed back (a calibration dialog's OK); the acquisition
  // uses it from its next reading or DAC setting.
  void setCalibration(const CalibrationTable& table) { session_.setCalibration(table); }
  FileDialogs& fileDialogs() { return fileDialogs_; }
  // The output file the print dialog offers at the next print.
  PrintFileChoice& printFileChoice() { return printFileChoice_; }
  // The file operations' view of this window.
  FileView& fileView() { return fileView_; }
  // The overlays kept in the workspace for the next start; a failed write
  // is reported, the overlays stay as they are.
  void keepOverlays();
  // What draws the figures of File, Export figure (the Qt layer's, given
  // by the program's entry); without it a figure cannot be written and the
  // command says so.
  void setFigureFiles(FigureFilesSource files) { figureFiles_ = std::move(files); }
  const FigureFilesSource& figureFiles() const { return figureFiles_; }

  Window& window() { return *window_; }
  Platform& platform() { return platform_; }
  const DeviceModules& modules() const { return modules_; }
  // The current directory at start-up, where the settings file is written.
  const std::string& startDirectory() const { return startDirectory_; }
  // The program's own settings beyond the settings record, read at the start
  // from the start-up folder; the parts that keep a setting there write it
  // through this one object.
  WorkspaceFile& workspace() { return workspace_; }
  // The analysis window (Work, Analysis), also while it is closed.
  ChronoAnalysisWindow& analysisWindow() { return analysisWindow_; }

 private:
  // The acquisition's view: status fields, calibration items, the run timer,
  // messages, the title and the live curve.
  class AcquisitionScreen final : public AcquisitionView {
   public:
    explicit AcquisitionScreen(MeasurementWindow& window) : window_(window) {}
    void setStatusText(int field, std::string_view text) override;
    void enableCalibration(bool enabled) override;
    void startRunTimer(std::int32_t intervalMs) override;
    void stopRunTimer() override;
    void showMessage(int code) override;
    void explainRefusal(std::string_view reason) override;
    void reportProblem(std::string_view text) override;
    void beginLiveCurve() override;
    void plotLivePoint(const MeasuredPoint& point) override;
    void endLiveCurve() override;

   private:
    MeasurementWindow& window_;
  };

  // The window title follows the measurement's, and the analysis window
  // its points.
  class TitleScreen final : public MeasurementListener {
   public:
    explicit TitleScreen(MeasurementWindow& window) : window_(window) {}
    void pointsReplaced(const Measurement& measurement) override;
    void titleChanged(const Measurement& measurement) override;

   private:
    MeasurementWindow& window_;
  };

  // The file operations' view: the state field, the title, messages and the
  // redraw.
  class FileScreen final : public FileView {
   public:
    explicit FileScreen(MeasurementWindow& window) : window_(window) {}
    std::string stateText() override;
    void setStateText(std::string_view text) override;
    std::string title() override;
    void setTitle(std::string_view title) override;
    void showMessage(int code) override;
    void reportProblem(const std::string& text) override;
    void redrawPlot() override;

   private:
    MeasurementWindow& window_;
  };

  void createToolBar();
  PlotAxes plotAxes() const;
  // The overlays the workspace names, read at start; a file that is gone
  // or cannot be used is left out, with a start-up message naming it.
  void loadOverlays();
  // A figure size in the workspace that cannot be used, said at start.
  void checkFigureSize();
  // The overlays and the legend on dc, behind and beside the curve.
  void drawOverlays(DrawContext& dc);
  void drawLegend(DrawContext& dc);

  Platform& platform_;
  DeviceModules modules_;
  std::unique_ptr<Window> window_;
  AcquisitionScreen acquisitionScreen_{*this};
  FileScreen fileView_{*this};
  TitleScreen titleScreen_{*this};
  MeasurementSession session_;
  WorkspaceFile workspace_{""};
  ChronoAnalysisWindow analysisWindow_{platform_, workspace_, session_.measurement()};
  PlotView plotView_;
  FileDialogs fileDialogs_{platform_};
  FigureFilesSource figureFiles_;
  PrintFileChoice printFileChoice_;
  std::string startDirectory_;
  std::vector<std::string> pendingProblems_;
  bool showingProblems_ = false;
  // Why a settings or calibration file that was there could not be used.
  std::vector<StartupProblem> startupProblems_;
};

}  // namespace tarnivex
