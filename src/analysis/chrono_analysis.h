#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/measured_point.h"

namespace tarnivex {

// The analysis of a chronoamperogram: the current that a held potential
// draws as it decays. Everything here is pure arithmetic on the points;
// both programs show or write what it computes.

// Faraday's constant, C/mol.
inline constexpr double kFaraday = 96485.33212;

// The time window of the analysis: the points with t1 <= t <= t2. Without
// t1 the window starts after t = 0 (every point with t > 0); without t2 it
// runs to the last point.
struct AnalysisWindow {
  std::optional<double> t1;  // s
  std::optional<double> t2;  // s
};

// What the user says of the cell. A value that is missing or zero leaves
// the values derived from it absent. With the concentration given the
// diffusion coefficient is derived, with the diffusion coefficient (and no
// concentration) the concentration.
struct CellParameters {
  std::optional<double> electrons;         // n
  std::optional<double> areaCm2;           // A, cm^2
  std::optional<double> concentrationMm;   // C, mmol/L (1 mM = 1e-6 mol/cm^3)
  std::optional<double> diffusionCm2PerS;  // D, cm^2/s
};

// A least-squares straight line y = slope * x + intercept.
struct LineFit {
  double slope = 0;
  double slopeError = 0;  // standard error
  double intercept = 0;
  double interceptError = 0;
  // Coefficient of determination; 1 when the line passes through every
  // point (also when all of them have the same value).
  double r2 = 0;
  std::size_t points = 0;
};

struct ChronoAnalysis {
  // The points in the window and the times of the first and last of them.
  std::size_t points = 0;
  std::optional<double> firstTime;  // s
  std::optional<double> lastTime;   // s
  // The charge from the first point of the window to its last, by the
  // trapezoidal rule (0 at the first point), C. The charge passed before the
  // first sample is not measured.
  std::optional<double> charge;
  // i = a * t^(-1/2) + b: a in A s^1/2, b in A.
  std::optional<LineFit> cottrell;
  // Q = c * t^(1/2) + q0: c in C s^-1/2, q0 in C. q0 also holds -c * sqrt(t1)
  // as Q is 0 at the window's first point. Each charge sums the noise of the
  // currents before it, so these standard errors, which take the residuals
  // as independent, understate the spread of c.
  std::optional<LineFit> anson;
  // Mean and standard deviation (n - 1) of the current over the points in
  // the last tenth of the window's time span, A.
  std::optional<double> steadyMean;
  std::optional<double> steadySd;
  // From the Cottrell slope pi * a^2 / (n F A C)^2 and from the Anson slope
  // pi * (c / (2 n F A C))^2, cm^2/s; or, with D given, the concentration
  // from |a| and from |c|, mM.
  std::optional<double> diffusionCottrell;
  std::optional<double> diffusionAnson;
  std::optional<double> concentrationCottrell;
  std::optional<double> concentrationAnson;
  // Why values are absent, one sentence for the user ("The window holds 2
  // points; a fit needs at least 3."), empty when nothing is missing that
  // the input could give.
  std::string problem;
};

// Every value of the analysis of points (in time order, as a run makes
// them) for window and cell.
ChronoAnalysis analyseChronoamperogram(std::span<const MeasuredPoint> points,
                                       const AnalysisWindow& window, const CellParameters& cell);

namespace analysis_detail {

// What the analysis keeps of a point of the window.
struct Sample {
  long double time;     // s
  long double current;  // A
};

// The centred moments of the points (x, y) of a straight line.
struct LineMoments {
  std::size_t count = 0;
  long double meanX = 0;
  long double meanY = 0;
  long double sxx = 0;  // sum of (x - meanX)^2
  long double syy = 0;
  long double sxy = 0;
  // One more point, by the co-moment update that stays exact to rounding
  // however many points come before (no difference of large sums).
  void add(long double x, long double y);
};

// Count, mean and sum of squared deviations of a set of values.
struct Spread {
  std::size_t count = 0;
  long double mean = 0;
  long double m2 = 0;
  void add(long double value);
  // The spread of the union of two sets.
  static Spread merged(const Spread& a, const Spread& b);
};

// Everything the values of the analysis come from.
struct Sums {
  std::size_t points = 0;
  long double firstTime = 0;
  long double lastTime = 0;
  long double lastCurrent = 0;
  long double charge = 0;          // trapezoidal, from the first point
  bool timeAtOrBelowZero = false;  // no t^-1/2
  bool timeBelowZero = false;      // no t^1/2 either
  LineMoments cottrell;            // x = t^-1/2, y = i
  LineMoments anson;               // x = t^1/2, y = Q
  Spread steady;                   // current over the last tenth of the span
};

}  // namespace analysis_detail

// The analysis of a measurement that grows one point at a time: each new
// point costs a constant (running sums), whatever the number before it. It
// starts again (a full pass) only when the window or the points change
// otherwise. result() gives the values analyseChronoamperogram gives for the
// same points to within rounding. Should a time go back before the one
// before it (a run never makes one), result() takes a full pass from then on.
class RunningChronoAnalysis {
 public:
  RunningChronoAnalysis() = default;
  // A new analysis of points (a full pass).
  void reset(std::span<const MeasuredPoint> points, const AnalysisWindow& window,
             const CellParameters& cell);
  void setCell(const CellParameters& cell);
  // The next point of the run, after every point given before.
  void add(const MeasuredPoint& point);
  ChronoAnalysis result() const;

 private:
  void moveTail();
  void turnTail();

  AnalysisWindow window_;
  CellParameters cell_;
  std::string windowProblem_;  // why the window itself cannot be used
  // The points of the window so far, in the order given.
  std::vector<analysis_detail::Sample> samples_;
  // Running sums: the charge, the moments of the Cottrell and the Anson
  // lines, and whether the times have stayed in order, above and at 0.
  analysis_detail::Sums sums_;
  bool ordered_ = true;
  // The steady-state tail samples_[tailBegin_, end) as two parts: the
  // front [tailBegin_, split_) with the spread of every suffix of it,
  // frontSpreads_[k - frontBase_] for [k, split_), and the back
  // [split_, end) in one spread. A point leaves at the front and joins at
  // the back; when the front runs empty the back becomes the front. Each
  // point is summed into a front once, so moving the tail costs O(1)
  // amortised, and no sum is ever taken back out.
  std::size_t tailBegin_ = 0;
  std::size_t split_ = 0;
  std::size_t frontBase_ = 0;
  std::vector<analysis_detail::Spread> frontSpreads_;
  analysis_detail::Spread back_;
};

}  // namespace tarnivex
