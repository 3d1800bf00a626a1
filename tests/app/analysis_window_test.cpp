#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/chrono_analysis.h"
#include "app/measurement_window.h"
#include "files/workspace_file.h"
#include "resources/analysis_window_template.h"
#include "resources/command_ids.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

namespace ac = analysis_control;

// The analysis window of the main window on the scripted platform.
class AnalysisWindowTest : public WindowTest {
 protected:
  testing::ScriptedDialog* analysis() { return platform.modelessDialog("ANALYSIS"); }
  std::string line(int k) { return analysis()->text(ac::kFirstResult + k); }
  // The lines of the workspace file, without its comment lines.
  std::string workspaceText() {
    const std::vector<std::uint8_t> bytes = bytesOf(std::string(kWorkspaceFileName));
    std::string text;
    std::size_t start = 0;
    const std::string all(bytes.begin(), bytes.end());
    while (start < all.size()) {
      const std::size_t end = all.find('\n', start);
      const std::string l = all.substr(start, end - start);
      if (l.rfind("#", 0) != 0) text += l + "\n";
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return text;
  }
  // The analysis of the measurement's points now, as the window's
  // parameters give it.
  ChronoAnalysis fullAnalysis(const AnalysisWindow& span = {}, const CellParameters& cell = {}) {
    return analyseChronoamperogram(window->measurement().points(), span, cell);
  }
  void type(int field, const std::string& text) { analysis()->type(field, text); }

  // Points of the Cottrell equation for n = 1, A = 0.0707 cm2, C = 1 mM and
  // D = 1e-5 cm2/s, every 0.5 s from 0.5 s to 100 s, as a recovered run.
  void cottrellPoints() {
    const double a = 1 * kFaraday * 0.0707 * 1e-6 * std::sqrt(1e-5 / M_PI);
    std::vector<MeasuredPoint> points;
    for (int k = 1; k <= 200; ++k) {
      const long double t = 0.5L * k;
      points.push_back({Real6::of(t), Real6::of(a / std::sqrt(static_cast<double>(t)))});
    }
    window->measurement().recovered(points);
  }
};

TEST_F(AnalysisWindowTest, OpenedDuringARunItFollowsEachNewPointAndTheRunGoesOn) {
  start();
  std::int32_t zero = 0;
  // A current that decays as the run goes on.
  devices.adc.readings = [&] {
    const double t = (devices.timers.clock - zero) / 1000.0;
    return static_cast<std::uint16_t>(32768 + 12000 / std::sqrt(std::max(t, 0.25)));
  };
  press(command::kRun);
  zero = devices.timers.clock;
  for (int k = 1; k <= 4; ++k) ASSERT_TRUE(tickAt(zero + 1000 * k));

  // Key A, during the run: the window opens beside the main window, which
  // goes on measuring.
  ASSERT_TRUE(screen().pressKey(Key::A));
  ASSERT_NE(analysis(), nullptr);
  EXPECT_EQ(platform.modalDepth(), 0);
  EXPECT_EQ(analysis()->caption(), "Analysis");
  EXPECT_EQ(line(0).substr(0, 11), "Points: 4, ");
  EXPECT_TRUE(runTimer().has_value());

  // The tick only hands the point over; the window's refresh timer shows
  // it, and the points of several ticks before it at once.
  auto points = [&] { return line(0).substr(0, line(0).find(',')); };
  for (int k = 5; k <= 12; ++k) {
    ASSERT_TRUE(tickAt(zero + 1000 * k));
    if (k == 6 || k == 10) continue;
    EXPECT_EQ(analysis()->timers().at(ChronoAnalysisWindow::kRefreshTimerId),
              ChronoAnalysisWindow::kRefreshMs);
    ASSERT_TRUE(analysis()->tick(ChronoAnalysisWindow::kRefreshTimerId));
    EXPECT_EQ(points(), "Points: " + std::to_string(k));
    EXPECT_EQ(analysis()->timers().count(ChronoAnalysisWindow::kRefreshTimerId), 0u);
  }
  const ChronoAnalysis shown = window->analysisWindow().analysis();
  const ChronoAnalysis full = fullAnalysis();
  ASSERT_TRUE(shown.cottrell && full.cottrell && shown.anson && full.anson);
  EXPECT_EQ(shown.points, 12u);
  EXPECT_NEAR(shown.cottrell->slope, full.cottrell->slope, 1e-9 * std::fabs(full.cottrell->slope));
  EXPECT_NEAR(shown.anson->slope, full.anson->slope, 1e-9 * std::fabs(full.anson->slope));
  EXPECT_NEAR(*shown.charge, *full.charge, 1e-9 * std::fabs(*full.charge));

  // Both plots are repainted with the points, the fitted lines (red) and the
  // window's ends (green).
  analysis()->paintPanes();
  int bars = 0;
  int red = 0;
  int green = 0;
  for (const testing::DrawCall& call : analysis()->paneLog.calls) {
    if (call.op == testing::DrawOp::Rectangle && call.brush.color == rgb(0, 0, 200)) ++bars;
    if (call.op == testing::DrawOp::LineTo && call.pen.color == rgb(220, 0, 0)) ++red;
    if (call.op == testing::DrawOp::LineTo && call.pen.color == rgb(0, 150, 0)) ++green;
  }
  EXPECT_GE(bars, 2);
  EXPECT_EQ(red, 2);
  EXPECT_EQ(green, 4);

  // A again brings the same window to the front.
  ASSERT_TRUE(screen().pressKey(Key::A));
  EXPECT_EQ(platform.modelessDialogs.size(), 1u);
  EXPECT_EQ(platform.modelessDialogs.back()->raised, 1);

  // Closed, it follows nothing; reopened, it analyses every point again.
  analysis()->click(ac::kClose);
  EXPECT_EQ(analysis(), nullptr);
  ASSERT_TRUE(tickAt(zero + 13000));
  EXPECT_EQ(window->analysisWindow().analysis().points, 12u);
  command(command::kAnalysis);
  ASSERT_NE(analysis(), nullptr);
  EXPECT_EQ(line(0).substr(0, 12), "Points: 13, ");
}

TEST_F(AnalysisWindowTest, ReplacedPointsAreAnalysedAnew) {
  start();
  command(command::kAnalysis);
  EXPECT_EQ(line(0), "Points: 0");
  EXPECT_EQ(line(2), "Cottrell slope a: not available");
  EXPECT_NE(analysis()->text(ac::kProblemText), "");

  cottrellPoints();  // a recovered run
  EXPECT_EQ(line(0), "Points: 200, from 500.0 ms to 100.0 s");
  EXPECT_EQ(line(2).substr(0, 33), "Cottrell slope a: 12.17 uA s^1/2 ");

  // New clears the measurement (its points not kept).
  platform.messageAnswers.push_back(MessageAnswer::No);
  command(command::kNew);
  EXPECT_EQ(line(0), "Points: 0");
  EXPECT_EQ(window->analysisWindow().analysis().points, 0u);
}

TEST_F(AnalysisWindowTest, ARefusedFieldSaysWhyAndNothingChanges) {
  start();
  command(command::kAnalysis);
  struct Case {
    int field;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {ac::kT1Edit, "soon",
       "From t1: \"soon\" is not a time; type a number with ms, s, min or h, for example 10 s."},
      {ac::kT2Edit, "-3 s", "To t2: \"-3 s\" lies before the run's start; type 0 s or later."},
      {ac::kElectronsEdit, "0", "Electrons n: \"0\" must be above 0, for example 1."},
      {ac::kAreaEdit, "7 cm2",
       "Area A: \"7 cm2\" is not a number; type one without a unit, for example 0.0707."},
      {ac::kConcentrationEdit, "-1", "Concentration C: \"-1\" must be above 0, for example 1."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform.messageBoxes.clear();
    type(c.field, c.text);
    analysis()->click(ac::kApply);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, c.message);
    EXPECT_EQ(platform.messageBoxes[0].caption, "Analysis");
    EXPECT_EQ(analysis()->focused(), c.field);
    EXPECT_EQ(window->analysisWindow().parameters(), AnalysisParameters{});
    type(c.field, "");
  }
  // A window that ends before it starts.
  platform.messageBoxes.clear();
  type(ac::kT1Edit, "20 s");
  type(ac::kT2Edit, "10 s");
  analysis()->click(ac::kApply);
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text,
            "To t2: \"10 s\" lies before t1 (20 s); the window ends at or after its start.");
  EXPECT_EQ(analysis()->focused(), ac::kT2Edit);
  // The concentration is read only while it is the one given.
  type(ac::kT2Edit, "");
  type(ac::kConcentrationEdit, "much");
  analysis()->click(ac::kDiffusionGiven);
  EXPECT_FALSE(analysis()->enabled(ac::kConcentrationEdit));
  // Not given, it is not read, and what does not read is not kept.
  EXPECT_EQ(analysis()->text(ac::kConcentrationEdit), "");
  type(ac::kDiffusionEdit, "fast");
  platform.messageBoxes.clear();
  analysis()->click(ac::kApply);
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text,
            "Diffusion coefficient D: \"fast\" is not a number; type one without a unit, for "
            "example 1e-5.");
  // Nothing refused reached the workspace file.
  EXPECT_EQ(workspaceText(), "analysis.t1 = 20 s\nanalysis.given = diffusion\n");
}

