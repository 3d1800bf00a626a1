// Saving and loading a full run (16000 points) as a data file, against
// writing and reading the same number of bytes with plain POSIX calls, in
// the same run; and the cost of forcing a saved file to the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/measurement_file.h"
#include "files/settings.h"
#include "platform/system_services.h"

namespace tarnivex {
namespace {

using Clock = std::chrono::steady_clock;

class BenchSystem : public SystemServices {
 public:
  std::string currentDirectory() const override { return "."; }
  bool setCurrentDirectory(const std::string&) override { return true; }
  std::string startupDirectory() const override { return "."; }
  std::optional<std::uint64_t> freeSpace(const std::string&) const override {
    return std::uint64_t{1} << 40;
  }
  bool fileExists(const std::string&) const override { return false; }
  DateTime now() const override { return {}; }
  std::int64_t milliseconds() const override { return 0; }
};

class BenchDir {
 public:
  BenchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnivex-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~BenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::vector<MeasuredPoint> fullRun() {
  std::vector<MeasuredPoint> points(16000);
  for (std::size_t k = 0; k < points.size(); ++k) {
    const long double t = static_cast<long double>(k);
    points[k] = {Real6::of(t), Real6::of(1e-6L * std::exp(-t / 4000.0L))};
  }
  return points;
}

void rawWriteRead(const std::string& path, const std::vector<std::uint8_t>& out,
                  std::vector<std::uint8_t>& in) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, out.data(), out.size()) != static_cast<ssize_t>(out.size()))
    std::abort();
  ::close(fd);
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::read(fd, in.data(), in.size()) != static_cast<ssize_t>(in.size())) std::abort();
  ::close(fd);
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// ratio: (save + load) / (raw write + raw read) of the same 224,763 bytes.
void SaveAndLoad16000PointsAgainstRawPosix(benchmark::State& state) {
  const BenchDir dir;
  const BenchSystem system;
  const std::vector<MeasuredPoint> points = fullRun();
  const MeasurementHeader header = headerFromSettings(defaultSettings());
  const std::vector<std::uint8_t> raw(measurementFileSize(points.size()), 0x5A);
  std::vector<std::uint8_t> rawIn(raw.size());
  const std::string rawPath = dir.file("raw.bin");
  const std::string dataPath = dir.file("run.els");

  Clock::duration rawTime{}, fileTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    rawWriteRead(rawPath, raw, rawIn);
    const auto t1 = Clock::now();
    if (!saveMeasurementFile(dataPath, points, header, system, FileSync::Skip).ok()) std::abort();
    MeasurementLoad load = loadMeasurementFile(dataPath);
    if (!load.ok() || load.data->points.size() != points.size()) std::abort();
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(rawIn.data());
    benchmark::DoNotOptimize(load);
    rawTime += t1 - t0;
    fileTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["raw_us"] = seconds(rawTime) / n * 1e6;
  state.counters["file_us"] = seconds(fileTime) / n * 1e6;
  state.counters["ratio"] = seconds(fileTime) / seconds(rawTime);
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

}  // namespace
}  // namespace tarnivex
