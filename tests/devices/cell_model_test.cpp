#include "devices/sim/cell_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarnivex::sim {
namespace {

// The default cell's current as the cell of fixed constants (1.2 uA
// steady, 20 s decay time) gave it: switched on at 1 s at 100 mV, stepped
// to 350 mV at 5 s.
TEST(CellModel, TheDefaultChemistryKeepsTheCurveOfTheFixedConstants) {
  struct Sample {
    double time;
    double amperes;
  };
  constexpr Sample kAt100mV[] = {{1.0, 0.00010483253071879851},
                                 {1.005, 6.4996525397500435e-05},
                                 {1.05, 3.3499776559588812e-06},
                                 {1.5, 1.1084987016390299e-06},
                                 {3.0, 6.6093687510905161e-07}};
  constexpr Sample kAt350mV[] = {{5.0, 0.00028488998455603493},  {5.01, 0.00012076919395110402},
                                 {6.0, 6.3142562760837326e-06},  {15.0, 3.0322327558628105e-06},
                                 {60.0, 2.0925475993200978e-06}, {400.0, 1.6434523999192586e-06}};
  for (const CellParameters& parameters : {CellParameters{}, cellParametersOf(CellChemistry{})}) {
    CellModel cell(Load::Cell, 0, parameters);
    cell.connect(1.0, 0.1);
    for (const Sample& s : kAt100mV) {
      EXPECT_NEAR(cell.current(s.time, 0), s.amperes, 1e-12 * s.amperes) << s.time;
    }
    cell.setPotential(5.0, 0.35);
    for (const Sample& s : kAt350mV) {
      EXPECT_NEAR(cell.current(s.time, 0), s.amperes, 1e-12 * s.amperes) << s.time;
    }
  }
}

// Far past the formal potential the whole couple is converted: the current
// is n F A C (sqrt(D / (pi t)) + D / r) above the leak through the cell.
TEST(CellModel, AStepFarPastTheFormalPotentialDrawsTheDiffusionCurrent) {
  constexpr double kFaraday = 96485.33212;
  constexpr double kPi = 3.141592653589793;
  struct Case {
    const char* name;
    CellChemistry chemistry;
  };
  const Case cases[] = {
      {"sphere", {1, 0.0707, 1.0, 1.0e-5, 0.01, 0.3}},
      {"two electrons", {2, 0.2, 3.0, 7.0e-6, 0.05, 0.3}},
      {"planar", {1, 0.0707, 1.0, 1.0e-5, std::nullopt, 0.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CellChemistry& k = c.chemistry;
    const CellParameters parameters = cellParametersOf(k);
    CellModel cell(Load::Cell, 0, parameters);
    const double volts = 0.7;
    cell.connect(0.0, volts);
    const double nfac = k.electrons * kFaraday * k.areaCm2 * k.concentrationMm * 1e-6;
    const double steady = k.radiusCm ? nfac * k.diffusionCm2PerS / *k.radiusCm : 0.0;
    for (double t : {1.0, 10.0, 100.0}) {
      const double faradaic = cell.current(t, 0) - volts / parameters.leakResistance;
      // The decay starts smoothly over the onset time.
      const double expected =
          nfac * std::sqrt(k.diffusionCm2PerS / (kPi * (t + parameters.onsetTime))) + steady;
      EXPECT_NEAR(faradaic, expected, 1e-4 * expected) << t;
    }
  }
}

// The wave is Nernstian for n electrons: at the formal potential half the
// couple is converted, and 59/n mV further the share is 10 times larger
// than below it.
TEST(CellModel, TheSteadyCurrentFollowsTheNernstianWaveOfNElectrons) {
  for (unsigned n : {1u, 2u}) {
    CellChemistry k;
    k.electrons = n;
    k.formalPotential = 0.2;
    const CellParameters parameters = cellParametersOf(k);
    const auto steadyShare = [&](double volts) {
      CellModel cell(Load::Cell, 0, parameters);
      cell.connect(0.0, volts);
      // Long after the step the decay has gone; the leak is known.
      return (cell.current(1e18, 0) - volts / parameters.leakResistance) / parameters.steadyCurrent;
    };
    EXPECT_NEAR(steadyShare(0.2), 0.5, 1e-7) << n;
    const double swing = 0.025693 * std::log(10.0) / n;
    const double above = steadyShare(0.2 + swing);
    const double below = steadyShare(0.2 - swing);
    EXPECT_NEAR(above / (1 - above), 10.0, 1e-5) << n;
    EXPECT_NEAR(below / (1 - below), 0.1, 1e-7) << n;
  }
}

}  // namespace
}  // namespace tarnivex::sim
