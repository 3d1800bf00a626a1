// The text and CSV exports of a full run (16000 points), each against a
// plain formatter in the same run:
//   TextExport16000PointsAgainstPlainFormatter: the text table against
//     std::to_chars in fixed form writing the very same bytes (the
//     benchmark stops with an error when they differ); ratio.
//   CsvExport16000PointsAgainstToCharsShortest: the CSV against the same
//     rows written with std::to_chars in its shortest form on the same
//     doubles; ratio.
//   CsvExport16000PointsAgainstPandas: pandas' DataFrame.to_csv of the same
//     two columns (csv_pandas_baseline.py, run from here); speedup is how
//     many times faster the export is.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "files/csv_export.h"
#include "files/settings.h"
#include "files/text_export.h"
#include "values/value_text.h"

extern char** environ;

#include "bench_support.h"

namespace tarnivex {
namespace {

using bench::BenchDir;

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A run of 16000 samples every 0.1 s: a current decaying from 1 uA with a
// percent of noise, so that the digits are those of measured values.
std::vector<MeasuredPoint> fullRun() {
  std::mt19937_64 random(27);
  std::normal_distribution<double> noise(0.0, 0.01);
  std::vector<MeasuredPoint> points(16000);
  for (std::size_t k = 0; k < points.size(); ++k) {
    const long double t = 0.1L * static_cast<long double>(k);
    const long double current = 1e-6L * std::exp(-t / 400.0L) * (1.0L + noise(random));
    points[k] = {Real6::of(t), Real6::of(current)};
  }
  return points;
}

struct Axes {
  AxisRange time;
  AxisRange current;
};

Axes axesOf(const Settings& s) {
  Axes axes;
  if (!parseTimeAxis(s.timeAxis, axes.time) || !parseCurrentAxis(s.currentAxis, axes.current)) {
    std::abort();
  }
  return axes;
}

// One field as a plain program would write it: the double in fixed form,
// right-aligned.
void plainField(std::string& out, double value, int decimals, std::size_t width) {
  char buffer[128];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) std::abort();
  const auto length = static_cast<std::size_t>(end - buffer);
  if (length < width) out.append(width - length, ' ');
  out.append(buffer, length);
}

std::string plainTextExport(const std::string& head, const std::vector<MeasuredPoint>& points,
                            const Axes& axes) {
  std::string out;
  out.reserve(head.size() + points.size() * 24);
  out += head;
  const auto timeFactor = static_cast<double>(axes.time.unitFactor);
  const auto currentFactor = static_cast<double>(axes.current.unitFactor);
  for (const MeasuredPoint& p : points) {
    plainField(out, static_cast<double>(p.time.toLongDouble()) / timeFactor, axes.time.decimals, 7);
    out += '\t';
    plainField(out, static_cast<double>(p.current.toLongDouble()) / currentFactor,
               axes.current.decimals, 9);
    out += "\r\n";
  }
  return out;
}

void shortestField(std::string& out, double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) std::abort();
  out.append(buffer, end);
}

std::string toCharsCsv(const std::string& head, const std::vector<double>& times,
                       const std::vector<double>& currents) {
  std::string out;
  out.reserve(head.size() + times.size() * kCsvBytesPerPoint);
  out += head;
  for (std::size_t k = 0; k < times.size(); ++k) {
    shortestField(out, times[k]);
    out += ',';
    shortestField(out, currents[k]);
    out += '\n';
  }
  return out;
}

void TextExport16000PointsAgainstPlainFormatter(benchmark::State& state) {
  const Settings settings = defaultSettings();
  const Axes axes = axesOf(settings);
  const std::vector<MeasuredPoint> points = fullRun();
  const std::string head = formatTextExport({}, settings, axes.time, axes.current);
  if (plainTextExport(head, points, axes) !=
      formatTextExport(points, settings, axes.time, axes.current)) {
    state.SkipWithError("the plain formatter writes other bytes than the export");
    return;
  }
  Clock::duration exportTime{}, plainTime{};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const std::string text = formatTextExport(points, settings, axes.time, axes.current);
    benchmark::DoNotOptimize(text.data());
    const auto t1 = Clock::now();
    const std::string plain = plainTextExport(head, points, axes);
    benchmark::DoNotOptimize(plain.data());
    const auto t2 = Clock::now();
    exportTime += t1 - t0;
    plainTime += t2 - t1;
    bytes = text.size();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["export_us"] = seconds(exportTime) / n * 1e6;
  state.counters["plain_us"] = seconds(plainTime) / n * 1e6;
  state.counters["ratio"] = seconds(exportTime) / seconds(plainTime);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes));
}
BENCHMARK(TextExport16000PointsAgainstPlainFormatter)->Unit(benchmark::kMicrosecond);

