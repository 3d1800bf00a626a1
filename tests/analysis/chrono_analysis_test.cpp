#include "analysis/chrono_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tarnivex {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

MeasuredPoint point(long double time, long double current) {
  return {Real6::of(time), Real6::of(current)};
}

// A cell as the validation uses it: n = 1, A = 0.0707 cm2, C = 1 mM,
// D = 1.0e-5 cm2/s.
struct Cell {
  long double n = 1;
  long double area = 0.0707L;
  long double concentrationMm = 1;
  long double diffusion = 1.0e-5L;
  // The Cottrell slope a = n F A C sqrt(D / pi), C in mol/cm3.
  long double cottrellSlope() const {
    return n * kFaraday * area * concentrationMm * 1e-6L * std::sqrt(diffusion / kPi);
  }
};

// Standard normal numbers from a generator whose sequence the standard
// fixes, so that the noise is the same with every library.
class Gauss {
 public:
  explicit Gauss(std::uint64_t seed) : engine_(seed) {}
  long double next() {
    const long double u1 = (static_cast<long double>(engine_() >> 11) + 1) / 9007199254740992.0L;
    const long double u2 = static_cast<long double>(engine_() >> 11) / 9007199254740992.0L;
    return std::sqrt(-2 * std::log(u1)) * std::cos(2 * kPi * u2);
  }

 private:
  std::mt19937_64 engine_;
};

// Cottrell currents every 0.5 s from 0.5 s to 100 s, with a noise of the
// same size on every point, noise times their mean current (the noise a
// least-squares standard error describes).
std::vector<MeasuredPoint> cottrellPoints(const Cell& cell, long double noise, std::uint64_t seed) {
  std::vector<long double> currents;
  long double mean = 0;
  for (int k = 1; k <= 200; ++k) {
    currents.push_back(cell.cottrellSlope() / std::sqrt(0.5L * k));
    mean += currents.back() / 200;
  }
  Gauss gauss(seed);
  std::vector<MeasuredPoint> points;
  for (int k = 1; k <= 200; ++k) {
    points.push_back(point(0.5L * k, currents[k - 1] + noise * mean * gauss.next()));
  }
  return points;
}

CellParameters withConcentration(const Cell& cell) {
  return {static_cast<double>(cell.n), static_cast<double>(cell.area),
          static_cast<double>(cell.concentrationMm), std::nullopt};
}

CellParameters withDiffusion(const Cell& cell) {
  return {static_cast<double>(cell.n), static_cast<double>(cell.area), std::nullopt,
          static_cast<double>(cell.diffusion)};
}

long double relative(long double value, long double expected) {
  return std::fabs(value - expected) / std::fabs(expected);
}

TEST(ChronoAnalysis, CottrellPointsGiveBackTheDiffusionCoefficientAndTheConcentration) {
  const Cell cell;
  const std::vector<MeasuredPoint> points = cottrellPoints(cell, 0, 1);
  const ChronoAnalysis result = analyseChronoamperogram(points, {}, withConcentration(cell));
  ASSERT_TRUE(result.problem.empty()) << result.problem;
  EXPECT_EQ(result.points, 200u);
  EXPECT_EQ(result.firstTime, 0.5);
  EXPECT_EQ(result.lastTime, 100.0);
  ASSERT_TRUE(result.diffusionCottrell && result.diffusionAnson);
  EXPECT_LT(relative(*result.diffusionCottrell, cell.diffusion), 1e-6);
  EXPECT_LT(relative(*result.diffusionAnson, cell.diffusion), 1e-3);
  EXPECT_FALSE(result.concentrationCottrell || result.concentrationAnson);
  // The charge is the integral of the decay from its first point:
  // 2 a (sqrt(100) - sqrt(0.5)), which the trapezoids overestimate a little.
  const long double charge = 2 * cell.cottrellSlope() * (10 - std::sqrt(0.5L));
  ASSERT_TRUE(result.charge);
  EXPECT_GT(*result.charge, charge);
  EXPECT_LT(relative(*result.charge, charge), 2e-3);
  // The last tenth of the span, 90.05 s to 100 s: the 20 points from 90.5 s.
  long double sum = 0;
  for (int k = 181; k <= 200; ++k) sum += cell.cottrellSlope() / std::sqrt(0.5L * k);
  ASSERT_TRUE(result.steadyMean && result.steadySd);
  EXPECT_LT(relative(*result.steadyMean, sum / 20), 1e-9);

  const ChronoAnalysis fromDiffusion = analyseChronoamperogram(points, {}, withDiffusion(cell));
  ASSERT_TRUE(fromDiffusion.concentrationCottrell && fromDiffusion.concentrationAnson);
  EXPECT_LT(relative(*fromDiffusion.concentrationCottrell, cell.concentrationMm), 1e-6);
  EXPECT_LT(relative(*fromDiffusion.concentrationAnson, cell.concentrationMm), 1e-3);
  EXPECT_FALSE(fromDiffusion.diffusionCottrell || fromDiffusion.diffusionAnson);
}

