/*
 * Fits the Cottrell line (current against t^-1/2) and the Anson line (charge against t^1/2) to the
 * points of a time window, and adds the charge, the steady-state mean and spread and, given cell
 * parameters, a diffusion coefficient or a concentration. One route gathers the window's samples
 * and sums them in full passes; the other keeps the same sums up to date as points arrive. Both
 * hand a Sums to finished(), so fits, derived values and messages follow the same rules either
 * way. The running route needs reset() before its points, because add() filters with the window
 * stored there. It trusts its incremental sums only while times do not step back; after that,
 * results come from a full pass over the kept samples.
 */
#include "analysis/chrono_analysis.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tarnivex {

using analysis_detail::LineMoments;
using analysis_detail::Sample;
using analysis_detail::Spread;
using analysis_detail::Sums;

// Updates the means and centred sums in one step, without keeping the samples. Each product takes
// one deviation from the old mean and one from the new, so dx and dy must be taken before the
// means move. For x = 1 then 3: dx is 2, the mean becomes 2, and sxx grows by 2 * 1 = 2, which is
// (1-2)^2 + (3-2)^2.
void LineMoments::add(long double x, long double y) {
  ++count;
  const long double n = static_cast<long double>(count);
  const long double dx = x - meanX;
  const long double dy = y - meanY;
  meanX += dx / n;
  meanY += dy / n;
  sxx += dx * (x - meanX);
  syy += dy * (y - meanY);
  sxy += dx * (y - meanY);
}

void Spread::add(long double value) {
  ++count;
  const long double delta = value - mean;
  mean += delta / static_cast<long double>(count);
  m2 += delta * (value - mean);
}

// Joins two spreads as if their values had been added to one. The last term of m2 accounts for the
// distance between the two means: {1, 3} has mean 2 and m2 2, {8} has mean 8 and m2 0, so the
// result has mean 2 + 6 * 1 / 3 = 4 and m2 2 + 36 * 2 * 1 / 3 = 26. The early returns keep n from
// being 0.
Spread Spread::merged(const Spread& a, const Spread& b) {
  if (a.count == 0) return b;
  if (b.count == 0) return a;
  Spread both;
  both.count = a.count + b.count;
  const long double na = static_cast<long double>(a.count);
  const long double nb = static_cast<long double>(b.count);
  const long double n = static_cast<long double>(both.count);
  const long double delta = b.mean - a.mean;
  both.mean = a.mean + delta * nb / n;
  both.m2 = a.m2 + b.m2 + delta * delta * na * nb / n;
  return both;
}

namespace {

// A number as the messages show it: at most six significant digits, the
// same in every locale.
std::string numberText(long double value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(
      buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 6);
  if (error != std::errc()) return "?";
  return std::string(buffer, end);
}

std::string pointsText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " point" : " points");
}

// Why the window cannot hold any point, or an empty text.
std::string windowProblem(const AnalysisWindow& window) {
  // The finite checks come first because a NaN limit would pass the order check below. Equal
  // limits are accepted: such a window holds the points at exactly that time.
  if (window.t1 && !std::isfinite(*window.t1)) return "The window's start is not a number.";
  if (window.t2 && !std::isfinite(*window.t2)) return "The window's end is not a number.";
  if (window.t1 && window.t2 && *window.t1 > *window.t2) {
    return "The window starts at " + numberText(*window.t1) + " s, after its end at " +
           numberText(*window.t2) + " s.";
  }
  return {};
}

bool inWindow(long double time, const AnalysisWindow& window) {
  // A given start is inclusive, so t1 = 0 lets a point at 0 s in and a negative t1 lets earlier
  // ones in. Without a start only times above 0 pass, which keeps both fits possible.
  if (window.t1 ? time < static_cast<long double>(*window.t1) : !(time > 0)) return false;
  return !window.t2 || time <= static_cast<long double>(*window.t2);
}

Sample sampleOf(const MeasuredPoint& point) {
  return {point.time.toLongDouble(), point.current.toLongDouble()};
}

// The start of the steady-state tail: the last tenth of the window's span.
long double tailStart(long double first, long double last) { return last - (last - first) / 10; }

// The moments of a line by two passes: the means, then the centred sums.
template <typename X, typename Y>
LineMoments centredMoments(std::size_t count, X x, Y y) {
  // x and y are called twice for each index and must return the same value both times.
  LineMoments m;
  m.count = count;
  if (count == 0) return m;
  for (std::size_t k = 0; k < count; ++k) {
    m.meanX += x(k);
    m.meanY += y(k);
  }
  m.meanX /= static_cast<long double>(count);
  m.meanY /= static_cast<long double>(count);
  for (std::size_t k = 0; k < count; ++k) {
    const long double dx = x(k) - m.meanX;
    const long double dy = y(k) - m.meanY;
    m.sxx += dx * dx;
    m.syy += dy * dy;
    m.sxy += dx * dy;
  }
  return m;
}

// Every sum of the analysis of the window's samples, each by a full pass.
Sums summed(const std::vector<Sample>& samples) {
  Sums s;
  s.points = samples.size();
  if (samples.empty()) return s;
  // First and last go by position, not by smallest and largest time; the two differ when the
  // samples are out of time order.
  s.firstTime = samples.front().time;
  s.lastTime = samples.back().time;
  s.lastCurrent = samples.back().current;
  // Each sample's charge and t^1/2 and t^-1/2, each worked out once.
  struct Line {
    long double charge;
    long double root;
    long double inverseRoot;
  };
  std::vector<Line> lines(samples.size(), Line{0, 0, 0});
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const long double t = samples[k].time;
    if (k > 0) {
      // Trapezoid rule: currents 1 and 3 at 0 s and 2 s add 2 * (1 + 3) / 2 = 4. A step back in
      // time adds a negative width.
      lines[k].charge = lines[k - 1].charge + (t - samples[k - 1].time) *
                                                  (samples[k].current + samples[k - 1].current) / 2;
    }
    if (t <= 0) s.timeAtOrBelowZero = true;
    if (t < 0) s.timeBelowZero = true;
    // A root with no value stays 0 as a placeholder; the two flags keep the fit that would read it
    // from being made.
    if (t >= 0) lines[k].root = std::sqrt(t);
    if (t > 0) lines[k].inverseRoot = 1 / lines[k].root;
  }
  s.charge = lines.back().charge;
  if (!s.timeBelowZero) {
    s.anson = centredMoments(
        samples.size(), [&](std::size_t k) { return lines[k].root; },
        [&](std::size_t k) { return lines[k].charge; });
  }
  if (!s.timeAtOrBelowZero) {
    s.cottrell = centredMoments(
        samples.size(), [&](std::size_t k) { return lines[k].inverseRoot; },
        [&](std::size_t k) { return samples[k].current; });
  }
  // The tail: the points at the end, back to the last one before its start.
  const long double start = tailStart(s.firstTime, s.lastTime);
  // The walk stops at the first earlier sample that lies before the start, so the tail is one
  // unbroken run at the end even when times are out of order.
  std::size_t begin = samples.size();
  while (begin > 0 && samples[begin - 1].time >= start) --begin;
  const std::size_t tail = samples.size() - begin;
  s.steady.count = tail;
  for (std::size_t k = begin; k < samples.size(); ++k) s.steady.mean += samples[k].current;
  s.steady.mean /= static_cast<long double>(tail);
  for (std::size_t k = begin; k < samples.size(); ++k) {
    const long double d = samples[k].current - s.steady.mean;
    s.steady.m2 += d * d;
  }
  return s;
}

// The values of an analysis. Each one that cannot be computed stays
// absent; the first reason goes to the result's problem.
class Outcome {
 public:
  explicit Outcome(ChronoAnalysis& result) : result_(result) {}

  void problem(std::string sentence) {
    // Only the first sentence is kept, so the order of the checks decides which reason the user
    // reads.
    if (result_.problem.empty()) result_.problem = std::move(sentence);
  }

  // A value that a double holds, or absent (and said) when it lies beyond.
  std::optional<double> value(long double v) {
    const double d = static_cast<double>(v);
    if (std::isfinite(d)) return d;
    problem("A value of the analysis lies beyond the range of numbers and is left out.");
    return std::nullopt;
  }

  std::optional<LineFit> line(const LineMoments& m, const char* name) {
    // Written as a negation so that a NaN sum is refused too.
    if (!(m.sxx > 0)) {
      problem("The points of the window all have the same time; the " + std::string(name) +
              " fit needs points at different times.");
      return std::nullopt;
    }
    const long double n = static_cast<long double>(m.count);
    const long double slope = m.sxy / m.sxx;
    const long double intercept = m.meanY - slope * m.meanX;
    // The residual sum of squares; rounding can take it just below 0.
    long double residual = m.syy - slope * m.sxy;
    if (residual < 0) residual = 0;
    // Two degrees of freedom go to slope and intercept, so the caller must bring at least 3
    // points. For (1,1), (2,2), (3,4): sxx = 2 and sxy = 3 give slope 1.5, the residual is 4.667 -
    // 4.5 = 0.167, and r2 is about 0.964.
    const long double variance = residual / (n - 2);
    LineFit fit;
    const auto s = value(slope);
    const auto se = value(std::sqrt(variance / m.sxx));
    const auto i = value(intercept);
    const auto ie = value(std::sqrt(variance * (1 / n + m.meanX * m.meanX / m.sxx)));
    // When all y are equal there is nothing to explain and the flat line fits exactly, so r2 is 1
    // instead of 0 / 0.
    const auto r2 = value(m.syy > 0 ? 1 - residual / m.syy : 1.0L);
    // A fit is given whole or not at all: one value out of range drops the others.
    if (!s || !se || !i || !ie || !r2) return std::nullopt;
    fit.slope = *s;
    fit.slopeError = *se;
    fit.intercept = *i;
    fit.interceptError = *ie;
    fit.r2 = *r2;
    fit.points = m.count;
    return fit;
  }

 private:
  ChronoAnalysis& result_;
};

// A cell parameter that the derived values can use: given and above 0.
bool usable(const std::optional<double>& value) {
  return value && std::isfinite(*value) && *value > 0;
}

// The diffusion coefficient or the concentration from the two slopes.
void derive(const CellParameters& cell, ChronoAnalysis& result, Outcome& outcome) {
  // A given concentration decides the direction, even if a diffusion coefficient is given as well
  // or the concentration is unusable. With neither, nothing is derived and nothing is reported.
  const bool fromConcentration = cell.concentrationMm.has_value();
  if (!fromConcentration && !cell.diffusionCm2PerS) return;
  const std::string wanted = fromConcentration ? "The diffusion coefficient" : "The concentration";
  const auto needs = [&](const std::optional<double>& value, const std::string& what,
                         const std::string& unit) {
    if (usable(value)) return true;
    if (!value) {
      outcome.problem(wanted + " needs " + what + ".");
    } else {
      outcome.problem(wanted + " needs " + what + " above 0" + unit + "; it is " +
                      numberText(*value) + unit + ".");
    }
    return false;
  };
  bool ok = needs(cell.electrons, "the number of electrons", "");
  ok = needs(cell.areaCm2, "the area", " cm2") && ok;
  if (fromConcentration) {
    ok = needs(cell.concentrationMm, "the concentration", " mM") && ok;
  } else {
    ok = needs(cell.diffusionCm2PerS, "the diffusion coefficient", " cm2/s") && ok;
  }
  if (!ok) return;
  const long double pi = 3.141592653589793238462643383279502884L;
  // n F A in C/cm^2 * cm^2 = C per mol/cm^3.
  const long double nfa = static_cast<long double>(*cell.electrons) * kFaraday *
                          static_cast<long double>(*cell.areaCm2);
  if (fromConcentration) {
    // 1 mM is 1e-6 mol/cm^3, the unit that goes with an area in cm^2.
    const long double nfac = nfa * static_cast<long double>(*cell.concentrationMm) * 1e-6L;
    if (result.cottrell) {
      // The slope is n F A C sqrt(D / pi), so D is pi times the square of slope / (n F A C).
      // Squaring drops the sign, so negative currents give the same D; the Anson slope carries a
      // further factor of 2.
      const long double a = result.cottrell->slope / nfac;
      result.diffusionCottrell = outcome.value(pi * a * a);
    }
    if (result.anson) {
      const long double c = result.anson->slope / (2 * nfac);
      result.diffusionAnson = outcome.value(pi * c * c);
    }
  } else {
    // a = n F A C sqrt(D / pi), c = 2 n F A C sqrt(D / pi); C in mol/cm^3.
    const long double root = std::sqrt(static_cast<long double>(*cell.diffusionCm2PerS) / pi);
    if (result.cottrell) {
      // C enters the slope linearly, so the sign has to be removed here. The factor 1e6 turns
      // mol/cm^3 back into mM.
      result.concentrationCottrell =
          outcome.value(std::fabs(result.cottrell->slope) / (nfa * root) * 1e6L);
    }
    if (result.anson) {
      result.concentrationAnson =
          outcome.value(std::fabs(result.anson->slope) / (2 * nfa * root) * 1e6L);
    }
  }
}

ChronoAnalysis finished(const Sums& s, const CellParameters& cell) {
  ChronoAnalysis result;
  Outcome outcome(result);
  result.points = s.points;
  if (s.points == 0) {
    outcome.problem("The window holds no points.");
    return result;
  }
  result.firstTime = outcome.value(s.firstTime);
  result.lastTime = outcome.value(s.lastTime);
  if (s.points < 3) {
    outcome.problem("The window holds " + pointsText(s.points) + "; a fit needs at least 3.");
  }
  if (s.points >= 2) result.charge = outcome.value(s.charge);
  if (s.points >= 3) {
    // A time below 0 rules out both fits, a time of exactly 0 only the Cottrell fit.
    // timeAtOrBelowZero is also set for negative times, so the narrower flag must be tested first
    // to give the right message.
    if (s.timeBelowZero) {
      outcome.problem(
          "The window holds points before 0 s, where t^1/2 has no value; the fits need a window "
          "that starts after 0 s.");
    } else if (s.timeAtOrBelowZero) {
      outcome.problem(
          "The window holds a point at 0 s, where t^-1/2 is infinite; the Cottrell fit needs a "
          "window that starts after 0 s.");
    }
    if (!s.timeAtOrBelowZero) result.cottrell = outcome.line(s.cottrell, "Cottrell");
    if (!s.timeBelowZero) result.anson = outcome.line(s.anson, "Anson");
  }
  // The tail can be empty when the last sample is earlier than the first: from 10 s to 0 s its
  // start works out at 1 s, after the last sample. The mean is then left absent.
  if (s.steady.count >= 1) result.steadyMean = outcome.value(s.steady.mean);
  if (s.steady.count >= 2) {
    result.steadySd =
        outcome.value(std::sqrt(s.steady.m2 / static_cast<long double>(s.steady.count - 1)));
  } else if (s.points >= 3) {
    outcome.problem("The last tenth of the window holds " + pointsText(s.steady.count) +
                    "; its standard deviation needs at least 2.");
  }
  // Comes last because it reads the fitted slopes; a missing fit leaves its derived value absent.
  derive(cell, result, outcome);
  return result;
}

}  // namespace

ChronoAnalysis analyseChronoamperogram(std::span<const MeasuredPoint> points,
                                       const AnalysisWindow& window, const CellParameters& cell) {
  if (std::string problem = windowProblem(window); !problem.empty()) {
    ChronoAnalysis result;
    result.problem = std::move(problem);
    return result;
  }
  std::vector<Sample> samples;
  samples.reserve(points.size());
  for (const MeasuredPoint& point : points) {
    const Sample sample = sampleOf(point);
    if (inWindow(sample.time, window)) samples.push_back(sample);
  }
  return finished(summed(samples), cell);
}

void RunningChronoAnalysis::reset(std::span<const MeasuredPoint> points,
                                  const AnalysisWindow& window, const CellParameters& cell) {
  window_ = window;
  cell_ = cell;
  windowProblem_ = windowProblem(window);
  samples_.clear();
  samples_.reserve(points.size());
  sums_ = {};
  ordered_ = true;
  tailBegin_ = split_ = frontBase_ = 0;
  frontSpreads_.clear();
  back_ = {};
  for (const MeasuredPoint& point : points) add(point);
}

// The sums do not depend on the cell, so nothing is added up again; the next result() uses the new
// values.
void RunningChronoAnalysis::setCell(const CellParameters& cell) { cell_ = cell; }

void RunningChronoAnalysis::add(const MeasuredPoint& point) {
  if (!windowProblem_.empty()) return;
  const Sample sample = sampleOf(point);
  if (!inWindow(sample.time, window_)) return;
  Sums& s = sums_;
  if (s.points == 0) {
    s.firstTime = sample.time;
  } else {
    // Equal times still count as ordered. Once cleared, the flag stays so until reset().
    if (sample.time < s.lastTime) ordered_ = false;
    // Needs the previous time and current, so it runs before they are overwritten below, and
    // before the Anson sum, which takes the charge up to and including this point.
    s.charge += (sample.time - s.lastTime) * (sample.current + s.lastCurrent) / 2;
  }
  ++s.points;
  s.lastTime = sample.time;
  s.lastCurrent = sample.current;
  samples_.push_back(sample);
  if (sample.time <= 0) s.timeAtOrBelowZero = true;
  if (sample.time < 0) s.timeBelowZero = true;
  // After the first time at or below 0 these moments stop growing and are incomplete; the flag,
  // which only reset() clears, keeps them from being used.
  if (!s.timeAtOrBelowZero) s.cottrell.add(1 / std::sqrt(sample.time), sample.current);
  if (!s.timeBelowZero) s.anson.add(std::sqrt(sample.time), s.charge);
  if (!ordered_) return;  // result() takes a full pass from here on
  back_.add(sample.current);
  moveTail();
}

// Keeps the tail's spread as a queue in two parts: a front with a stored spread for each suffix,
// and a back that only grows. Dropping the oldest sample just moves an index, so nothing is
// subtracted from a running sum and no digits are lost that way. The newest sample must already be
// in samples_ and back_.
void RunningChronoAnalysis::moveTail() {
  // In time order the tail's start only moves on; the last point is always
  // in the tail, so this stops before the end.
  const long double start = tailStart(sums_.firstTime, sums_.lastTime);
  while (samples_[tailBegin_].time < start) {
    // The front is used up, so the back has to be turned before a sample can be dropped from it.
    // With times 0 and 10 the start is 9: both samples move to the front, then the index steps to
    // 1 and the stored spread of the second alone is the tail's.
    if (tailBegin_ == split_) turnTail();
    ++tailBegin_;
  }
  sums_.steady = Spread::merged(
      tailBegin_ < split_ ? frontSpreads_[tailBegin_ - frontBase_] : Spread{}, back_);
}

void RunningChronoAnalysis::turnTail() {
  // The back [split_, end) becomes the front, with the spread of each of
  // its suffixes.
  frontBase_ = split_;
  // The new front takes in the newest sample too, which is why back_ is emptied at the end;
  // otherwise its samples would count twice. A sample is turned at most once, so the cost per
  // point stays constant on average.
  split_ = samples_.size();
  frontSpreads_.resize(split_ - frontBase_);
  Spread suffix;
  // Runs from the newest sample to the oldest, so each entry covers its sample and all later ones:
  // currents 1, 2, 6 store {6}, then {2, 6}, then {1, 2, 6}. k stays one above the index, so the
  // unsigned count cannot wrap below 0.
  for (std::size_t k = split_; k > frontBase_; --k) {
    suffix.add(samples_[k - 1].current);
    frontSpreads_[k - 1 - frontBase_] = suffix;
  }
  back_ = {};
}

ChronoAnalysis RunningChronoAnalysis::result() const {
  if (!windowProblem_.empty()) {
    ChronoAnalysis result;
    result.problem = windowProblem_;
    return result;
  }
  // Out of order, the running tail is no longer maintained, so each call sums all kept samples
  // again, at a cost that grows with their number.
  if (!ordered_) return finished(summed(samples_), cell_);
  return finished(sums_, cell_);
}

}  // namespace tarnivex
