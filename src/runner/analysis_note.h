#pragma once

#include <span>
#include <string>

#include "files/analysis_json.h"
#include "model/measured_point.h"
#include "runner/console.h"

namespace tarnivex {

// After an analysis file is written: why values in it are null, if any
// are for a reason of the points or the cell ("run.json: The window holds
// 2 points; a fit needs at least 3.").
void noteAnalysisProblem(Console& console, const std::string& path,
                         std::span<const MeasuredPoint> points, const AnalysisRequest& request);

}  // namespace tarnivex
