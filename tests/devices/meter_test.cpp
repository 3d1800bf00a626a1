/*
 * Checks the simulated meter from the reading to the line another process would see. A reading is
 * computed from the state the simulator reports and the time of the clock, then formatted as text.
 * The service publishes such a state under an instrument name, and askMeter fetches the finished
 * line by that name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "devices/sim/meter.h"
#include "devices/sim/meter_service.h"
#include "devices/sim/simulator.h"

namespace tarnivex::sim {
namespace {

// Time moves only when something sleeps, so readings taken in a row see the same moment.
class StillClock final : public SimClock {
 public:
  double now() override { return time; }
  void sleep(double seconds) override { time += seconds; }
  double time = 50.0;
};

// The process id keeps test runs that go on at the same time from meeting under one instrument
// name.
std::string ownInstrument(const char* what) {
  return std::string(what) + "-" + std::to_string(::getpid());
}

// The unit is chosen with rounding in mind: 0.9999999e-3 A would print as 1000.000 uA, so it moves
// up to 1.000 mA.
TEST(MeterTest, LineShowsMillivoltsAndTheCurrentInAUnitBelowAThousand) {
  const std::pair<MeterReading, const char*> cases[] = {
      {{true, 0.8040, 80.4e-6}, "804.000 mV  80.400 uA"},
      {{true, -0.0000304, -2.5e-9}, "-0.030 mV  -2.500 nA"},
      {{true, 1.0, 0.9999999e-3}, "1000.000 mV  1.000 mA"},
      {{true, 0.001, 0.5e-13}, "1.000 mV  0.050 pA"},
      {{true, 2.0, 1.5}, "2000.000 mV  1.500 A"},
      {{false, 0.0, 0.0}, "0.000 mV  0.000 nA  (electrodes off)"},
  };
  for (const auto& [reading, line] : cases) EXPECT_EQ(meterLine(reading), line);
}

TEST(MeterTest, ReadsThePotentialWithTheDacRangesErrorsAndTheCurrentThroughTheResistor) {
  StillClock clock;
  SimConfig config;
  config.load = Load::Resistor;
  config.resistorOhms = 10e3;
  config.instrument = ownInstrument("meter");
  Simulator sim(config, clock);
  MeterState seen;
  sim.onMeterChange([&](const MeterState& state) { seen = state; });
  EXPECT_FALSE(readMeter(seen, clock.now()).connected);

  sim.kivoElectrodesOn();
  sim.dacSelectRange(0);
  sim.dacOutput(0.8);
  const MeterReading reading = readMeter(seen, clock.now());
  EXPECT_TRUE(reading.connected);
  // The +/-1 V range adds 1.2 mV and is 0.35 % strong.
  EXPECT_NEAR(reading.volts, std::round(0.8 * 32768) / 32768 * 1.0035 + 0.0012, 1e-12);
  // 0.8 V rounds to 26214 steps of 1/32768, which the range turns into about 0.80399 V, or 80.399
  // uA through 10 kilohms.
  EXPECT_NEAR(reading.amperes, reading.volts / 10e3, 1e-15);
  sim.kivoReset();
  EXPECT_FALSE(readMeter(seen, clock.now()).connected);
}

TEST(MeterTest, TheDrivingProcessAnswersTheMeterFromItsLatestState) {
  StillClock clock;
  const std::string instrument = ownInstrument("meter-service");
  EXPECT_FALSE(askMeter(instrument).has_value());
  {
    // The block ends the service's life before the last question, which must then go unanswered.
    MeterService service(instrument, clock);
    ASSERT_TRUE(service.serve());
    // One name has one server at a time, so the second is refused while the first is serving.
    MeterService second(instrument, clock);
    EXPECT_FALSE(second.serve());
    MeterState state{CellModel(Load::Resistor, 1000.0), 0.25, 1.0};
    state.cell.connect(clock.now(), 0.25);
    service.publish(state);
    EXPECT_EQ(askMeter(instrument), "250.000 mV  250.000 uA");
    state.cell.disconnect();
    service.publish(state);
    EXPECT_EQ(askMeter(instrument), "0.000 mV  0.000 nA  (electrodes off)");
  }
  EXPECT_FALSE(askMeter(instrument).has_value());
}

}  // namespace
}  // namespace tarnivex::sim
