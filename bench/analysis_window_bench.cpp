// The analysis window's cost to a run, on the real Qt window with the
// simulated instrument bound from its module directory, on X11 (under Xvfb
// from scripts/bench.sh; QT_QPA_PLATFORM chooses another platform).
//
// BM_LiveTickWithAnalysisWindow: ticks of a recording run that holds 15,990
// points (a run ends at 16,000), in blocks of ticks with the analysis window closed and blocks
// with it open (each opening analyses the points anew, outside the
// time measured). A tick is timed from the acquisition's tick to the end of
// the event processing after it, so that the repaints it asked for (the
// main window's segment, the analysis window's results and plots) are in
// it. The TIMERS clock moves by 1 ms at every reading and the damping is 0:
// a tick costs only its own work. The window shows the points a tick hands
// it at its next refresh, at most every 100 ms, outside the run's ticks;
// after each block of ticks the benchmark waits for that refresh and times
// the event processing that makes it (the analysis of the block's points,
// the result texts and the plots repainted). Counters: tick_us_closed and
// tick_us_open are medians, ratio is their quotient (goal: at most 1.1),
// open_p99_us and closed_p99_us the 99th percentiles of each, and
// refresh_us the median refresh (40 new points each).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/measurement_window.h"
#include "devices/bound_modules.h"
#include "platform/qt/qt_platform.h"
#include "resources/command_ids.h"

#include "bench_support.h"

namespace tarnivex {
namespace {

using bench::SteppingTimers;

// The Qt platform and the bound simulated modules (an instrument of this
// process's own). It lives until the process ends: Qt cannot be torn down
// from the exit handlers.
struct Fixture {
  Fixture() {
    ::setenv("QT_QPA_PLATFORM", "xcb", 0);
    directory = std::filesystem::temp_directory_path() /
                ("tarnivex-analysis-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    std::filesystem::current_path(directory);
    std::ofstream(directory / "tarnivex-sim.conf") << "instrument = bench-" << ::getpid() << "\n";
    std::string problem;
    platform = QtPlatform::create(argc, argv, problem);
    if (!platform) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      std::exit(1);
    }
    modules = BoundModules::bind(TARNIVEX_MODULE_DIR);
    if (!modules->modules().adc.adcReady()) {
      std::fprintf(stderr, "the simulated modules did not load from %s\n", TARNIVEX_MODULE_DIR);
      std::exit(1);
    }
    // The program starts in this folder (its workspace file stays here),
    // which goes when the benchmark ends.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                      ("tarnivex-analysis-bench-" + std::to_string(::getpid())),
                                  ignored);
    });
  }

  int argc = 1;
  char name[9] = "tarnivex";
  char* argv[2] = {name, nullptr};
  std::filesystem::path directory;
  std::unique_ptr<QtPlatform> platform;
  std::unique_ptr<BoundModules> modules;
};

Fixture& fixture() {
  static Fixture* f = new Fixture;
  return *f;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const std::size_t index =
      std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(p * v.size())) - 1);
  return v[index];
}

// The earlier points of a run: a current decaying as t^-1/2 with a steady
// part, every 3.75 ms of the first 60 s.
std::vector<MeasuredPoint> earlierPoints(std::size_t count) {
  std::vector<MeasuredPoint> points;
  points.reserve(Measurement::kPointRoom);
  for (std::size_t i = 1; i <= count; ++i) {
    const long double t = 60.0L * static_cast<long double>(i) / static_cast<long double>(count);
    points.push_back({Real6::of(t), Real6::of(2e-7L / std::sqrt(t) + 1e-8L)});
  }
  return points;
}

constexpr std::size_t kPoints = 16000;
constexpr int kBlock = 40;

void BM_LiveTickWithAnalysisWindow(benchmark::State& state) {
  Fixture& f = fixture();
  DeviceModules real = f.modules->modules();
  SteppingTimers timers(real.timers);
  const DeviceModules devices{timers, real.kivo, real.dac, real.adc};
  auto window = std::make_unique<MeasurementWindow>(*f.platform, devices);
  window->setUpWindow();
  window->show();
  window->setup().setStopIfMaxTime(false);
  window->journal().setFolder(f.directory.string());
  window->acquisition().setJournal(nullptr);
  window->setup().setDamping(0);
  window->setup().setPeriod(Real6::of(100.0L));  // no tick of the timer meanwhile
  QApplication::processEvents();
  window->acquisition().run();
  if (window->acquisition().state() != RunState::Measuring) {
    state.SkipWithError("the run did not start");
    return;
  }
  // The run holds 15,990 points before each tick (a run stops at its
  // 16,000th); the tick's point goes again afterwards, outside the time
  // measured.
  std::vector<MeasuredPoint> points = earlierPoints(kPoints - 10);
  const std::int32_t zero = static_cast<std::int32_t>(
      std::lround(window->acquisition().startTime().toLongDouble() * 1000.0L));
  int turn = 0;
  auto tick = [&] {
    window->measurement().replacePoints(points);
    // Each point later than the one before, as in a run.
    timers.clock = zero + 60000 + 10 * ++turn;
    const auto start = std::chrono::steady_clock::now();
    window->acquisition().tick();
    QApplication::processEvents();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
  };

  std::vector<double> closedUs;
  std::vector<double> openUs;
  std::vector<double> refreshUs;
  double seconds = 0;
  for (auto _ : state) {
    for (int k = 0; k < kBlock; ++k) {
      closedUs.push_back(tick());
      seconds += closedUs.back() / 1e6;
    }
    window->measurement().replacePoints(points);
    window->onCommand(command::kAnalysis);
    // The window shown and painted before the first tick is timed.
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    if (!window->analysisWindow().isOpen()) {
      state.SkipWithError("the analysis window did not open");
      return;
    }
    for (int k = 0; k < kBlock; ++k) {
      openUs.push_back(tick());
      seconds += openUs.back() / 1e6;
    }
    // The refresh: timed from the event processing in which the window
    // takes the points to the end of the repaints that follow it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const std::size_t before = window->analysisWindow().analysis().points;
    double refresh = 0;
    while (window->analysisWindow().analysis().points == before &&
           std::chrono::steady_clock::now() < deadline) {
      const auto start = std::chrono::steady_clock::now();
      QApplication::processEvents();
      refresh = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count();
    }
    for (int k = 0; k < 3; ++k) {
      const auto start = std::chrono::steady_clock::now();
      QApplication::processEvents();
      refresh += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                     .count();
    }
    refreshUs.push_back(refresh);
    if (window->acquisition().state() != RunState::Measuring ||
        window->analysisWindow().analysis().points < kPoints - 10 + kBlock) {
      state.SkipWithError("the analysis window did not follow the run");
      return;
    }
    window->analysisWindow().close();
    QApplication::processEvents();
    state.SetIterationTime(seconds);
    seconds = 0;
  }
  window->acquisition().setJournal(&window->journal());
  window->acquisition().stop();
  window->journal().giveUp();
  const double closed = median(closedUs);
  const double open = median(openUs);
  state.counters["tick_us_closed"] = closed;
  state.counters["tick_us_open"] = open;
  state.counters["ratio"] = open / closed;
  state.counters["open_p99_us"] = percentile(openUs, 0.99);
  state.counters["closed_p99_us"] = percentile(closedUs, 0.99);
  state.counters["refresh_us"] = median(refreshUs);
  window.reset();
}
BENCHMARK(BM_LiveTickWithAnalysisWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace tarnivex
