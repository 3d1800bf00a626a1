// The simulated instrument through the bound modules, on the real clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "devices/bound_modules.h"
#include "devices/temporary_directory.h"

namespace tarnivex {
namespace {

// One damped sample as the engine's tick takes it: readings without a wait
// until the clock has moved on by more than the window.
long double sampleCurrent(DeviceModules& m, std::int32_t windowMs) {
  std::uint64_t sum = 0;
  std::uint64_t count = 0;
  const std::int32_t t0 = m.timers.timerClock();
  do {
    m.adc.adcConvert();
    ++count;
    sum += m.adc.adcReadRaw();
  } while (m.timers.timerClock() - t0 <= windowMs);
  const long double mean = static_cast<long double>(sum) / static_cast<long double>(count);
  const long double volts = m.adc.adcRawToVolts(Real6::of(mean)).toLongDouble();
  return volts * m.kivo.kivoActiveRangeScale().toLongDouble();
}

TEST(SimulatedModules, ARunOnTheDefaultSetUpDecaysInsideTheAxis) {
  TemporaryDirectory dir;
  std::unique_ptr<BoundModules> bound;
  {
    CurrentDirectory startedHere(dir.path());
    bound = BoundModules::bind(TARNIVEX_MODULE_DIR);
  }
  DeviceModules m = bound->modules();
  // The set-up of a run: 100 mV, current axis -1 to 1 uA.
  const Real6 potential = Real6::of(0.1L);
  const std::uint8_t currentRange = m.kivo.kivoRangeForCurrent(Real6::of(1e-6L));
  const std::uint8_t dacRange = m.dac.dacRangeFor(Real6::of(0.1L * 1.1L));
  const std::uint16_t code = m.dac.dacCodeFor(potential);
  m.dac.dacSelectRange(dacRange);
  m.dac.dacOutputCode(code);
  m.kivo.kivoReset();
  m.kivo.kivoSelectCurrentRange(currentRange);
  m.kivo.kivoPrepare();
  m.timers.timerWait(Real6::of(10.0L));
  const std::int32_t switchedOn = m.timers.timerClock();
  m.kivo.kivoElectrodesOn();
  m.timers.timerWait(Real6::of(5.0L));
  EXPECT_GE(m.timers.timerClock() - switchedOn, 5);
  m.kivo.kivoSetElectrodes(2);
  m.adc.adcSelectInput(2, Real6::of(2.0L));
  m.adc.adcStart();

  // The first sample of a run with the default period of 1 s.
  m.timers.timerWait(Real6::of(900.0L));
  const long double early = sampleCurrent(m, 100);
  m.timers.timerWait(Real6::of(1000.0L));
  const long double later = sampleCurrent(m, 100);
  EXPECT_GT(early, later + 0.1e-6L);
  EXPECT_GT(later, 0.1e-6L);
  EXPECT_LT(early, 1e-6L);

  m.kivo.kivoElectrodesOff();
  EXPECT_LT(std::fabs(sampleCurrent(m, 20)), 0.01e-6L);
}

}  // namespace
}  // namespace tarnivex
