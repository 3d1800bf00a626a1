// The acquisition engine on the real Qt window (offscreen) and the simulated
// instrument bound from its module directory.
//
// BM_TickAtTenVersusFullRun: one tick of a run with a 0 ms averaging window
// while the run holds 10 points, against one tick while it holds 15990,
// measured in turns within one run. The TIMERS clock of this benchmark moves
// by 1 ms at every reading, so the averaging takes one reading and a tick
// costs only its own work (the module calls, the status texts, the point
// and its segment on the window). Counters: tick_us_10 and tick_us_15990
// are medians; ratio is their quotient (goal: at most 1.1).
//
// BM_TickWithEightOverlays: the same tick at 15990 points with 8 overlays
// of 16000 points in the plot and without them, in turns: a tick draws only
// its own segment, never an overlay. Counters: tick_us_plain,
// tick_us_overlays (medians) and overlay_tick_ratio (goal: 1 within the
// noise).
//
// BM_RealRun: a real run of 60 s (TARNIVEX_BENCH_RUN_SECONDS changes it) at
// a period of 0.05 s with the default damping of 50 % (a 10 ms averaging
// window), driven by the window timer in the Qt event loop. Its timing is
// judged by how far each interval between consecutive point times lies from
// the period: jitter_median_ms and jitter_p99_ms are the median and the 99th
// percentile of |interval - period| (in ms, to the 1 ms of the TIMERS
// clock), largest_jitter_ms the worst. drift_pct is the slope of a
// straight-line fit of point time against point number, against the period,
// in percent: a clock that loses or gains time, whatever the first point's
// offset. The baseline is a bare Qt timer of the same kind and interval
// ticking in the same event loop at the same time, its tick times read from
// the steady clock: baseline_jitter_p99_ms, baseline_drift_pct, and
// jitter_p99_ratio, the run's 99th percentile against the baseline's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/measurement_window.h"
#include "devices/bound_modules.h"
#include "display/plot_overlays.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"
#include "resources/command_ids.h"
#include "values/value_text.h"

#include "bench_support.h"

namespace tarnivex {
namespace {

using bench::SteppingTimers;

// The Qt platform, the bound simulated modules (an instrument of this
// process's own, so that no running program holds it) and the main window.
// It lives until the process ends: Qt cannot be torn down from the exit
// handlers.
struct EngineFixture {
  EngineFixture() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The instrument reads its configuration from the directory the modules
    // are bound in.
    const std::filesystem::path home = std::filesystem::current_path();
    const std::filesystem::path directory = std::filesystem::temp_directory_path() /
                                            ("tarnivex-engine-bench-" + std::to_string(::getpid()));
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
    std::filesystem::current_path(home);
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
    if (!modules->modules().adc.adcReady()) {
      std::fprintf(stderr, "the simulated modules did not load from %s\n", TARNIVEX_MODULE_DIR);
      std::exit(1);
    }
  }

  std::unique_ptr<MeasurementWindow> makeWindow(const DeviceModules& devices) {
    auto window = std::make_unique<MeasurementWindow>(*platform, devices);
    window->setUpWindow();
    window->show();
    window->setup().setStopIfMaxTime(false);
    // Runs keep their journal, as the program's do, away from the folder
    // the benchmark is started in; each benchmark gives it up at its end.
    window->journal().setFolder(std::filesystem::temp_directory_path().string());
    QApplication::processEvents();
    return window;
  }

