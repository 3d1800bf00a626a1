/*
 * Analyses the given points afresh with the request's window and cell, and prints the resulting
 * problem, if there is one, after the file's name.
 */
#include "runner/analysis_note.h"

#include "analysis/chrono_analysis.h"
#include "platform/displayed_name.h"

namespace tarnivex {

void noteAnalysisProblem(Console& console, const std::string& path,
                         std::span<const MeasuredPoint> points, const AnalysisRequest& request) {
  const ChronoAnalysis analysis = analyseChronoamperogram(points, request.window, request.cell);
  if (!analysis.problem.empty()) console.message(displayedName(path) + ": " + analysis.problem);
}

}  // namespace tarnivex