TEST_F(AnalysisWindowTest, TheParametersSurviveARestartThroughTheWorkspaceFile) {
  start();
  command(command::kAnalysis);
  type(ac::kT1Edit, "10 s");
  type(ac::kT2Edit, "90 s");
  type(ac::kElectronsEdit, "1");
  type(ac::kAreaEdit, "0.0707");
  analysis()->click(ac::kDiffusionGiven);
  type(ac::kDiffusionEdit, "1e-5");
  analysis()->click(ac::kApply);
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_EQ(workspaceText(),
            "analysis.t1 = 10 s\nanalysis.t2 = 90 s\nanalysis.electrons = 1\n"
            "analysis.area_cm2 = 0.0707\nanalysis.given = diffusion\n"
            "analysis.diffusion_cm2_s = 1e-5\n");

  // The program ends and starts again in the same folder.
  window.reset();
  start();
  EXPECT_TRUE(platform.messageBoxes.empty());
  command(command::kAnalysis);
  EXPECT_EQ(analysis()->text(ac::kT1Edit), "10 s");
  EXPECT_EQ(analysis()->text(ac::kT2Edit), "90 s");
  EXPECT_EQ(analysis()->text(ac::kAreaEdit), "0.0707");
  EXPECT_TRUE(analysis()->isChecked(ac::kDiffusionGiven));
  EXPECT_FALSE(analysis()->enabled(ac::kConcentrationEdit));
  cottrellPoints();
  // With D given, the concentration from the Cottrell slope: 1 mM.
  EXPECT_EQ(line(0), "Points: 161, from 10.00 s to 90.00 s");
  EXPECT_EQ(line(9), "C from Cottrell a: 1.000 mM");
}