  int argc = 1;
  char name[9] = "tarnivex";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QtPlatform> platform;
  std::unique_ptr<BoundModules> modules;
};

EngineFixture& fixture() {
  static EngineFixture* f = new EngineFixture;
  return *f;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// How a series of tick times (seconds) keeps a period.
struct TickTiming {
  double jitterMedianMs = 0;
  double jitterP99Ms = 0;
  double largestJitterMs = 0;
  double driftPct = 0;
};

double percentile(std::vector<double> v, double p);

TickTiming timingOf(const std::vector<long double>& times, long double period) {
  std::vector<double> jitter;
  for (std::size_t i = 1; i < times.size(); ++i) {
    jitter.push_back(static_cast<double>(std::fabs(times[i] - times[i - 1] - period) * 1000.0L));
  }
  // Least squares of time against point number: the slope is the period
  // the series keeps on average.
  const long double n = static_cast<long double>(times.size());
  long double meanK = (n - 1) / 2;
  long double meanT = 0;
  for (long double t : times) meanT += t;
  meanT /= n;
  long double sxy = 0;
  long double sxx = 0;
  for (std::size_t k = 0; k < times.size(); ++k) {
    const long double dk = static_cast<long double>(k) - meanK;
    sxy += dk * (times[k] - meanT);
    sxx += dk * dk;
  }
  const long double slope = sxy / sxx;
  return {median(jitter), percentile(jitter, 0.99), *std::max_element(jitter.begin(), jitter.end()),
          static_cast<double>((slope - period) / period * 100.0L)};
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const std::size_t index =
      std::min(v.size() - 1, static_cast<std::size_t>(std::ceil(p * v.size())) - 1);
  return v[index];
}

// Earlier points of a run, spread over the first half of the time axis.
std::vector<MeasuredPoint> earlierPoints(std::size_t count) {
  std::vector<MeasuredPoint> points;
  points.reserve(Measurement::kPointRoom);
  for (std::size_t i = 0; i < count; ++i) {
    const long double t = 50.0L * static_cast<long double>(i) / static_cast<long double>(count);
    points.push_back({Real6::of(t), Real6::of(2e-7L * std::sin(static_cast<double>(i)))});
  }
  return points;
}

void BM_TickAtTenVersusFullRun(benchmark::State& state) {
  EngineFixture& f = fixture();
  DeviceModules real = f.modules->modules();
  SteppingTimers timers(real.timers);
  const DeviceModules devices{timers, real.kivo, real.dac, real.adc};
  std::unique_ptr<MeasurementWindow> window = f.makeWindow(devices);
  window->setup().setDamping(0);
  window->setup().setPeriod(Real6::of(100.0L));  // no tick of the timer meanwhile
  window->acquisition().run();
  if (window->acquisition().state() != RunState::Measuring ||
      window->acquisition().averagingWindow() != 0) {
    state.SkipWithError("the run did not start");
    return;
  }
  std::vector<MeasuredPoint> few = earlierPoints(10);
  std::vector<MeasuredPoint> many = earlierPoints(15990);
  const std::int32_t zero = static_cast<std::int32_t>(
      std::lround(window->acquisition().startTime().toLongDouble() * 1000.0L));

  QtWindow& qtWindow = dynamic_cast<QtWindow&>(window->window());
  // One tick on the given points: the point is taken at 60 s or 60.5 s of
  // run time, so that every tick draws a real segment.
  int turn = 0;
  auto tick = [&](std::vector<MeasuredPoint>& points) {
    window->measurement().replacePoints(std::move(points));
    timers.clock = zero + 60000 + 500 * (turn++ % 2);
    const auto start = std::chrono::steady_clock::now();
    qtWindow.deliverTimer(MeasurementWindow::kRunTimerId);  // as the run timer does
    QApplication::processEvents();                          // the window shows the new segment
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    points = window->measurement().points();
    points.pop_back();
    return us;
  };

  // The three status fields a tick sets (time, current, count), with the
  // texts the two kinds of tick leave, set in turns: within a timer's tick,
  // as a run's tick sets them, and outside one, where each is shown at once.
  constexpr int kTickFields[] = {control::kCurrentField, control::kTimeField, control::kCountField};
  std::vector<std::string> fieldTexts[2];
  for (std::vector<MeasuredPoint>* points : {&few, &many}) {
    tick(*points);
    std::vector<std::string>& texts = fieldTexts[points == &few ? 0 : 1];
    for (int field : kTickFields) texts.push_back(*window->window().controlText(field));
  }
  int fieldTurn = 0;
  auto setFields = [&] {
    const std::vector<std::string>& texts = fieldTexts[fieldTurn++ % 2];
    for (std::size_t k = 0; k < texts.size(); ++k) {
      window->window().setControlText(kTickFields[k], texts[k]);
    }
  };
  struct FieldsInATick final : WindowHandler {
    std::function<void()> set;
    void onTimer(int) override { set(); }
  } fieldsInATick;
  fieldsInATick.set = setFields;
  auto statusFieldsUs = [&](bool inATick) {
    if (inATick) qtWindow.setHandler(&fieldsInATick);
    const auto start = std::chrono::steady_clock::now();
    if (inATick) {
      qtWindow.deliverTimer(MeasurementWindow::kRunTimerId);
    } else {
      setFields();
    }
    QApplication::processEvents();
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    qtWindow.setHandler(window.get());
    return us;
  };

  std::vector<double> tenUs;
  std::vector<double> fullUs;
  std::vector<double> fieldsUs;
  std::vector<double> oneByOneUs;
  for (auto _ : state) {
    const double a = tick(few);
    const double b = tick(many);
    tenUs.push_back(a);
    fullUs.push_back(b);
    state.SetIterationTime((a + b) / 1e6);
    state.PauseTiming();
    fieldsUs.push_back(statusFieldsUs(true));
    oneByOneUs.push_back(statusFieldsUs(false));
    state.ResumeTiming();
  }
  window->acquisition().stop();
  window->journal().giveUp();
  const double ten = median(tenUs);
  const double full = median(fullUs);
  state.counters["tick_us_10"] = ten;
  state.counters["tick_us_15990"] = full;
  state.counters["ratio"] = full / ten;
  state.counters["status_fields_us"] = median(fieldsUs);
  state.counters["status_fields_share"] = median(fieldsUs) / ten;
  state.counters["fields_one_by_one_us"] = median(oneByOneUs);
  state.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(BM_TickAtTenVersusFullRun)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_TickWithEightOverlays(benchmark::State& state) {
  EngineFixture& f = fixture();
  DeviceModules real = f.modules->modules();
  SteppingTimers timers(real.timers);
  const DeviceModules devices{timers, real.kivo, real.dac, real.adc};
  std::unique_ptr<MeasurementWindow> window = f.makeWindow(devices);
  window->setup().setDamping(0);
  window->setup().setPeriod(Real6::of(100.0L));
  window->acquisition().run();
  if (window->acquisition().state() != RunState::Measuring) {
    state.SkipWithError("the run did not start");
    return;
  }
  const std::vector<MeasuredPoint> overlay = earlierPoints(16000);
  std::vector<MeasuredPoint> many = earlierPoints(15990);
  const std::int32_t zero = static_cast<std::int32_t>(
      std::lround(window->acquisition().startTime().toLongDouble() * 1000.0L));
  int turn = 0;
  // Both ticks come after the same work on the overlays, into the plot's
  // list or into one beside it, so that only the plot's list differs.
  PlotOverlays aside;
  auto tick = [&](bool withOverlays) {
    PlotOverlays& overlays = withOverlays ? window->plotView().overlays() : aside;
    window->plotView().overlays().clear();
    aside.clear();
    for (std::size_t k = 0; k < kMaxOverlays; ++k) {
      overlays.add("overlay" + std::to_string(k) + ".els", overlay);
    }
    window->measurement().replacePoints(std::move(many));
    timers.clock = zero + 60000 + 500 * (turn++ % 2);
    const auto start = std::chrono::steady_clock::now();
    window->acquisition().tick();
    QApplication::processEvents();
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    many = window->measurement().points();
    many.pop_back();
    return us;
  };
  std::vector<double> plainUs;
  std::vector<double> overlaysUs;
  for (auto _ : state) {
    const double a = tick(false);
    const double b = tick(true);
    plainUs.push_back(a);
    overlaysUs.push_back(b);
    state.SetIterationTime((a + b) / 1e6);
  }
  window->acquisition().stop();
  window->journal().giveUp();
  window->plotView().overlays().clear();
  state.counters["tick_us_plain"] = median(plainUs);
  state.counters["tick_us_overlays"] = median(overlaysUs);
  state.counters["overlay_tick_ratio"] = median(overlaysUs) / median(plainUs);
}
BENCHMARK(BM_TickWithEightOverlays)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_RealRun(benchmark::State& state) {
  EngineFixture& f = fixture();
  const char* secondsText = std::getenv("TARNIVEX_BENCH_RUN_SECONDS");
  const int seconds = secondsText ? std::max(1, std::atoi(secondsText)) : 60;
  constexpr long double kPeriod = 0.05L;
  std::vector<MeasuredPoint> points;
  std::vector<long double> baselineTimes;
  for (auto _ : state) {
    std::unique_ptr<MeasurementWindow> window = f.makeWindow(f.modules->modules());
    window->setup().setPeriod(Real6::of(kPeriod));
    AxisTexts timeTexts = window->setup().settings().timeAxis;
    timeTexts.to.assign(std::to_string(seconds + 10) + " s");
    window->setup().setTimeAxisTexts(timeTexts);
    window->acquisition().run();
    if (window->acquisition().state() != RunState::Measuring) {
      state.SkipWithError("the run did not start");
      return;
    }
    QEventLoop loop;
    QTimer baseline;
    baseline.setTimerType(Qt::PreciseTimer);
    baseline.setInterval(static_cast<int>(std::lround(kPeriod * 1000.0L)));
    const auto zero = std::chrono::steady_clock::now();
    QObject::connect(&baseline, &QTimer::timeout, &loop, [&] {
      baselineTimes.push_back(
          std::chrono::duration<long double>(std::chrono::steady_clock::now() - zero).count());
    });
    baseline.start();
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    baseline.stop();
    window->acquisition().stop();
    window->journal().giveUp();
    points = window->measurement().points();
    state.SetIterationTime(seconds);
  }
  if (points.size() < 3 || baselineTimes.size() < 3) {
    state.SkipWithError("the run recorded too few points");
    return;
  }
  std::vector<long double> times;
  for (const MeasuredPoint& p : points) times.push_back(p.time.toLongDouble());
  const TickTiming run = timingOf(times, kPeriod);
  const TickTiming bare = timingOf(baselineTimes, kPeriod);
  state.counters["points"] = static_cast<double>(points.size());
  state.counters["jitter_median_ms"] = run.jitterMedianMs;
  state.counters["jitter_p99_ms"] = run.jitterP99Ms;
  state.counters["largest_jitter_ms"] = run.largestJitterMs;
  state.counters["drift_pct"] = run.driftPct;
  state.counters["baseline_jitter_p99_ms"] = bare.jitterP99Ms;
  state.counters["baseline_drift_pct"] = bare.driftPct;
  // The baseline reads a finer clock; a run no worse than it at the TIMERS
  // clock's 1 ms gives at most about 1 + 1 / baseline.
  state.counters["jitter_p99_ratio"] = run.jitterP99Ms / std::max(bare.jitterP99Ms, 1e-3);
}
BENCHMARK(BM_RealRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// BM_TickJournalOnVersusOff: ticks of a recording run in turns with the run
// journal on (every point handed to the journal, whose thread writes and
// syncs it to a real folder) and off, within one run, as in
// BM_TickAtTenVersusFullRun. Counters: tick_us_off and tick_us_on (medians),
// delay_us: their difference, and delay_p99_us: the 99th percentile of the
// on-ticks less the median off-tick (goal: the journal delays a tick by at
// most 200 us).
void BM_TickJournalOnVersusOff(benchmark::State& state) {
  EngineFixture& f = fixture();
  DeviceModules real = f.modules->modules();
  SteppingTimers timers(real.timers);
  const DeviceModules devices{timers, real.kivo, real.dac, real.adc};
  std::unique_ptr<MeasurementWindow> window = f.makeWindow(devices);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("tarnivex-journal-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  window->journal().setFolder(folder.string());
  window->setup().setDamping(0);
  window->setup().setPeriod(Real6::of(100.0L));  // no tick of the timer meanwhile
  window->acquisition().run();
  if (window->acquisition().state() != RunState::Measuring || !window->journal().active()) {
    state.SkipWithError("the run or its journal did not start");
    return;
  }
  const std::int32_t zero = static_cast<std::int32_t>(
      std::lround(window->acquisition().startTime().toLongDouble() * 1000.0L));
  std::vector<MeasuredPoint> points = earlierPoints(100);
  int turn = 0;
  auto tick = [&](MeasurementJournal* journal) {
    window->acquisition().setJournal(journal);
    window->measurement().replacePoints(points);
    timers.clock = zero + 60000 + 500 * (turn++ % 2);
    const auto start = std::chrono::steady_clock::now();
    window->acquisition().tick();
    QApplication::processEvents();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
  };
  std::vector<double> offUs;
  std::vector<double> onUs;
  for (auto _ : state) {
    const double a = tick(nullptr);
    const double b = tick(&window->journal());
    offUs.push_back(a);
    onUs.push_back(b);
    state.SetIterationTime((a + b) / 1e6);
  }
  window->acquisition().setJournal(&window->journal());
  window->acquisition().stop();
  window->journal().giveUp();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  const double off = median(offUs);
  const double on = median(onUs);
  state.counters["tick_us_off"] = off;
  state.counters["tick_us_on"] = on;
  state.counters["delay_us"] = on - off;
  state.counters["delay_p99_us"] = percentile(onUs, 0.99) - off;
  state.counters["off_p99_us"] = percentile(offUs, 0.99) - off;
}
BENCHMARK(BM_TickJournalOnVersusOff)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace tarnivex
