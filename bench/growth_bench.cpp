// How the costs of the file operations grow with the number of points: a
// save, a load, the text export and the CSV export of 1,000, 4,000 and
// 16,000 points, the sizes measured in turns within one run (the fsync left
// out, so that only the program's own work is compared). Counters per
// operation: us_1000, us_4000 and us_16000 (medians) and growth, the cost at
// 16,000 points against the cost at 4,000 (goal: linear, at most 4.4), with
// growth_1000_to_4000 beside it.
// plot_bench reports the same for the repaint.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/csv_export.h"
#include "files/measurement_file.h"
#include "files/settings.h"
#include "files/text_export.h"
#include "platform/system_services.h"
#include "values/value_text.h"

#include "bench_support.h"

namespace tarnivex {
namespace {

using bench::BenchDir;
using bench::BenchSystem;

using Clock = std::chrono::steady_clock;

constexpr std::array<std::size_t, 3> kSizes = {1000, 4000, 16000};

// A run of count points over 100 s: a decay with noise, so that the digits
// vary from point to point as a real run's do.
std::vector<MeasuredPoint> run(std::size_t count) {
  std::vector<MeasuredPoint> points(count);
  for (std::size_t k = 0; k < count; ++k) {
    const long double t = 100.0L * static_cast<long double>(k) / static_cast<long double>(count);
    const long double current =
        1e-6L * (0.8L * std::exp(-t / 12.5L) + 0.05L * std::sin(static_cast<long double>(k)));
    points[k] = {Real6::of(t), Real6::of(current)};
  }
  return points;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Times operation at every size in turns; operation gets the points and a
// file name of their own for each size.
void measureGrowth(
    benchmark::State& state,
    const std::function<void(const std::vector<MeasuredPoint>&, const std::string&)>& operation,
    const std::function<void(const std::vector<MeasuredPoint>&, const std::string&)>& prepare =
        nullptr) {
  const BenchDir dir;
  std::array<std::vector<MeasuredPoint>, kSizes.size()> points;
  std::array<std::string, kSizes.size()> paths;
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    points[i] = run(kSizes[i]);
    paths[i] = dir.file("run-" + std::to_string(kSizes[i]));
    if (prepare) prepare(points[i], paths[i]);
  }
  std::array<std::vector<double>, kSizes.size()> us;
  for (auto _ : state) {
    double total = 0;
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
      const auto start = Clock::now();
      operation(points[i], paths[i]);
      const double t = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      us[i].push_back(t);
      total += t;
    }
    state.SetIterationTime(total / 1e6);
  }
  std::array<double, kSizes.size()> medians{};
  for (std::size_t i = 0; i < kSizes.size(); ++i) {
    medians[i] = median(us[i]);
    state.counters["us_" + std::to_string(kSizes[i])] = medians[i];
  }
  state.counters["growth"] = medians[2] / medians[1];
  state.counters["growth_1000_to_4000"] = medians[1] / medians[0];
}

const Settings& settings() {
  static const Settings s = defaultSettings();
  return s;
}

void Save(benchmark::State& state) {
  const BenchSystem system;
  const MeasurementHeader header = headerFromSettings(settings());
  measureGrowth(state, [&](const std::vector<MeasuredPoint>& points, const std::string& path) {
    if (!saveMeasurementFile(path, points, header, system, FileSync::Skip).ok()) std::abort();
  });
}
BENCHMARK(Save)->UseManualTime()->Unit(benchmark::kMicrosecond);

void Load(benchmark::State& state) {
  const BenchSystem system;
  const MeasurementHeader header = headerFromSettings(settings());
  measureGrowth(
      state,
      [](const std::vector<MeasuredPoint>& points, const std::string& path) {
        const MeasurementLoad load = loadMeasurementFile(path);
        if (!load.ok() || load.data->points.size() != points.size()) std::abort();
        benchmark::DoNotOptimize(load);
      },
      [&](const std::vector<MeasuredPoint>& points, const std::string& path) {
        if (!saveMeasurementFile(path, points, header, system, FileSync::Skip).ok()) std::abort();
      });
}
BENCHMARK(Load)->UseManualTime()->Unit(benchmark::kMicrosecond);

void TextExport(benchmark::State& state) {
  const BenchSystem system;
  AxisRange time;
  AxisRange current;
  if (!parseTimeAxis(settings().timeAxis, time) ||
      !parseCurrentAxis(settings().currentAxis, current)) {
    state.SkipWithError("the default axes do not parse");
    return;
  }
  measureGrowth(state, [&](const std::vector<MeasuredPoint>& points, const std::string& path) {
    if (!exportTextFile(path, points, settings(), time, current, system, FileSync::Skip).ok()) {
      std::abort();
    }
  });
}
BENCHMARK(TextExport)->UseManualTime()->Unit(benchmark::kMicrosecond);

void CsvExport(benchmark::State& state) {
  const BenchSystem system;
  measureGrowth(state, [&](const std::vector<MeasuredPoint>& points, const std::string& path) {
    if (!exportCsvFile(path, points, settings(), std::nullopt, system, FileSync::Skip).ok()) {
      std::abort();
    }
  });
}
BENCHMARK(CsvExport)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The load again with the C library keeping the memory it hands out: by
// default it maps each block above 128 KiB afresh and gives it back when it
// is freed, so that a load holding a block that large at one size only
// (the whole 224,763-byte file of 16,000 points, as the load once read it)
// pays the page faults of memory used for the first time at that size
// alone. The load reads the file in fixed blocks and keeps only the points,
// in a block of one size whatever their number (the room the measurement
// reserves), touched as far as the points go, so both figures should
// agree; a growth here below the one of Load would show such a block
// again. Last of the benchmarks, as the setting holds for the rest
// of the process.
void LoadWithMemoryKept(benchmark::State& state) {
  ::mallopt(M_MMAP_THRESHOLD, 64 << 20);
  ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
  Load(state);
}
BENCHMARK(LoadWithMemoryKept)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnivex
