// How fast the averaging loop reads the simulated ADC: AdcConvert plus
// AdcReadRaw pairs through the bound modules (what the program calls),
// against the same pairs called directly on the simulator's exported
// functions, interleaved in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "devices/bound_modules.h"
#include "devices/sim/sim_exports.h"

namespace tarnivex {
namespace {

constexpr int kBlock = 200000;

// The instrument as a run leaves it: 100 mV on the cell, 1 uA range,
// input 2 selected, electrodes on.
void setUpRun(DeviceModules& m) {
  m.dac.dacSelectRange(m.dac.dacRangeFor(Real6::of(0.11L)));
  m.dac.dacOutput(Real6::of(0.1L));
  m.kivo.kivoReset();
  m.kivo.kivoSelectCurrentRange(m.kivo.kivoRangeForCurrent(Real6::of(1e-6L)));
  m.kivo.kivoPrepare();
  m.kivo.kivoElectrodesOn();
  m.kivo.kivoSetElectrodes(2);
  m.adc.adcSelectInput(2, Real6::of(2.0L));
  m.adc.adcStart();
}

// The simulated modules, bound and set up as a run leaves them; null, with
// the benchmark skipped, when they did not load.
std::unique_ptr<BoundModules> bindForRun(benchmark::State& state) {
  auto bound = BoundModules::bind(TARNIVEX_MODULE_DIR);
  DeviceModules m = bound->modules();
  if (!m.adc.adcReady()) {
    state.SkipWithError("the simulated modules did not load");
    return nullptr;
  }
  setUpRun(m);
  return bound;
}

void BM_AdcReadingsBoundVersusDirect(benchmark::State& state) {
  auto bound = bindForRun(state);
  if (!bound) return;
  DeviceModules m = bound->modules();
  AdcModule& adc = m.adc;
  using Clock = std::chrono::steady_clock;
  double boundSeconds = 0;
  double directSeconds = 0;
  std::uint64_t pairs = 0;
  for (auto _ : state) {
    std::uint64_t sum = 0;
    const auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) {
      tarnivexSimAdcConvert();
      sum += tarnivexSimAdcReadRaw();
    }
    const auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) {
      adc.adcConvert();
      sum += adc.adcReadRaw();
    }
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(sum);
    directSeconds += std::chrono::duration<double>(t1 - t0).count();
    boundSeconds += std::chrono::duration<double>(t2 - t1).count();
    pairs += kBlock;
  }
  const double boundRate = static_cast<double>(pairs) / boundSeconds;
  const double directRate = static_cast<double>(pairs) / directSeconds;
  state.counters["bound_readings_per_s"] = boundRate;
  state.counters["direct_readings_per_s"] = directRate;
  // Goal: at least 0.9, and at least 10 million bound readings per second.
  state.counters["bound_over_direct"] = boundRate / directRate;
  state.counters["readings_in_200ms"] = boundRate * 0.2;
}
BENCHMARK(BM_AdcReadingsBoundVersusDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The averaging loop of a tick as the engine runs it: readings without a
// wait until the TIMERS clock has moved on by more than a 200 ms window.
// Reports the readings one window averages, bound against direct.
void BM_AveragingWindowBoundVersusDirect(benchmark::State& state) {
  auto bound = bindForRun(state);
  if (!bound) return;
  DeviceModules m = bound->modules();
  constexpr std::int32_t kWindow = 200;
  std::uint64_t boundReadings = 0;
  std::uint64_t directReadings = 0;
  for (auto _ : state) {
    std::uint64_t sum = 0;
    std::uint32_t count = 0;
    std::int32_t t0 = tarnivexSimTimerClock();
    do {
      tarnivexSimAdcConvert();
      ++count;
      sum += tarnivexSimAdcReadRaw();
    } while (tarnivexSimTimerClock() - t0 <= kWindow);
    directReadings += count;
    count = 0;
    t0 = m.timers.timerClock();
    do {
      m.adc.adcConvert();
      ++count;
      sum += m.adc.adcReadRaw();
    } while (m.timers.timerClock() - t0 <= kWindow);
    boundReadings += count;
    benchmark::DoNotOptimize(sum);
  }
  const auto windows = static_cast<double>(state.iterations());
  state.counters["bound_readings_per_window"] = static_cast<double>(boundReadings) / windows;
  state.counters["direct_readings_per_window"] = static_cast<double>(directReadings) / windows;
  state.counters["bound_over_direct"] =
      static_cast<double>(boundReadings) / static_cast<double>(directReadings);
}
BENCHMARK(BM_AveragingWindowBoundVersusDirect)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace tarnivex