TEST(ChronoAnalysis, NoisyCottrellPointsGiveTheDiffusionCoefficientWithinItsErrors) {
  const Cell cell;
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const ChronoAnalysis result =
        analyseChronoamperogram(cottrellPoints(cell, 0.01L, seed), {}, withConcentration(cell));
    ASSERT_TRUE(result.cottrell && result.anson && result.diffusionCottrell &&
                result.diffusionAnson);
    // D goes with the square of the slope: its relative error is twice
    // the slope's.
    const long double cottrellError =
        2 * *result.diffusionCottrell * result.cottrell->slopeError / result.cottrell->slope;
    EXPECT_LT(std::fabs(*result.diffusionCottrell - cell.diffusion), 3 * cottrellError);
    EXPECT_LT(relative(*result.diffusionCottrell, cell.diffusion), 0.02);
    // Each charge holds the noise of every current before it, so the
    // residuals of the Anson line are not independent and its standard
    // errors, as those of any least-squares line, understate the spread of
    // its slope (a few times here): only the 2 % holds for Anson.
    EXPECT_LT(relative(*result.diffusionAnson, cell.diffusion), 0.02);
  }
}

TEST(ChronoAnalysis, PointsOnAStraightLineGiveItBack) {
  // Cottrell: i = a t^-1/2 + b.
  const long double a = 3.7e-6L;
  const long double b = 2.5e-7L;
  // Anson: currents whose trapezoids add up to Q = c t^1/2 + q0 exactly,
  // each the one that closes the charge of its step.
  const long double c = 4.2e-5L;
  std::vector<MeasuredPoint> cottrell;
  std::vector<MeasuredPoint> anson;
  long double current = c / (2 * std::sqrt(1.0L));
  for (int k = 1; k <= 60; ++k) {
    const long double t = k;
    cottrell.push_back(point(t, a / std::sqrt(t) + b));
    if (k > 1) {
      const long double step = c * (std::sqrt(t) - std::sqrt(t - 1));
      current = 2 * step - anson.back().current.toLongDouble();
    }
    anson.push_back(point(t, current));
  }
  const ChronoAnalysis line = analyseChronoamperogram(cottrell, {}, {});
  ASSERT_TRUE(line.cottrell);
  EXPECT_LT(relative(line.cottrell->slope, a), 1e-9);
  EXPECT_LT(relative(line.cottrell->intercept, b), 1e-9);
  EXPECT_LT(line.cottrell->slopeError, 1e-9 * a);
  EXPECT_LT(line.cottrell->interceptError, 1e-9 * a);
  EXPECT_NEAR(line.cottrell->r2, 1.0, 1e-12);
  EXPECT_EQ(line.cottrell->points, 60u);

  // Q is 0 at the first point, at t = 1 s: q0 = -c.
  const ChronoAnalysis charge = analyseChronoamperogram(anson, {}, {});
  ASSERT_TRUE(charge.anson);
  EXPECT_LT(relative(charge.anson->slope, c), 1e-9);
  EXPECT_LT(relative(charge.anson->intercept, -c), 1e-9);
  EXPECT_LT(charge.anson->slopeError, 1e-9 * c);
  EXPECT_LT(charge.anson->interceptError, 1e-9 * c);
}

// Every value of two analyses the same to within rounding.
void expectAlike(const ChronoAnalysis& running, const ChronoAnalysis& full) {
  const auto near = [](const std::optional<double>& x, const std::optional<double>& y, double scale,
                       const char* what) {
    ASSERT_EQ(x.has_value(), y.has_value()) << what;
    if (x) {
      EXPECT_NEAR(*x, *y, 1e-12 * scale) << what;
    }
  };
  EXPECT_EQ(running.points, full.points);
  EXPECT_EQ(running.problem, full.problem);
  near(running.firstTime, full.firstTime, 1, "first time");
  near(running.lastTime, full.lastTime, 1, "last time");
  near(running.charge, full.charge, std::fabs(full.charge.value_or(0)), "charge");
  const auto fits = [&](const std::optional<LineFit>& x, const std::optional<LineFit>& y,
                        const char* what) {
    ASSERT_EQ(x.has_value(), y.has_value()) << what;
    if (!x) return;
    // A value near 0 is compared on the scale of the line's values.
    const double scale = std::fabs(y->slope) + std::fabs(y->intercept);
    near(x->slope, y->slope, scale, what);
    near(x->intercept, y->intercept, scale, what);
    near(x->slopeError, y->slopeError, y->slopeError * 1e3, what);
    near(x->interceptError, y->interceptError, y->interceptError * 1e3, what);
    near(x->r2, y->r2, 1, what);
    EXPECT_EQ(x->points, y->points) << what;
  };
  fits(running.cottrell, full.cottrell, "Cottrell");
  fits(running.anson, full.anson, "Anson");
  near(running.steadyMean, full.steadyMean, std::fabs(full.steadyMean.value_or(0)), "mean");
  near(running.steadySd, full.steadySd, full.steadySd.value_or(0), "sd");
  near(running.diffusionCottrell, full.diffusionCottrell, 1e-5, "D Cottrell");
  near(running.diffusionAnson, full.diffusionAnson, 1e-5, "D Anson");
}

TEST(ChronoAnalysis, TheRunningAnalysisAgreesWithTheFullPassAfterEveryPoint) {
  // A run: a point at 0 s, a noisy decay on a steady current, 400 points.
  const Cell cell;
  Gauss gauss(7);
  std::vector<MeasuredPoint> points{point(0, 5e-4L)};
  for (int k = 1; k < 400; ++k) {
    const long double t = 0.25L * k;
    points.push_back(
        point(t, (cell.cottrellSlope() / std::sqrt(t) + 3e-7L) * (1 + 0.01L * gauss.next())));
  }
  // A time that goes back (a file can hold one) leaves the running sums to
  // a full pass, with the same values.
  std::vector<MeasuredPoint> unordered = points;
  std::swap(unordered[200], unordered[201]);
  struct Case {
    const char* name;
    const std::vector<MeasuredPoint>* points;
    AnalysisWindow window;
  };
  const Case cases[] = {
      {"every point after 0 s", &points, {}},     {"from 10 s to 60 s", &points, {10.0, 60.0}},
      {"from 0 s", &points, {0.0, std::nullopt}}, {"to 30 s", &points, {std::nullopt, 30.0}},
      {"a time that goes back", &unordered, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunningChronoAnalysis running;
    running.reset({}, c.window, withConcentration(cell));
    for (std::size_t k = 0; k < c.points->size(); ++k) {
      running.add((*c.points)[k]);
      const std::span<const MeasuredPoint> so_far(c.points->data(), k + 1);
      expectAlike(running.result(),
                  analyseChronoamperogram(so_far, c.window, withConcentration(cell)));
      if (::testing::Test::HasFailure()) return;
    }
    // A reset with the points so far starts from them alike.
    running.reset(*c.points, c.window, withDiffusion(cell));
    running.setCell(withConcentration(cell));
    expectAlike(running.result(),
                analyseChronoamperogram(*c.points, c.window, withConcentration(cell)));
  }
}

TEST(ChronoAnalysis, WhatCannotBeComputedIsAbsentAndSaysWhy) {
  const Cell cell;
  const std::vector<MeasuredPoint> run = cottrellPoints(cell, 0, 1);  // 0.5 s to 100 s
  std::vector<MeasuredPoint> fromZero{point(0, 1e-5L)};
  fromZero.insert(fromZero.end(), run.begin(), run.end());
  const std::vector<MeasuredPoint> sameTime{point(2, 1e-6L), point(2, 2e-6L), point(2, 3e-6L)};
  const std::vector<MeasuredPoint> beforeZero{point(-1, 1e-6L), point(1, 2e-6L), point(2, 3e-6L)};
  CellParameters zeroArea = withConcentration(cell);
  zeroArea.areaCm2 = 0.0;
  CellParameters noElectrons = withDiffusion(cell);
  noElectrons.electrons.reset();
  CellParameters zeroConcentration = withConcentration(cell);
  zeroConcentration.concentrationMm = 0.0;
  struct Case {
    const char* name;
    const std::vector<MeasuredPoint>& points;
    AnalysisWindow window;
    CellParameters cell;
    std::size_t inWindow;
    bool charge, cottrell, anson, steadySd, derived;
    const char* problem;
  };
  const Case cases[] = {
      {"no points",
       run,
       {200.0, 300.0},
       withConcentration(cell),
       0,
       false,
       false,
       false,
       false,
       false,
       "The window holds no points."},
      {"one point",
       run,
       {1.0, 1.2},
       withConcentration(cell),
       1,
       false,
       false,
       false,
       false,
       false,
       "The window holds 1 point; a fit needs at least 3."},
      {"two points",
       run,
       {1.0, 1.5},
       withConcentration(cell),
       2,
       true,
       false,
       false,
       false,
       false,
       "The window holds 2 points; a fit needs at least 3."},
      {"start after end",
       run,
       {50.0, 20.0},
       withConcentration(cell),
       0,
       false,
       false,
       false,
       false,
       false,
       "The window starts at 50 s, after its end at 20 s."},
      {"the point at 0 s",
       fromZero,
       {0.0, std::nullopt},
       withConcentration(cell),
       201,
       true,
       false,
       true,
       true,
       true,
       "The window holds a point at 0 s, where t^-1/2 is infinite; the Cottrell fit needs a "
       "window that starts after 0 s."},
      {"a point before 0 s",
       beforeZero,
       {-5.0, std::nullopt},
       {},
       3,
       true,
       false,
       false,
       false,
       false,
       "The window holds points before 0 s, where t^1/2 has no value; the fits need a window "
       "that starts after 0 s."},
      {"all at one time",
       sameTime,
       {},
       {},
       3,
       true,
       false,
       false,
       true,
       false,
       "The points of the window all have the same time; the Cottrell fit needs points at "
       "different times."},
      {"zero area",
       run,
       {},
       zeroArea,
       200,
       true,
       true,
       true,
       true,
       false,
       "The diffusion coefficient needs the area above 0 cm2; it is 0 cm2."},
      {"no number of electrons",
       run,
       {},
       noElectrons,
       200,
       true,
       true,
       true,
       true,
       false,
       "The concentration needs the number of electrons."},
      {"zero concentration",
       run,
       {},
       zeroConcentration,
       200,
       true,
       true,
       true,
       true,
       false,
       "The diffusion coefficient needs the concentration above 0 mM; it is 0 mM."},
      {"no cell parameters", run, {}, {}, 200, true, true, true, true, false, ""},
      {"the last tenth holds one point",
       run,
       {1.0, 3.0},
       {},
       5,
       true,
       true,
       true,
       false,
       false,
       "The last tenth of the window holds 1 point; its standard deviation needs at least 2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool live : {false, true}) {
      ChronoAnalysis result;
      if (live) {
        RunningChronoAnalysis running;
        running.reset({}, c.window, c.cell);
        for (const MeasuredPoint& p : c.points) running.add(p);
        result = running.result();
      } else {
        result = analyseChronoamperogram(c.points, c.window, c.cell);
      }
      EXPECT_EQ(result.points, c.inWindow);
      EXPECT_EQ(result.charge.has_value(), c.charge);
      EXPECT_EQ(result.cottrell.has_value(), c.cottrell);
      EXPECT_EQ(result.anson.has_value(), c.anson);
      EXPECT_EQ(result.steadyMean.has_value(), c.inWindow > 0);
      EXPECT_EQ(result.steadySd.has_value(), c.steadySd);
      EXPECT_EQ(result.diffusionCottrell.has_value(), c.derived && c.cottrell);
      EXPECT_EQ(result.diffusionAnson.has_value(), c.derived && c.anson);
      EXPECT_FALSE(result.concentrationCottrell || result.concentrationAnson);
      EXPECT_EQ(result.problem, c.problem);
    }
  }
}

}  // namespace
}  // namespace tarnivex
