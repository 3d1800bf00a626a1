#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/chrono_analysis.h"
#include "app/analysis_parameters.h"
#include "display/column_plot.h"
#include "files/workspace_file.h"
#include "model/measurement.h"
#include "platform/platform.h"
#include "platform/startup_problem.h"
#include "resources/analysis_window_template.h"

namespace tarnivex {

// The analysis window of the window program: the Cottrell plot (i against
// t^-1/2) and the Anson plot (Q against t^1/2) of the measurement's points
// in the window t1 .. t2 with the fitted lines and the window's ends, the
// results in the program's units, the parameters t1, t2, n, A and C or D,
// and Copy. It does not block the main window. While it is open it follows
// each new point of a run: the run's tick only hands the point over, and
// the window takes the points that came since its last refresh at most
// every kRefreshMs (running sums, a plot per pixel column, each text and
// pane repainted only when what it shows has changed), so that its cost
// does not grow with the number of points and stays out of the run's
// ticks. It analyses anew when the points are replaced (a run started, a
// file loaded, a journal recovered, the measurement cleared) or the
// parameters change. It owns the analysis parameters and writes them to
// the workspace file whenever one changes.
class ChronoAnalysisWindow final : public DialogLogic {
 public:
  static constexpr std::string_view kCaption = "Analysis";
  // The window's timer that takes the points handed over since its last
  // refresh, and how long after the first of them it runs.
  static constexpr int kRefreshTimerId = 1;
  static constexpr int kRefreshMs = 100;

  ChronoAnalysisWindow(Platform& platform, WorkspaceFile& workspace,
                       const Measurement& measurement);
  ~ChronoAnalysisWindow() override;
  ChronoAnalysisWindow(const ChronoAnalysisWindow&) = delete;
  ChronoAnalysisWindow& operator=(const ChronoAnalysisWindow&) = delete;

  // The parameters of the workspace, at the start; a value that cannot be
  // used is said in problems and its default kept.
  void loadParameters(std::vector<StartupProblem>& problems);

  // Opens the window, or brings it to the front when it is open.
  void open();
  bool isOpen() const;
  // Closes it, as its Close button does.
  void close();

  // A run's new point, after the measurement took it: shown at the next
  // refresh.
  void pointAdded(const MeasuredPoint& point);
  // The measurement's points were replaced.
  void pointsReplaced();

  const AnalysisParameters& parameters() const { return parameters_; }
  // The analysis as the window shows it (up to its last refresh).
  const ChronoAnalysis& analysis() const { return analysis_; }
  // What Copy puts on the clipboard: the parameters, every result line and
  // the reason for absent values.
  std::string resultsText() const;
  // The result lines as the window shows them.
  std::vector<std::string> resultLines() const;

  // DialogLogic
  void onInit(DialogControls& controls) override;
  void onCommand(DialogControls& controls, int id, ControlNotification notification) override;
  void onPaintPane(DialogControls& controls, int id, DrawContext& dc) override;
  void onTimer(DialogControls& controls, int timerId) override;

 private:
  void analyseAll();
  // The points handed over since the last refresh, into the analysis and
  // the plots.
  void takePending();
  // The plots' lines and marks and the result texts for the analysis now;
  // panes asked to repaint only where their picture changed.
  void show();
  void apply(DialogControls& controls);
  void copy();
  void fillFields(DialogControls& controls);
  void addToPlots(const MeasuredPoint& point, const ChronoAnalysis& result);
  void report(const std::string& text);

  Platform& platform_;
  WorkspaceFile& workspace_;
  const Measurement& measurement_;
  AnalysisParameters parameters_;
  AnalysisInput input_;
  RunningChronoAnalysis running_;
  ChronoAnalysis analysis_;
  std::vector<MeasuredPoint> pending_;
  bool refreshDue_ = false;
  ColumnPlot cottrell_;
  ColumnPlot anson_;
  std::unique_ptr<ModelessDialog> dialog_;
  // What the window shows now: the result lines and each pane's picture.
  std::array<std::string, analysis_control::kResultLines + 1> shownLines_;
  PlotPicture cottrellShown_;
  PlotPicture ansonShown_;
};

}  // namespace tarnivex
