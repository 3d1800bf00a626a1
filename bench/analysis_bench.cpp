// The analysis of a full run (16000 points): the whole analysis of a
// chronoamperogram (charge, the Cottrell and Anson fits, the steady state,
// the diffusion coefficient), as a new window or new parameters ask for it,
// against one pass that only sums the points' currents, in the same run;
// and the running analysis' cost of one more point early in a run and at
// its end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "analysis/chrono_analysis.h"

namespace tarnivex {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kPoints = 16000;

// A decay on a steady current every 0.05 s, with a little noise.
std::vector<MeasuredPoint> decay() {
  std::vector<MeasuredPoint> points;
  std::uint64_t state = 0x5EED;
  for (std::size_t k = 1; k <= kPoints; ++k) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const long double noise = static_cast<long double>(state >> 11) / 9007199254740992.0L - 0.5L;
    const long double t = 0.05L * static_cast<long double>(k);
    points.push_back(
        {Real6::of(t), Real6::of((1.2e-5L / std::sqrt(t) + 6.8e-6L) * (1 + 0.01L * noise))});
  }
  return points;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double microsecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void BM_FullAnalysisAgainstASumOfTheCurrents(benchmark::State& state) {
  const std::vector<MeasuredPoint> points = decay();
  const AnalysisWindow window{10.0, std::nullopt};
  const CellParameters cell{1.0, 0.0707, 1.0, std::nullopt};
  std::vector<double> full;
  std::vector<double> sum;
  for (auto _ : state) {
    // In turns, so that both see the same machine.
    Clock::time_point start = Clock::now();
    ChronoAnalysis analysis = analyseChronoamperogram(points, window, cell);
    benchmark::DoNotOptimize(analysis);
    full.push_back(microsecondsSince(start));

    start = Clock::now();
    long double total = 0;
    for (const MeasuredPoint& point : points) total += point.current.toLongDouble();
    benchmark::DoNotOptimize(total);
    sum.push_back(microsecondsSince(start));
  }
  state.counters["full_us"] = median(full);
  state.counters["sum_us"] = median(sum);
  state.counters["ratio"] = median(full) / median(sum);
}
BENCHMARK(BM_FullAnalysisAgainstASumOfTheCurrents)->Unit(benchmark::kMillisecond);

// One point more, with the result asked for as a live window asks after
// each point: at 10 points and at 15990.
void BM_RunningAnalysisPointEarlyAndLate(benchmark::State& state) {
  const std::vector<MeasuredPoint> points = decay();
  const CellParameters cell{1.0, 0.0707, 1.0, std::nullopt};
  std::vector<double> early;
  std::vector<double> late;
  for (auto _ : state) {
    RunningChronoAnalysis running;
    running.reset({}, {}, cell);
    for (std::size_t k = 0; k < points.size(); ++k) {
      const bool timed = (k >= 10 && k < 110) || k >= kPoints - 100;
      const Clock::time_point start = Clock::now();
      running.add(points[k]);
      ChronoAnalysis result = running.result();
      benchmark::DoNotOptimize(result);
      if (timed) (k < 110 ? early : late).push_back(microsecondsSince(start) * 1000);
    }
  }
  state.counters["point_ns_10"] = median(early);
  state.counters["point_ns_15900"] = median(late);
  state.counters["late_over_early"] = median(late) / median(early);
}
BENCHMARK(BM_RunningAnalysisPointEarlyAndLate)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnivex
