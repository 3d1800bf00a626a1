/*
 * These tests drive the simulated instrument through its DAC, potentiostat, ADC and timer calls,
 * as a run or a calibration would. The DAC sets the cell's potential, the potentiostat turns the
 * cell's current into a voltage by its active range, and the ADC delivers that as noisy 16-bit
 * readings. The simulator takes its time from a ManualClock, so a test sets up a run, moves the
 * clock and averages readings taken at one instant. Expected values are mostly bounds, because
 * offsets, gain errors and noise are simulated on purpose.
 */
#include "devices/sim/simulator.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <set>
#include <string>

#include "devices/sim/sim_ranges.h"
#include "values/real6.h"

namespace tarnivex::sim {
namespace {

// A clock that moves only when told to; sleeping advances it.
class ManualClock final : public SimClock {
 public:
  double now() override { return time; }
  void sleep(double seconds) override { time += seconds; }
  // In seconds. Tests also assign it directly, which can move time backwards.
  double time = 1000.0;
};

// With Load::Resistor, 0 ohms means a resistor matched to the active current range; any other
// value stays fixed.
SimConfig configWith(Load load, double resistorOhms = 0) {
  SimConfig config;
  config.load = load;
  config.resistorOhms = resistorOhms;
  // Keeps any claim of these tests away from a running program.
  config.instrument = "u" + std::to_string(::getpid());
  return config;
}

// GoogleTest builds a new fixture for each test, so clock, ranges and electrodes start afresh
// every time.
class SimulatorTest : public ::testing::Test {
 protected:
  explicit SimulatorTest(Load load = Load::Cell, double resistorOhms = 0)
      : sim(configWith(load, resistorOhms), clock) {}

  // The engine's set-up of a run, in its order.
  void applySettings(double potential, double halfSpan) {
    // halfSpan is half the current axis in amperes: an axis from -1 to 1 uA gives 1e-6.
    const std::uint8_t currentRange = sim.kivoRangeForCurrent(halfSpan);
    // The margin of a tenth can move a run up one range: 1.0 V asks for 1.1 V and gets range 1,
    // while 0.1 V stays in range 0.
    const std::uint8_t dacRange = sim.dacRangeFor(potential * 1.1);
    // Computed while the previous range is still selected, so the code must not depend on the
    // active range.
    const std::uint16_t code = sim.dacCodeFor(potential);
    sim.dacSelectRange(dacRange);
    sim.dacOutputCode(code);
    sim.kivoReset();
    sim.kivoSelectCurrentRange(currentRange);
    sim.kivoPrepare();
    // Waits are in milliseconds and move the manual clock. A start time taken after this method
    // returns therefore lies 5 ms after the electrodes were switched on.
    sim.timerWait(10.0);
    sim.kivoElectrodesOn();
    sim.timerWait(5.0);
    sim.kivoSetElectrodes(2);
    sim.adcSelectInput(kCurrentSignalInput, 2.0);
    sim.adcStart();
  }

  // Mean raw reading of count conversions, all at the clock's present time.
  double meanRaw(int count = 2000) {
    // The mean may fall between two codes, which is why adcRawToVolts must accept fractions. count
    // must be positive, or the division gives no number.
    double sum = 0;
    for (int i = 0; i < count; ++i) {
      sim.adcConvert();
      sum += sim.adcReadRaw();
    }
    return sum / count;
  }

  // The engine's current conversion with a neutral calibration.
  double measuredCurrent(int count = 2000) {
    return sim.adcRawToVolts(meanRaw(count)) * sim.kivoActiveRangeScale();
  }

  // Sets an absolute time instead of adding to the clock, so moments can be asked for in any
  // order, even backwards. A DAC change made after this call takes place at the time it set.
  double currentAt(double secondsAfterStart, double start) {
    clock.time = start + secondsAfterStart;
    return measuredCurrent();
  }