// The same doubles the export reads: every 6-byte real is a double.
void doublesOf(const std::vector<MeasuredPoint>& points, std::vector<double>& times,
               std::vector<double>& currents) {
  for (const MeasuredPoint& p : points) {
    times.push_back(static_cast<double>(p.time.toLongDouble()));
    currents.push_back(static_cast<double>(p.current.toLongDouble()));
  }
}

void CsvExport16000PointsAgainstToCharsShortest(benchmark::State& state) {
  const Settings settings = defaultSettings();
  const std::vector<MeasuredPoint> points = fullRun();
  std::vector<double> times, currents;
  doublesOf(points, times, currents);
  const std::string head = formatCsvExport({}, settings, std::nullopt);
  Clock::duration exportTime{}, plainTime{};
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const std::string text = formatCsvExport(points, settings, std::nullopt);
    benchmark::DoNotOptimize(text.data());
    const auto t1 = Clock::now();
    const std::string plain = toCharsCsv(head, times, currents);
    benchmark::DoNotOptimize(plain.data());
    const auto t2 = Clock::now();
    exportTime += t1 - t0;
    plainTime += t2 - t1;
    bytes = text.size();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["export_us"] = seconds(exportTime) / n * 1e6;
  state.counters["to_chars_us"] = seconds(plainTime) / n * 1e6;
  state.counters["ratio"] = seconds(exportTime) / seconds(plainTime);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes));
}
BENCHMARK(CsvExport16000PointsAgainstToCharsShortest)->Unit(benchmark::kMicrosecond);

// Runs the pandas script without a shell (the paths go to it as arguments)
// and returns its median in milliseconds, or a negative number when it did
// not run.
double pandasMilliseconds(const BenchDir& dir, const std::vector<double>& times,
                          const std::vector<double>& currents, int rounds) {
  const std::string data = dir.file("columns.f64");
  const std::string output = dir.file("pandas.out");
  {
    std::ofstream file(data, std::ios::binary);
    file.write(reinterpret_cast<const char*>(times.data()),
               static_cast<std::streamsize>(times.size() * sizeof(double)));
    file.write(reinterpret_cast<const char*>(currents.data()),
               static_cast<std::streamsize>(currents.size() * sizeof(double)));
    if (!file) return -1;
  }
  const std::string script = std::string(TARNIVEX_BENCH_DIR) + "/csv_pandas_baseline.py";
  const std::string roundText = std::to_string(rounds);
  std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  std::vector<char*> argv{python.data(), const_cast<char*>(script.c_str()),
                          const_cast<char*>(data.c_str()), const_cast<char*>(roundText.c_str()),
                          nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  std::ifstream result(output);
  std::string name;
  double ms = -1;
  std::size_t rows = 0;
  if (!(result >> name >> ms >> rows) || name != "pandas_to_csv" || rows != times.size()) {
    return -1;
  }
  return ms;
}

double millisecondsOf(const auto& work) {
  const auto t0 = Clock::now();
  work();
  return seconds(Clock::now() - t0) * 1e3;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// In turns, so that both see the same load of the machine: pandas' median
// of a few rounds, then the export's of as many; speedup is the median of
// the turns' quotients.
void CsvExport16000PointsAgainstPandas(benchmark::State& state) {
  const BenchDir dir;
  const Settings settings = defaultSettings();
  const std::vector<MeasuredPoint> points = fullRun();
  std::vector<double> times, currents;
  doublesOf(points, times, currents);
  constexpr int kTurns = 5;
  constexpr int kRounds = 7;
  std::vector<double> pandasMs, exportMs, speedups;
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatCsvExport(points, settings, std::nullopt).data());
    for (int turn = 0; turn < kTurns; ++turn) {
      const double pandas = pandasMilliseconds(dir, times, currents, kRounds);
      if (pandas < 0) {
        state.SkipWithError("pandas (python3-pandas) is not available");
        return;
      }
      std::vector<double> rounds;
      for (int i = 0; i < kRounds; ++i) {
        rounds.push_back(millisecondsOf([&] {
          const std::string text = formatCsvExport(points, settings, std::nullopt);
          benchmark::DoNotOptimize(text.data());
        }));
      }
      pandasMs.push_back(pandas);
      exportMs.push_back(median(rounds));
      speedups.push_back(pandas / exportMs.back());
    }
  }
  state.counters["export_ms"] = median(exportMs);
  state.counters["pandas_to_csv_ms"] = median(pandasMs);
  state.counters["speedup"] = median(speedups);
}
BENCHMARK(CsvExport16000PointsAgainstPandas)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnivex
