/*
 * Checks the JSON text made from a chronoamperometric analysis and the file that holds it. The
 * formatter is compared with a complete literal, so key order, indentation and number form are all
 * fixed by it. Numbers are then parsed back to show that no digit is lost. The last test goes the
 * whole way from measured points through the analysis window to the disk, and uses the formatter's
 * own text as its expectation.
 */
#include "files/analysis_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/file_test_support.h"

namespace tarnivex {
namespace {

using testing::ScriptedSystemServices;
using testing::TempDir;

TEST(AnalysisJson, EveryKeyInItsPlaceAndNullForWhatIsAbsent) {
  ChronoAnalysis analysis;
  analysis.points = 181;
  analysis.firstTime = 10.0;
  analysis.lastTime = 100.0;
  analysis.charge = 1.25e-4;
  // In order: slope, its standard error, intercept, its standard error, r2 and the number of
  // points. The count has no key in the "cottrell" object. The Anson fit is left unset, and its
  // object still appears with five nulls, so a reader finds the same keys in either case.
  analysis.cottrell = LineFit{1.2e-5, 3e-8, 6.8e-6, 1e-8, 0.9991, 181};
  analysis.steadyMean = 7.1e-6;
  analysis.diffusionCottrell = 9.97e-6;
  analysis.problem = "The window holds points before 0 s.";  // not part of the file
  const CellParameters cell{1.0, 0.0707, 1.0, std::nullopt};
  EXPECT_EQ(formatAnalysisJson(analysis, cell),
            "{\n"
            "  \"points\": 181,\n"
            "  \"window_s\": [10, 100],\n"
            "  \"charge_C\": 0.000125,\n"
            "  \"cottrell\": {\n"
            "    \"slope_A_s05\": 1.2e-05,\n"
            "    \"slope_se\": 3e-08,\n"
            "    \"intercept_A\": 6.8e-06,\n"
            "    \"intercept_se\": 1e-08,\n"
            "    \"r2\": 0.9991\n"
            "  },\n"
            "  \"anson\": {\n"
            "    \"slope_C_s-05\": null,\n"
            "    \"slope_se\": null,\n"
            "    \"intercept_C\": null,\n"
            "    \"intercept_se\": null,\n"
            "    \"r2\": null\n"
            "  },\n"
            "  \"steady_state_A\": {\n"
            "    \"mean\": 7.1e-06,\n"
            "    \"sd\": null\n"
            "  },\n"
            "  \"parameters\": {\n"
            "    \"electrons\": 1,\n"
            "    \"area_cm2\": 0.0707,\n"
            "    \"concentration_mM\": 1,\n"
            "    \"diffusion_cm2_s\": null\n"
            "  },\n"
            "  \"derived\": {\n"
            "    \"diffusion_cottrell_cm2_s\": 9.97e-06,\n"
            "    \"diffusion_anson_cm2_s\": null,\n"
            "    \"concentration_cottrell_mM\": null,\n"
            "    \"concentration_anson_mM\": null\n"
            "  }\n"
            "}\n");
  // An empty window: no times.
  EXPECT_NE(formatAnalysisJson({}, {}).find("\"window_s\": null,\n"), std::string::npos);
}

// The comparison is exact, without tolerance. 0.1 + 1e-17 is the double next above 0.1, which 16
// digits cannot tell from it; 5e-324 and 1.797...e308 are the smallest and largest positive
// doubles.
TEST(AnalysisJson, EveryNumberReadsBackAsTheSameDouble) {
  const std::vector<double> values = {1.0 / 3.0,
                                      -2.0 / 3.0,
                                      1e-300,
                                      -9.87654321987e-4,
                                      0.1 + 1e-17,
                                      5e-324,
                                      1.7976931348623157e308};
  for (double value : values) {
    ChronoAnalysis analysis;
    analysis.charge = value;
    const std::string json = formatAnalysisJson(analysis, {});
    // 12 is the length of the key with its quotes, colon and space, so the parse starts at the
    // number; strtod stops by itself at the comma.
    const std::size_t at = json.find("\"charge_C\": ") + 12;
    EXPECT_EQ(std::strtod(json.c_str() + at, nullptr), value) << json.substr(at, 30);
  }
}

TEST(AnalysisJson, TheFileHoldsTheAnalysisOfThePointsOrNothingWithoutSpace) {
  TempDir dir;
  ScriptedSystemServices system(dir.path(), dir.path());
  // i = 1e-6 / sqrt(t) + 1e-7 at 1 s to 10 s.
  std::vector<MeasuredPoint> points;
  for (int k = 1; k <= 10; ++k) {
    points.push_back(
        {Real6::of(k), Real6::of(1e-6L / std::sqrt(static_cast<long double>(k)) + 1e-7L)});
  }
  // Both ends of the window count: of the points at 1 s to 10 s, those at 2 s to 9 s remain, which
  // are the 8 expected below.
  const AnalysisRequest request{{2.0, 9.0}, {}};
  ASSERT_TRUE(exportAnalysisJson(dir.file("run.json"), points, request, system).ok());
  std::ifstream file(dir.file("run.json"));
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(),
            formatAnalysisJson(analyseChronoamperogram(points, request.window, {}), {}));
  EXPECT_NE(text.str().find("\"points\": 8,"), std::string::npos) << text.str();

  // One byte short of the space the export asks for. The refusal must come before the file is
  // created, hence the check that no file exists.
  system.free = kAnalysisJsonBytes - 1;
  const WriteResult refused = exportAnalysisJson(dir.file("full.json"), points, request, system);
  EXPECT_EQ(refused.outcome, WriteOutcome::DiskFull);
  EXPECT_FALSE(std::filesystem::exists(dir.file("full.json")));
}

}  // namespace
}  // namespace tarnivex
