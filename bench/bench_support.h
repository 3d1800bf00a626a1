#pragma once

// What several benchmarks need besides the code they time: system services
// that answer at once, a folder of their own, and a run clock that does not
// wait.

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "devices/device_modules.h"
#include "platform/system_services.h"
#include "values/real6.h"

namespace tarnivex::bench {

// The system as a save sees it, without asking the system: the current and
// start-up folder ".", always room on the disk, no clock.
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

// A fresh folder under the system's temporary folder, removed with what it
// holds when the object goes. A benchmark without it cannot measure: it
// stops.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnivex-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The simulated TIMERS module with a clock that moves by 1 ms per reading.
class SteppingTimers final : public TimersModule {
 public:
  explicit SteppingTimers(TimersModule& real) : real_(real) {}
  bool timerReady() override { return real_.timerReady(); }
  std::string timerModuleName() override { return real_.timerModuleName(); }
  std::int32_t timerClock() override { return clock++; }
  void timerWait(Real6) override {}
  std::uint8_t timerAllocate() override { return real_.timerAllocate(); }
  void timerClaim(std::uint8_t timer, std::string_view owner) override {
    real_.timerClaim(timer, owner);
  }
  std::int32_t clock = 0;

 private:
  TimersModule& real_;
};

}  // namespace tarnivex::bench
