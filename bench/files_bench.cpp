// Saving and loading a full run (16000 points) as a data file, against
// writing and reading the same bytes with plain POSIX calls, in the same
// run: once the way the program writes (a new temporary file beside the
// target, then renamed over it) and once into a fresh file; and the cost of
// forcing a saved file to the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/measurement_file.h"
#include "files/settings.h"
#include "platform/system_services.h"

#include "bench_support.h"

namespace tarnivex {
namespace {

using bench::BenchDir;
using bench::BenchSystem;

using Clock = std::chrono::steady_clock;

std::vector<MeasuredPoint> fullRun() {
  std::vector<MeasuredPoint> points(16000);
  for (std::size_t k = 0; k < points.size(); ++k) {
    const long double t = static_cast<long double>(k);
    points[k] = {Real6::of(t), Real6::of(1e-6L * std::exp(-t / 4000.0L))};
  }
  return points;
}

void writeNew(const std::string& path, const std::vector<std::uint8_t>& out) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, out.data(), out.size()) != static_cast<ssize_t>(out.size()))
    std::abort();
  ::close(fd);
}

void readBack(const std::string& path, std::vector<std::uint8_t>& in) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::read(fd, in.data(), in.size()) != static_cast<ssize_t>(in.size())) std::abort();
  ::close(fd);
}

// The program's way: a new temporary file, renamed over the target.
void rawReplaceRead(const std::string& path, const std::string& temporary,
                    const std::vector<std::uint8_t>& out, std::vector<std::uint8_t>& in) {
  writeNew(temporary, out);
  if (::rename(temporary.c_str(), path.c_str()) != 0) std::abort();
  readBack(path, in);
}

// Into a fresh file: the name is free before the write.
void rawFreshRead(const std::string& path, const std::vector<std::uint8_t>& out,
                  std::vector<std::uint8_t>& in) {
  ::unlink(path.c_str());
  writeNew(path, out);
  readBack(path, in);
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The 224,763 bytes of the data file, written and read back, the fsync left
// out everywhere. ratio_vs_replace: (save + load) against the raw
// replace-by-rename; ratio_vs_fresh: against the raw write of a fresh file.
void SaveAndLoad16000PointsAgainstRawPosix(benchmark::State& state) {
  const BenchDir dir;
  const BenchSystem system;
  const std::vector<MeasuredPoint> points = fullRun();
  const MeasurementHeader header = headerFromSettings(defaultSettings());
  const std::vector<std::uint8_t> raw = *encodeMeasurement(points, header);
  std::vector<std::uint8_t> rawIn(raw.size());
  const std::string replacedPath = dir.file("replaced.els");
  const std::string temporaryPath = dir.file(".replaced.els.tmp");
  const std::string freshPath = dir.file("fresh.els");
  const std::string dataPath = dir.file("run.els");

  Clock::duration replaceTime{}, freshTime{}, fileTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    rawReplaceRead(replacedPath, temporaryPath, raw, rawIn);
    const auto t1 = Clock::now();
    rawFreshRead(freshPath, raw, rawIn);
    const auto t2 = Clock::now();
    if (!saveMeasurementFile(dataPath, points, header, system, FileSync::Skip).ok()) std::abort();
    MeasurementLoad load = loadMeasurementFile(dataPath);
    if (!load.ok() || load.data->points.size() != points.size()) std::abort();
    const auto t3 = Clock::now();
    benchmark::DoNotOptimize(rawIn.data());
    benchmark::DoNotOptimize(load);
    replaceTime += t1 - t0;
    freshTime += t2 - t1;
    fileTime += t3 - t2;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["raw_replace_us"] = seconds(replaceTime) / n * 1e6;
  state.counters["raw_fresh_us"] = seconds(freshTime) / n * 1e6;
  state.counters["file_us"] = seconds(fileTime) / n * 1e6;
  state.counters["ratio_vs_replace"] = seconds(fileTime) / seconds(replaceTime);
  state.counters["ratio_vs_fresh"] = seconds(fileTime) / seconds(freshTime);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(raw.size()) * 2);
}
BENCHMARK(SaveAndLoad16000PointsAgainstRawPosix)->Unit(benchmark::kMicrosecond);

// fsync_us: what forcing the file and its folder to the disk adds to one
// save; ratio: a durable save against one without the sync.
void SyncCostOfASave(benchmark::State& state) {
  const BenchDir dir;
  const BenchSystem system;
  const std::vector<MeasuredPoint> points = fullRun();
  const MeasurementHeader header = headerFromSettings(defaultSettings());
  const std::string path = dir.file("run.els");

  Clock::duration skipTime{}, durableTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!saveMeasurementFile(path, points, header, system, FileSync::Skip).ok()) std::abort();
    const auto t1 = Clock::now();
    if (!saveMeasurementFile(path, points, header, system, FileSync::Durable).ok()) std::abort();
    const auto t2 = Clock::now();
    skipTime += t1 - t0;
    durableTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["save_us"] = seconds(skipTime) / n * 1e6;
  state.counters["durable_save_us"] = seconds(durableTime) / n * 1e6;
  state.counters["fsync_us"] = (seconds(durableTime) - seconds(skipTime)) / n * 1e6;
  state.counters["ratio"] = seconds(durableTime) / seconds(skipTime);
}
BENCHMARK(SyncCostOfASave)->Unit(benchmark::kMicrosecond);

// A save with its fsync, as the user's saves are, against the same bytes
// written the durable way with plain POSIX calls: a new temporary file
// beside the target, written, synced and closed, renamed over the target,
// and the folder synced. Counters: durable_save_us, raw_durable_us (medians
// of turns) and ratio (goal: at most 1.2).
void DurableSaveAgainstRawFsyncRename(benchmark::State& state) {
  const BenchDir dir;
  const BenchSystem system;
  const std::vector<MeasuredPoint> points = fullRun();
  const MeasurementHeader header = headerFromSettings(defaultSettings());
  const std::vector<std::uint8_t> raw = *encodeMeasurement(points, header);
  const std::string path = dir.file("run.els");
  const std::string rawPath = dir.file("raw.els");
  const std::string temporaryPath = dir.file(".raw.els.tmp");
  const std::string folder = dir.file("");

  std::vector<double> saveUs;
  std::vector<double> rawUs;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!saveMeasurementFile(path, points, header, system, FileSync::Durable).ok()) std::abort();
    const auto t1 = Clock::now();
    const int fd = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, raw.data(), raw.size()) != static_cast<ssize_t>(raw.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 ||
        ::rename(temporaryPath.c_str(), rawPath.c_str()) != 0) {
      std::abort();
    }
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 || ::fsync(folderFd) != 0) std::abort();
    ::close(folderFd);
    const auto t2 = Clock::now();
    saveUs.push_back(seconds(t1 - t0) * 1e6);
    rawUs.push_back(seconds(t2 - t1) * 1e6);
    state.SetIterationTime(seconds(t2 - t0));
  }
  state.counters["durable_save_us"] = median(saveUs);
  state.counters["raw_durable_us"] = median(rawUs);
  state.counters["ratio"] = median(saveUs) / median(rawUs);
}
BENCHMARK(DurableSaveAgainstRawFsyncRename)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A save into a folder that holds 10,000 other files against one into a
// folder that holds none, in turns, the fsync left out so that only the
// program's own work is compared. The folder is read for stale temporaries
// at the first save into it in a run: first_save_full_us and
// first_save_empty_us are those first saves, once each; save_full_us and
// save_empty_us the medians of the saves after them, and ratio their
// quotient (goal: at most 1.2).
void SaveIntoAFolderOf10000Files(benchmark::State& state) {
  const BenchDir empty;
  const BenchDir full;
  for (int k = 0; k < 10000; ++k) {
    const std::string name = full.file(("measurement-" + std::to_string(k) + ".els").c_str());
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    ::close(fd);
  }
  const BenchSystem system;
  const std::vector<MeasuredPoint> points = fullRun();
  const MeasurementHeader header = headerFromSettings(defaultSettings());
  const std::string emptyPath = empty.file("run.els");
  const std::string fullPath = full.file("run.els");
  auto saveUs = [&](const std::string& path) {
    const auto t0 = Clock::now();
    if (!saveMeasurementFile(path, points, header, system, FileSync::Skip).ok()) std::abort();
    return seconds(Clock::now() - t0) * 1e6;
  };
  const double firstEmpty = saveUs(emptyPath);
  const double firstFull = saveUs(fullPath);

  std::vector<double> emptyUs;
  std::vector<double> fullUs;
  for (auto _ : state) {
    const double a = saveUs(emptyPath);
    const double b = saveUs(fullPath);
    emptyUs.push_back(a);
    fullUs.push_back(b);
    state.SetIterationTime((a + b) / 1e6);
  }
  state.counters["first_save_empty_us"] = firstEmpty;
  state.counters["first_save_full_us"] = firstFull;
  state.counters["save_empty_us"] = median(emptyUs);
  state.counters["save_full_us"] = median(fullUs);
  state.counters["ratio"] = median(fullUs) / median(emptyUs);
}
BENCHMARK(SaveIntoAFolderOf10000Files)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnivex
