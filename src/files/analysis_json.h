#pragma once

#include <span>
#include <string>

#include "analysis/chrono_analysis.h"
#include "files/file_result.h"
#include "model/measured_point.h"
#include "platform/system_services.h"

namespace tarnivex {

// What the analysis of a measurement is asked for: the time window and the
// cell.
struct AnalysisRequest {
  AnalysisWindow window;
  CellParameters cell;
};

// The free-space estimate of an analysis file.
inline constexpr std::uint64_t kAnalysisJsonBytes = 4096;

// The analysis as one JSON object, its keys in this order: points,
// window_s ([first, last] time of the points used), charge_C, cottrell
// {slope_A_s05, slope_se, intercept_A, intercept_se, r2}, anson
// {slope_C_s-05, slope_se, intercept_C, intercept_se, r2}, steady_state_A
// {mean, sd}, parameters {electrons, area_cm2, concentration_mM,
// diffusion_cm2_s} (the cell as given) and derived
// {diffusion_cottrell_cm2_s, diffusion_anson_cm2_s,
// concentration_cottrell_mM, concentration_anson_mM}. Every key is always
// there; a value that is absent is null. Each number is the shortest
// decimal that reads back as the same double. UTF-8 (ASCII), two spaces of
// indent, lines end in LF.
std::string formatAnalysisJson(const ChronoAnalysis& analysis, const CellParameters& cell);

// Analyses points as asked and writes the JSON to path: the free-space check
// first (DiskFull), then a safe replace (Failed with the reason; the old
// file stays).
WriteResult exportAnalysisJson(const std::string& path, std::span<const MeasuredPoint> points,
                               const AnalysisRequest& request, const SystemServices& system,
                               FileSync sync = FileSync::Durable);

}  // namespace tarnivex
