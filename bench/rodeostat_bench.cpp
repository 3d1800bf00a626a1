// How many readings a damped sample can average on a Rodeostat: AdcConvert
// plus AdcReadRaw pairs through the bound ADC module (what the program
// calls), against raw getCurr round trips (write the command line, read the
// answer line, take the current out of its JSON) on a pseudo-terminal of an
// emulated device of its own, interleaved in the same run. Both devices are
// the same emulator, so the ratio tells what the modules add to the wire.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "devices/bound_modules.h"
#include "support/rodeostat_emulator/rodeostat_emulator.h"

namespace tarnivex {
namespace {

constexpr int kBlock = 200;

// One getCurr round trip on an open terminal; the current in microamperes.
double rawGetCurr(int fd, std::string& pending) {
  static const std::string kCommand = "{\"command\":\"getCurr\"}\n";
  if (::write(fd, kCommand.data(), kCommand.size()) < 0) return 0;
  for (;;) {
    const std::size_t end = pending.find('\n');
    if (end != std::string::npos) {
      const nlohmann::json answer = nlohmann::json::parse(pending.substr(0, end), nullptr, false);
      pending.erase(0, end + 1);
      return answer.is_object() ? answer["response"].value("i", 0.0) : 0.0;
    }
    pollfd waiting{fd, POLLIN, 0};
    if (::poll(&waiting, 1, 1000) <= 0) return 0;
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return 0;
    pending.append(buffer, static_cast<std::size_t>(n));
  }
}

void BM_AdcReadingsBoundVersusRawRoundTrips(benchmark::State& state) {
  rodeostat::RodeostatEmulator moduleDevice;
  rodeostat::RodeostatEmulator rawDevice;
  // The modules read their port from the instrument file of the folder
  // they are bound in.
  char folder[] = "/tmp/tarnivex-bench-XXXXXX";
  if (::mkdtemp(folder) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string file = std::string(folder) + "/tarnivex-instrument.conf";
  std::ofstream(file) << "instrument = rodeostat\nport = " << moduleDevice.path() << "\n";
  char previous[4096];
  const bool back = ::getcwd(previous, sizeof previous) != nullptr;
  if (::chdir(folder) != 0) {
    state.SkipWithError("cannot enter the temporary folder");
    return;
  }
  const std::unique_ptr<BoundModules> bound = BoundModules::bind(TARNIVEX_RODEOSTAT_MODULE_DIR);
  if (back && ::chdir(previous) != 0) state.SkipWithError("cannot go back");
  ::unlink(file.c_str());
  ::rmdir(folder);
  DeviceModules m = bound->modules();
  m.adc.adcClaim("Tarnivex");
  m.kivo.kivoClaim("Tarnivex");
  m.kivo.kivoSelectCurrentRange(m.kivo.kivoRangeForCurrent(Real6::of(1e-6L)));
  m.adc.adcSelectInput(2, Real6::of(2.0L));
  m.adc.adcStart();
  const int fd = ::open(rawDevice.path().c_str(), O_RDWR | O_NOCTTY);
  termios raw{};
  ::tcgetattr(fd, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(fd, TCSANOW, &raw);
  if (fd < 0 || !m.adc.adcLastFault().empty()) {
    state.SkipWithError("the emulated devices do not answer");
    return;
  }

  using Clock = std::chrono::steady_clock;
  double boundSeconds = 0;
  double rawSeconds = 0;
  std::uint64_t readings = 0;
  std::string pending;
  for (auto _ : state) {
    double sum = 0;
    const auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) sum += rawGetCurr(fd, pending);
    const auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) {
      m.adc.adcConvert();
      sum += m.adc.adcReadRaw();
    }
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(sum);
    rawSeconds += std::chrono::duration<double>(t1 - t0).count();
    boundSeconds += std::chrono::duration<double>(t2 - t1).count();
    readings += kBlock;
  }
  const bool faulted = !m.adc.adcLastFault().empty();
  m.kivo.kivoClaim("");
  m.adc.adcClaim("");
  ::close(fd);
  if (faulted) {
    state.SkipWithError("the bound module met a fault");
    return;
  }
  const double boundRate = static_cast<double>(readings) / boundSeconds;
  const double rawRate = static_cast<double>(readings) / rawSeconds;
  state.counters["bound_readings_per_s"] = boundRate;
  state.counters["raw_round_trips_per_s"] = rawRate;
  // Goal: at least 0.9.
  state.counters["bound_over_raw"] = boundRate / rawRate;
  state.counters["readings_in_200ms"] = boundRate * 0.2;
}
BENCHMARK(BM_AdcReadingsBoundVersusRawRoundTrips)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace tarnivex
