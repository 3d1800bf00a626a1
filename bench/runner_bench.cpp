// What a user of tarnivex-run waits for, against baselines timed in the same
// run: the start of the program (--version) against /bin/true, and the
// conversion of a 16000-point data file to a text table and a CSV file
// against the formatting of those two tables alone, in this process. Both
// programs are started the same way (posix_spawn, standard output and error
// to /dev/null, then waited for); the figures are the medians of the
// iterations, so that a start delayed by the machine's other work does not
// move them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/measurement_setup.h"
#include "files/csv_export.h"
#include "files/measurement_file.h"
#include "files/settings.h"
#include "files/text_export.h"
#include "platform/system_services.h"

extern char** environ;

#include "bench_support.h"

namespace tarnivex {
namespace {

using bench::BenchDir;
using bench::BenchSystem;

using Clock = std::chrono::steady_clock;

// Starts program with arguments, its output to /dev/null, and waits for it;
// the time from the start to its end. A program that fails ends the
// benchmark: a figure of a failed run would be no figure at all.
Clock::duration runProgram(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) std::abort();
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::abort();
  }
  return Clock::now() - start;
}

double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<Clock::duration>& samples) {
  std::sort(samples.begin(), samples.end());
  return milliseconds(samples[samples.size() / 2]);
}

// version_ratio: tarnivex-run --version against /bin/true (goal at most 3).
void VersionAgainstTrue(benchmark::State& state) {
  std::vector<Clock::duration> trueTimes, versionTimes;
  for (auto _ : state) {
    trueTimes.push_back(runProgram({"/bin/true"}));
    versionTimes.push_back(runProgram({TARNIVEX_RUNNER, "--version"}));
  }
  const double trueMs = median(trueTimes);
  const double versionMs = median(versionTimes);
  state.counters["true_ms"] = trueMs;
  state.counters["version_ms"] = versionMs;
  state.counters["version_ratio"] = versionMs / trueMs;
}
BENCHMARK(VersionAgainstTrue)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// convert_ratio: tarnivex-run --convert of a 16000-point data file to a text
// table and a CSV file (loaded, formatted and each written durably, as the
// runner always writes) against formatting the two tables from the loaded
// points as the conversion does, with the set-up Open leaves (goal at
// most 2).
void ConvertAgainstFormatting(benchmark::State& state) {
  const BenchDir dir;
  const BenchSystem system;
  std::vector<MeasuredPoint> points(16000);
  for (std::size_t k = 0; k < points.size(); ++k) {
    const long double t = static_cast<long double>(k);
    points[k] = {Real6::of(t), Real6::of(1e-6L * std::exp(-t / 4000.0L))};
  }
  const std::string data = dir.file("run.els");
  const MeasurementHeader header = headerFromSettings(defaultSettings());
  if (!saveMeasurementFile(data, points, header, system, FileSync::Skip).ok()) std::abort();
  MeasurementSetup setup(defaultSettings());
  setup.startTimeAxisAtZero();
  setup.applyHeader(header);
  // One point: what the conversion costs besides its formatting.
  const std::string small = dir.file("small.els");
  if (!saveMeasurementFile(small, std::span(points).first(1), header, system, FileSync::Skip)
           .ok()) {
    std::abort();
  }
  const std::vector<std::string> convertSmall = {
      TARNIVEX_RUNNER, "--directory",         dir.path(), "--convert",           small,
      "--text",        dir.file("small.txt"), "--csv",    dir.file("small.csv"), "--quiet"};
  const std::vector<std::string> convert = {
      TARNIVEX_RUNNER, "--directory",       dir.path(), "--convert",         data,
      "--text",        dir.file("run.txt"), "--csv",    dir.file("run.csv"), "--quiet"};

  std::vector<Clock::duration> convertTimes, formattingTimes, smallTimes;
  std::size_t bytes = 0;
  for (auto _ : state) {
    convertTimes.push_back(runProgram(convert));
    smallTimes.push_back(runProgram(convertSmall));
    const auto start = Clock::now();
    const std::string text =
        formatTextExport(points, setup.settings(), setup.timeAxis(), setup.currentAxis());
    const std::string csv = formatCsvExport(points, setup.settings(), std::nullopt);
    formattingTimes.push_back(Clock::now() - start);
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(csv.data());
    bytes = text.size() + csv.size();
  }
  // The runner wrote what the baseline formats.
  if (std::filesystem::file_size(dir.file("run.txt")) +
          std::filesystem::file_size(dir.file("run.csv")) !=
      bytes) {
    std::abort();
  }
  const double convertMs = median(convertTimes);
  const double formattingMs = median(formattingTimes);
  state.counters["convert_ms"] = convertMs;
  state.counters["formatting_ms"] = formattingMs;
  state.counters["convert_ratio"] = convertMs / formattingMs;
  // What the runner adds to the formatting, whatever the number of points:
  // its start, the load of a data file and the two durable writes (each
  // file and its folder forced to the disk), as the conversion of a
  // one-point file takes.
  state.counters["one_point_convert_ms"] = median(smallTimes);
}
BENCHMARK(ConvertAgainstFormatting)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace tarnivex