  // Must stay declared before sim: members are constructed in this order, and sim is given the
  // clock and goes on using it.
  ManualClock clock;
  Simulator sim;
};

TEST_F(SimulatorTest, DacRangesGrowAndEveryOneLiesBelowThePotentialLimit) {
  // A run may use any range (the one that holds 1.1 times its potential),
  // so the potentiostat's limit lets the calibration offer every one.
  ASSERT_GE(sim.dacHighestRange() - sim.dacLowestRange() + 1, 3);
  for (int r = sim.dacLowestRange(); r <= sim.dacHighestRange(); ++r) {
    const auto range = static_cast<std::uint8_t>(r);
    EXPECT_FALSE(sim.dacRangeName(range).empty());
    EXPECT_LE(sim.dacRangeName(range).size(), 20u);
    // The lowest range has no predecessor to compare with.
    if (r > sim.dacLowestRange()) {
      EXPECT_GT(sim.dacRangeFullScale(range), sim.dacRangeFullScale(range - 1));
    }
    EXPECT_LT(sim.dacRangeFullScale(range), sim.kivoPotentialLimit()) << r;
  }
  EXPECT_LE(sim.dacHighestRange(), 7);
}

TEST_F(SimulatorTest, RangeChoicePicksTheSmallestThatHolds) {
  struct Case {
    double value;
    std::uint8_t currentRange;
    std::uint8_t dacRange;
  };
  // A microampere that has passed through Real6 may differ slightly from the double, yet must
  // still get range 2. In contrast, 1.0000001e-8 is over by a ten-millionth and must move up to
  // range 1.
  const double rounded = static_cast<double>(tarnivex::Real6::of(1e-6L).toLongDouble());
  // The same number serves once as amperes and once as volts. Only its size counts, so -2.5 is
  // treated like 2.5, and an oversized 50.0 still gets a range instead of failing.
  for (const Case& c :
       {Case{0.0, 0, 0}, Case{5e-9, 0, 0}, Case{1e-8, 0, 0}, Case{1.0000001e-8, 1, 0},
        Case{1e-6, 2, 0}, Case{-1e-6, 2, 0}, Case{rounded, 2, 0}, Case{0.11, 6, 0}, Case{1.0, 6, 0},
        Case{1.1, 6, 1}, Case{-2.5, 6, 1}, Case{4.4, 6, 2}, Case{9.0, 6, 3}, Case{50.0, 6, 3}}) {
    EXPECT_EQ(sim.kivoRangeForCurrent(c.value), c.currentRange) << c.value;
    EXPECT_EQ(sim.kivoRangeTextForCurrent(c.value), sim.kivoCurrentRangeName(c.currentRange));
    EXPECT_EQ(sim.dacRangeFor(c.value), c.dacRange) << c.value;
    EXPECT_EQ(sim.dacRangeTextFor(c.value), sim.dacRangeName(c.dacRange));
  }
}

TEST_F(SimulatorTest, CurrentRangesGoByDecades) {
  const int count = sim.kivoHighestCurrentRange() - sim.kivoLowestCurrentRange() + 1;
  ASSERT_GE(count, 6);
  EXPECT_LE(sim.kivoHighestCurrentRange(), 7);
  for (int r = sim.kivoLowestCurrentRange() + 1; r <= sim.kivoHighestCurrentRange(); ++r) {
    const auto range = static_cast<std::uint8_t>(r);
    // Compares neighbours, so the loop starts one above the lowest range.
    EXPECT_NEAR(sim.kivoCurrentRangeScale(range) / sim.kivoCurrentRangeScale(range - 1), 10.0,
                1e-9);
    EXPECT_FALSE(sim.kivoCurrentRangeName(range).empty());
  }
  sim.kivoSelectCurrentRange(3);
  EXPECT_EQ(sim.kivoActiveCurrentRange(), 3);
  EXPECT_EQ(sim.kivoActiveRangeScale(), sim.kivoCurrentRangeScale(3));
  sim.kivoSelectCurrentRange(200);  // no such range: the active one stays
  EXPECT_EQ(sim.kivoActiveCurrentRange(), 3);
  sim.kivoReset();  // the reset keeps the range, as the calibration needs
  EXPECT_EQ(sim.kivoActiveCurrentRange(), 3);
}

TEST_F(SimulatorTest, EveryDacRangeHasASmallOffsetAndGainError) {
  for (std::uint8_t r = sim.dacLowestRange(); r <= sim.dacHighestRange(); ++r) {
    sim.dacSelectRange(r);
    sim.dacOutput(0.0);
    const double offset = sim.cellPotential();
    // Stays at 80 percent of full scale and below the potentiostat's limit, so that clipping
    // cannot pass for a gain error.
    const double point = 0.8 * std::min(sim.dacRangeFullScale(r), sim.kivoPotentialLimit() - 0.1);
    sim.dacOutput(point);
    // The offset is taken off first. With an offset of 0.001 V and 0.803 V measured at 0.8 V, the
    // gain is 0.802 / 0.8 = 1.0025, an error of 0.0025.
    const double gain = (sim.cellPotential() - offset) / point;
    // The lower bounds matter as much as the upper ones: an error of zero would leave the
    // calibration nothing to correct.
    EXPECT_GT(std::fabs(offset), 0.0002) << int(r);
    EXPECT_LT(std::fabs(offset), 0.01) << int(r);
    EXPECT_GT(std::fabs(gain - 1), 0.0005) << int(r);
    EXPECT_LT(std::fabs(gain - 1), 0.01) << int(r);
  }
}

TEST_F(SimulatorTest, ACodeComputedBeforeTheRangeIsSelectedPutsOutItsVoltage) {
  for (double volts : {0.1, -0.35, 0.9, 2.0, -4.4}) {
    // The stale range of an earlier run must not matter.
    sim.dacSelectRange(sim.dacHighestRange());
    const std::uint8_t range = sim.dacRangeFor(volts * 1.1);
    const std::uint16_t code = sim.dacCodeFor(volts);
    sim.dacSelectRange(range);
    sim.dacOutputCode(code);
    const double fromCode = sim.cellPotential();
    sim.dacOutput(volts);
    // Allows two steps of the code, one step being kDacCodeFullScale / 32768 volts.
    EXPECT_NEAR(fromCode, sim.cellPotential(), 2 * kDacCodeFullScale / 32768) << volts;
  }
  // Code 32768 is zero volts. Voltages out of reach stop at the ends, 0 and 65535, and do not wrap
  // round.
  EXPECT_EQ(sim.dacCodeFor(0.0), 32768);
  EXPECT_EQ(sim.dacCodeFor(-100.0), 0);
  EXPECT_EQ(sim.dacCodeFor(100.0), 65535);
}

TEST_F(SimulatorTest, TheDefaultRunShowsADecayingCurrentInsideTheAxis) {
  // 100 mV, current axis -1 to 1 uA: range for 1 uA.
  applySettings(0.1, 1e-6);
  EXPECT_EQ(sim.kivoCurrentRangeName(sim.kivoActiveCurrentRange()), "1 uA");
  const double start = clock.time;

  // Right after switching on, the charging spike drives the input into
  // saturation.
  clock.time = start + 0.001;
  sim.adcConvert();
  EXPECT_EQ(sim.adcReadRaw(), 65535);

  // One ampere, far above any expected reading, so the first comparison passes.
  double previous = 1.0;
  for (double t : {1.0, 2.0, 5.0, 10.0, 30.0, 100.0}) {
    const double amperes = currentAt(t, start);
    EXPECT_GT(amperes, 0.05e-6) << t;
    EXPECT_LT(amperes, 1e-6) << t;
    EXPECT_LT(amperes, previous) << t;
    previous = amperes;
  }
  // The decay is plainly visible on a 2 uA axis and levels off towards a
  // steady background.
  const double first = currentAt(1.0, start);
  const double late = currentAt(100.0, start);
  EXPECT_GT(first - late, 0.3e-6);
  // The last ten seconds may change the current by less than 0.02 uA, against more than 0.3 uA
  // over the whole decay.
  EXPECT_LT(currentAt(90.0, start) - late, 0.02e-6);
}

TEST_F(SimulatorTest, APotentialStepDrivesANewTransient) {
  applySettings(0.1, 1e-5);  // the 10 uA range holds the larger currents
  const double start = clock.time;
  const double settled = currentAt(60.0, start);
  // The clock stands at 60 s after the call above, so the step happens there and the next reading
  // comes one second later.
  sim.dacOutput(0.2);
  const double after = currentAt(61.0, start);
  const double later = currentAt(80.0, start);
  EXPECT_GT(after, settled + 0.2e-6);
  EXPECT_LT(later, after);
  // Stepping back down gives a cathodic transient.
  sim.dacOutput(0.0);
  // The step to 0 V was made at 80 s, so this reads the new transient one second on.
  EXPECT_LT(currentAt(81.0, start), 0.0);
}

TEST_F(SimulatorTest, NoCurrentFlowsWithTheElectrodesOff) {
  applySettings(0.1, 1e-6);
  clock.time += 2.0;
  // Shows first that a current does flow; otherwise the checks after switching off would pass for
  // a dead cell as well.
  EXPECT_GT(measuredCurrent(), 0.2e-6);
  sim.kivoElectrodesOff();
  // What remains is the range's own offset, a few millivolts of signal.
  EXPECT_LT(std::fabs(sim.adcRawToVolts(meanRaw())), 0.005);
  // Exactly zero can be asked for here because this value carries none of the offset and noise of
  // the ADC path.
  EXPECT_EQ(sim.cellCurrent(), 0.0);
}

TEST_F(SimulatorTest, ReadingsFollowTimeNotTheNumberOfCalls) {
  applySettings(0.1, 1e-6);
  const double start = clock.time;
  clock.time = start + 2.0;
  // The clock stands still through both means, so a decay that advanced with each conversion would
  // show up as a difference.
  const double first = meanRaw(20000);
  const double again = meanRaw(20000);
  EXPECT_NEAR(first, again, 3.0);
  clock.time = start + 20.0;
  // One count is 4 V / 65536, about 61 microvolts, so the signal must have dropped by at least 61
  // mV in 18 seconds.
  EXPECT_LT(meanRaw(20000), first - 1000.0);
}

TEST_F(SimulatorTest, ReadingsAreQuantisedAndNoisy) {
  sim.adcSelectInput(0, 2.0);  // an input that reads near zero
  std::set<std::uint16_t> seen;
  double sum = 0;
  for (int i = 0; i < 10000; ++i) {
    sim.adcConvert();
    seen.insert(sim.adcReadRaw());
    // Reads the same conversion a second time; only adcConvert produces a new value.
    sum += sim.adcReadRaw();
  }
  // Three different codes prove that there is noise, and a spread of at most 12 counts, about 0.7
  // mV, keeps it small.
  EXPECT_GE(seen.size(), 3u);
  EXPECT_LE(*seen.rbegin() - *seen.begin(), 12);
  EXPECT_LT(std::fabs(sim.adcRawToVolts(sum / 10000)), 0.001);
  // A reading in volts is the raw reading converted.
  EXPECT_DOUBLE_EQ(sim.adcReadVolts(), sim.adcRawToVolts(sim.adcReadRaw()));
}

TEST_F(SimulatorTest, AdcInputsRangesAndConversion) {
  ASSERT_GE(sim.adcHighestInput() - sim.adcLowestInput() + 1, 4);
  EXPECT_EQ(sim.adcRangeText(2, 2.0), "+/-2 V");
  EXPECT_EQ(sim.adcRangeText(99, 2.0), "");
  EXPECT_DOUBLE_EQ(sim.adcRawToVolts(32768), 0.0);
  EXPECT_DOUBLE_EQ(sim.adcRawToVolts(0), -2.0);
  // Half a count above 49152 adds half of 61 microvolts, which is 2 / 65536 V.
  EXPECT_DOUBLE_EQ(sim.adcRawToVolts(49152.5), 1.0 + 2.0 / 65536);
  // With a current flowing, only input 2 carries it.
  applySettings(0.1, 1e-6);
  clock.time += 2.0;
  for (std::uint8_t input = sim.adcLowestInput(); input <= sim.adcHighestInput(); ++input) {
    EXPECT_FALSE(sim.adcInputName(input).empty());
    sim.adcSelectInput(input, 2.0);
    const double volts = sim.adcRawToVolts(meanRaw());
    if (input == kCurrentSignalInput) {
      EXPECT_GT(volts, 0.2);
    } else {
      EXPECT_LT(std::fabs(volts), 0.001) << int(input);
    }
  }
}

TEST_F(SimulatorTest, TheSignalSaturatesAtBothEndsOfTheAdcRange) {
  applySettings(0.1, 1e-8);  // 10 nA range: the cell's current is far too large
  clock.time += 2.0;
  sim.adcConvert();
  // A signal beyond the range must stop at the highest code; wrapping round would turn a large
  // current into a negative one.
  EXPECT_EQ(sim.adcReadRaw(), 65535);
  sim.dacOutput(-0.5);
  clock.time += 2.0;
  sim.adcConvert();
  EXPECT_EQ(sim.adcReadRaw(), 0);
}

TEST_F(SimulatorTest, EveryCurrentRangeHasASmallOffset) {
  // The electrodes are never switched on in this test, so the range's own offset is all that
  // remains in the signal.
  sim.kivoReset();
  sim.adcSelectInput(kCurrentSignalInput, 2.0);
  std::set<long> offsets;
  for (std::uint8_t r = sim.kivoLowestCurrentRange(); r <= sim.kivoHighestCurrentRange(); ++r) {
    sim.kivoSelectCurrentRange(r);
    const double volts = sim.adcRawToVolts(meanRaw(20000));
    EXPECT_GT(std::fabs(volts), 0.0002) << int(r);
    EXPECT_LT(std::fabs(volts), 0.005) << int(r);
    // Rounds to steps of 0.1 mV, so 2.34 mV counts as 23 and noise hardly creates extra entries.
    // More than three entries then mean that the offsets really differ between ranges.
    offsets.insert(std::lround(volts * 1e4));
  }
  EXPECT_GT(offsets.size(), 3u);
}

TEST_F(SimulatorTest, TimersFollowTheClock) {
  const std::int32_t before = sim.timerClock();
  sim.timerWait(10.0);
  EXPECT_EQ(sim.timerClock() - before, 10);
  clock.time += 1.5;
  // The timer counts milliseconds: the 10 from the wait plus 1500 for the 1.5 seconds.
  EXPECT_EQ(sim.timerClock() - before, 1510);
  // A negative wait must do nothing, above all not turn the clock back.
  sim.timerWait(-5.0);
  EXPECT_EQ(sim.timerClock() - before, 1510);
}

TEST_F(SimulatorTest, TheElectrodeCountsFollowTheConfiguration) {
  for (std::uint8_t n : {2, 3, 4}) EXPECT_TRUE(sim.kivoSupportsElectrodes(n));
  for (std::uint8_t n : {0, 1, 5}) EXPECT_FALSE(sim.kivoSupportsElectrodes(n));
  SimConfig threeOnly = configWith(Load::Cell);
  // The flags stand for 2, 3 and 4 electrodes in that order.
  threeOnly.electrodes = {true, true, false};
  Simulator dropped(threeOnly, clock);
  EXPECT_FALSE(dropped.kivoSupportsElectrodes(4));
  dropped.kivoSetElectrodes(3);
  // An unsupported count is ignored, so the 3 set just before stays in force.
  dropped.kivoSetElectrodes(4);
  EXPECT_EQ(dropped.kivoElectrodes(), 3);
}

class ResistorLoadTest : public SimulatorTest {
 protected:
  // Leaves the resistance at 0, which makes the resistor follow the selected current range.
  ResistorLoadTest() : SimulatorTest(Load::Resistor) {}
};

TEST_F(ResistorLoadTest, AMatchedResistorGivesOneVoltOfSignalPerVolt) {
  // The gain step of the current calibration: 1.0 V across the resistor.
  for (std::uint8_t r : {0, 3, 5}) {
    sim.kivoSelectCurrentRange(r);
    sim.kivoReset();
    sim.kivoPrepare();
    sim.dacSelectRangeFor(0.1);
    sim.dacOutput(0.0);
    sim.adcSelectInput(kCurrentSignalInput, 2.0);
    // Taken before the electrodes are switched on in this pass and subtracted below, so the
    // current range's offset does not count as a gain error.
    const double zero = sim.adcRawToVolts(meanRaw());
    sim.dacSelectRangeFor(1.1);
    sim.dacOutput(1.0);
    sim.kivoElectrodesOn();
    sim.kivoSetElectrodes(2);
    clock.time += 0.4;
    const double signal = sim.adcRawToVolts(meanRaw()) - zero;
    EXPECT_GT(std::fabs(signal - 1.0), 0.0005) << int(r);  // errors left to calibrate
    EXPECT_LT(std::fabs(signal - 1.0), 0.02) << int(r);
    sim.kivoReset();
  }
}

TEST(SimulatorLoads, AFixedResistorOrAnOpenCircuit) {
  ManualClock clock;
  SimConfig config = configWith(Load::Resistor, 1e6);
  Simulator resistor(config, clock);
  resistor.kivoSelectCurrentRange(2);
  resistor.dacSelectRangeFor(1.1);
  resistor.dacOutput(1.0);
  resistor.kivoElectrodesOn();
  // 1 V across 1 megohm gives 1 uA; the 1 percent tolerance leaves room for the DAC's own errors.
  EXPECT_NEAR(resistor.cellCurrent(), 1e-6, 0.01e-6);
  resistor.kivoSelectCurrentRange(3);  // a fixed resistor does not follow the range
  EXPECT_NEAR(resistor.cellCurrent(), 1e-6, 0.01e-6);

  // Even with 1 V applied and the electrodes on, an open circuit must carry exactly no current.
  Simulator open(configWith(Load::OpenCircuit), clock);
  open.dacOutput(1.0);
  open.kivoElectrodesOn();
  clock.time += 1.0;
  EXPECT_EQ(open.cellCurrent(), 0.0);
}

}  // namespace
}  // namespace tarnivex::sim