TEST_F(AnalysisWindowTest, UnusableWorkspaceValuesAreSaidAtTheStartAndTheDefaultsUsed) {
  const std::string text = "analysis.electrons = two\nanalysis.t1 = 5 s\nanalysis.given = both\n";
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  writeFile(std::string(kWorkspaceFileName), bytes);
  start();
  const std::string file = "\"" + folder.file(std::string(kWorkspaceFileName)) + "\"";
  EXPECT_EQ(messageTexts(),
            (std::vector<std::string>{
                "The workspace file " + file +
                    " cannot be used for analysis.electrons: \"two\" is not a number; type one "
                    "without a unit, for example 1. The default is used.",
                "The workspace file " + file +
                    " cannot be used for analysis.given: \"both\" is neither concentration nor "
                    "diffusion. The default is used."}));
  command(command::kAnalysis);
  EXPECT_EQ(analysis()->text(ac::kElectronsEdit), "");
  EXPECT_EQ(analysis()->text(ac::kT1Edit), "5 s");
  EXPECT_TRUE(analysis()->isChecked(ac::kConcentrationGiven));
}

TEST_F(AnalysisWindowTest, AWorkspaceFileThatCannotBeWrittenIsSaid) {
  // A folder where the file should be: it can be neither read nor replaced.
  std::filesystem::create_directory(folder.file(std::string(kWorkspaceFileName)));
  start();
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_NE(platform.messageBoxes[0].text.find("workspace file"), std::string::npos);
  platform.messageBoxes.clear();
  command(command::kAnalysis);
  type(ac::kElectronsEdit, "2");
  analysis()->click(ac::kApply);
  // The value is used all the same.
  EXPECT_EQ(window->analysisWindow().parameters().texts[AnalysisParameters::Electrons], "2");
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  const std::string& said = platform.messageBoxes[0].text;
  EXPECT_EQ(said.rfind("The analysis parameters are used but not kept for the next start: ", 0), 0u)
      << said;
  EXPECT_NE(said.find(kWorkspaceFileName), std::string::npos) << said;
}

TEST_F(AnalysisWindowTest, CopyPutsTheResultsOnTheClipboard) {
  start();
  command(command::kAnalysis);
  type(ac::kElectronsEdit, "1");
  type(ac::kAreaEdit, "0.0707");
  type(ac::kConcentrationEdit, "1");
  analysis()->click(ac::kApply);
  cottrellPoints();
  analysis()->click(ac::kCopy);
  const std::string& text = platform.clipboard;
  const std::vector<std::string> lines = window->analysisWindow().resultLines();
  std::string expected =
      "Tarnivex analysis of an unsaved measurement\n"
      "Window: from the first point after 0 s to the last point\n";
  for (const std::string& l : lines) expected += l + "\n";
  expected += window->analysisWindow().analysis().problem.empty()
                  ? ""
                  : window->analysisWindow().analysis().problem + "\n";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(lines[0], "Points: 200, from 500.0 ms to 100.0 s");
  EXPECT_EQ(lines[1].substr(0, 10), "Charge Q: ");
  EXPECT_EQ(lines[4], "Cottrell R2: 1.00000");
  EXPECT_EQ(lines[9], "D from Cottrell a: 1.00e-5 cm2/s");
  EXPECT_EQ(lines[11], "Given: n = 1, A = 0.0707 cm2, C = 1 mM");
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("nan"), std::string::npos) << l;
  }

  // No clipboard: said, and nothing else changes.
  platform.clipboardWorks = false;
  analysis()->click(ac::kCopy);
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text,
            "The results could not be put on the clipboard: the system has none.");
}

}  // namespace
}  // namespace tarnivex
