#include "devices/sim/simulator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "devices/sim/sim_ranges.h"

namespace tarnivex::sim {

namespace {

// A range limit holds a value that is at most this much above it, so that a
// value that went through a 6-byte real (40-bit mantissa) still fits the
// range it names exactly.
constexpr double kLimitTolerance = 1e-9;

// The signal is worked out anew at most this often; between, readings add
// only their own noise. Far below any averaging window the program uses.
constexpr double kSignalRefresh = 20e-6;

// Noise of the current: a slow drift (time constant 30 ms) of 1.5 nA plus
// 1 % of the current through a cell, 0.05 % through a resistor; and 3 steps
// of triangular noise (1.2 steps standard deviation) on every reading.
constexpr double kDriftTime = 0.030;
constexpr double kCellNoiseFloor = 1.5e-9;
constexpr double kCellNoiseShare = 0.01;
constexpr double kResistorNoiseShare = 0.0005;
constexpr double kReadingNoiseSteps = 3.0;

bool holds(double limit, double value) { return std::fabs(value) <= limit * (1 + kLimitTolerance); }

// The lowest range whose limit holds the value; the highest range when none
// does.
template <class Range, std::size_t N>
std::uint8_t firstRangeHolding(const std::array<Range, N>& ranges, double Range::*limit,
                               double value) {
  for (std::size_t r = 0; r < N; ++r) {
    if (holds(ranges[r].*limit, value)) return static_cast<std::uint8_t>(r);
  }
  return static_cast<std::uint8_t>(N - 1);
}

std::string resourceOfTimer(std::uint8_t timer) { return "TIMER" + std::to_string(timer); }

constexpr std::uint8_t kTimerCount = 4;

}  // namespace

Simulator::Simulator(const SimConfig& config, SimClock& clock)
    : config_(config),
      clock_(clock),
      start_(clock.now()),
      claims_(config.instrument),
      currentRange_(static_cast<std::uint8_t>(kCurrentRanges.size() - 1)),
      cell_(config.load, config.resistorOhms, cellParametersOf(config.cell)),
      adcInput_(kCurrentSignalInput),
      adcRange_(2) {
  driftTime_ = start_;
  applyDacOutput();
}

// ---- TIMERS ---------------------------------------------------------------

std::int32_t Simulator::timerClock() {
  // The microsecond added keeps a time that lies exactly on a millisecond
  // from reading as the one before through rounding.
  const double elapsed = std::floor((clock_.now() - start_) * 1000.0 + 1e-3);
  // A free-running 32-bit counter: it wraps after 24.8 days, and differences
  // stay right across the wrap.
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(elapsed))));
}

void Simulator::timerWait(double milliseconds) {
  if (!(milliseconds > 0)) return;
  clock_.sleep(std::min(milliseconds, 2147483647.0) / 1000.0);
}

std::uint8_t Simulator::timerAllocate() {
  for (std::uint8_t timer = 1; timer <= kTimerCount; ++timer) {
    if (claims_.owner(resourceOfTimer(timer)).empty()) return timer;
  }
  return 0;
}

void Simulator::timerClaim(std::uint8_t timer, std::string_view owner) {
  timerTryClaim(timer, owner);
}

bool Simulator::timerTryClaim(std::uint8_t timer, std::string_view owner) {
  if (timer < 1 || timer > kTimerCount) return false;
  return claims_.claim(resourceOfTimer(timer), owner);
}

// ---- KIVO -----------------------------------------------------------------

bool Simulator::kivoSupportsElectrodes(std::uint8_t count) const {
  return config_.supportsElectrodes(count);
}

void Simulator::kivoSetElectrodes(std::uint8_t count) {
  if (config_.supportsElectrodes(count)) electrodes_ = count;
}

void Simulator::kivoPrepare() {
  // Zeroes the current amplifier before the cell is switched on.
  drift_ = 0;
  signalValid_ = false;
}

void Simulator::kivoElectrodesOn() {
  if (cell_.connected()) return;
  cell_.connect(clock_.now(), cellPotential());
  signalValid_ = false;
  meterChanged();
}

void Simulator::kivoElectrodesOff() {
  cell_.disconnect();
  signalValid_ = false;
  meterChanged();
}

void Simulator::kivoSelectCurrentRange(std::uint8_t range) {
  if (range < kCurrentRanges.size()) {
    currentRange_ = range;
    signalValid_ = false;
    meterChanged();
  }
}

double Simulator::kivoActiveRangeScale() const { return kCurrentRanges[currentRange_].scale; }

void Simulator::kivoReset() {
  // The resting state: the cell switched off. The selected current range
  // stays, because the current calibration selects it before the reset.
  kivoElectrodesOff();
  preset_ = 0;
}

std::uint8_t Simulator::kivoRangeForCurrent(double amperes) const {
  return firstRangeHolding(kCurrentRanges, &CurrentRange::scale, amperes);
}

std::string_view Simulator::kivoRangeTextForCurrent(double amperes) const {
  return kCurrentRanges[kivoRangeForCurrent(amperes)].name;
}

std::uint8_t Simulator::kivoLowestCurrentRange() const { return 0; }

std::uint8_t Simulator::kivoHighestCurrentRange() const {
  return static_cast<std::uint8_t>(kCurrentRanges.size() - 1);
}

std::string_view Simulator::kivoCurrentRangeName(std::uint8_t range) const {
  return range < kCurrentRanges.size() ? kCurrentRanges[range].name : std::string_view();
}

double Simulator::kivoCurrentRangeScale(std::uint8_t range) const {
  return range < kCurrentRanges.size() ? kCurrentRanges[range].scale : 0.0;
}

double Simulator::kivoPotentialLimit() const { return kPotentialLimit; }

// ---- DAC ------------------------------------------------------------------

std::uint8_t Simulator::dacSelectRangeFor(double volts) {
  const std::uint8_t range = dacRangeFor(volts);
  dacSelectRange(range);
  return range;
}

void Simulator::dacSelectRange(std::uint8_t range) {
  if (range < kDacRanges.size()) {
    dacRange_ = range;
    applyDacOutput();
  }
}

void Simulator::dacOutput(double volts) {
  dacWanted_ = volts;
  applyDacOutput();
}

void Simulator::dacOutputCode(std::uint16_t code) {
  dacOutput((static_cast<double>(code) - 32768.0) * kDacCodeFullScale / 32768.0);
}

std::uint16_t Simulator::dacCodeFor(double volts) const {
  const double code = std::nearbyint(volts / kDacCodeFullScale * 32768.0) + 32768.0;
  return static_cast<std::uint16_t>(std::clamp(code, 0.0, 65535.0));
}

std::uint8_t Simulator::dacRangeFor(double volts) const {
  return firstRangeHolding(kDacRanges, &DacRange::fullScale, volts);
}

std::string_view Simulator::dacRangeTextFor(double volts) const {
  return kDacRanges[dacRangeFor(volts)].name;
}

std::uint8_t Simulator::dacLowestRange() const { return 0; }

std::uint8_t Simulator::dacHighestRange() const {
  return static_cast<std::uint8_t>(kDacRanges.size() - 1);
}

std::string_view Simulator::dacRangeName(std::uint8_t range) const {
  return range < kDacRanges.size() ? kDacRanges[range].name : std::string_view();
}

double Simulator::dacRangeFullScale(std::uint8_t range) const {
  return range < kDacRanges.size() ? kDacRanges[range].fullScale : 0.0;
}

void Simulator::applyDacOutput() {
  // The range's 16-bit converter: two's complement steps of fullScale / 32768,
  // clipped at its ends, then the range's own offset and gain error.
  const DacRange& range = kDacRanges[dacRange_];
  const double step = range.fullScale / 32768.0;
  const double code = std::clamp(std::nearbyint(dacWanted_ / step), -32768.0, 32767.0);
  dacActual_ = code * step * (1 + range.gainError) + range.offset;
  cell_.setPotential(clock_.now(), cellPotential());
  signalValid_ = false;
  meterChanged();
}

double Simulator::cellPotential() const {
  return std::clamp(dacActual_, -kPotentialLimit, kPotentialLimit);
}

double Simulator::matchedResistor() const { return 1.0 / kCurrentRanges[currentRange_].scale; }

void Simulator::onMeterChange(std::function<void(const MeterState&)> listener) {
  meterListener_ = std::move(listener);
  meterChanged();
}

void Simulator::meterChanged() {
  if (meterListener_) meterListener_(meterState());
}

double Simulator::cellCurrent() { return cell_.current(clock_.now(), matchedResistor()); }

// ---- ADC ------------------------------------------------------------------

std::uint8_t Simulator::adcLowestInput() const { return 0; }

std::uint8_t Simulator::adcHighestInput() const {
  return static_cast<std::uint8_t>(kAdcInputs.size() - 1);
}

std::string_view Simulator::adcInputName(std::uint8_t input) const {
  return input < kAdcInputs.size() ? kAdcInputs[input].name : std::string_view();
}

namespace {

std::uint8_t adcRangeFor(double rangeValue) {
  for (std::size_t r = 0; r < kAdcRanges.size(); ++r) {
    if (holds(kAdcRanges[r].fullScale, rangeValue)) return static_cast<std::uint8_t>(r);
  }
  return static_cast<std::uint8_t>(kAdcRanges.size() - 1);
}

}  // namespace

std::string_view Simulator::adcRangeText(std::uint8_t input, double rangeValue) const {
  if (input >= kAdcInputs.size()) return {};
  return kAdcRanges[adcRangeFor(rangeValue)].text;
}

void Simulator::adcSelectInput(std::uint8_t input, double rangeValue) {
  if (input >= kAdcInputs.size()) return;
  adcInput_ = input;
  adcRange_ = adcRangeFor(rangeValue);
  signalValid_ = false;
}

void Simulator::adcStart() {
  signalValid_ = false;
  adcConvert();
}

void Simulator::refreshSignal(double t) {
  const double elapsed = t - driftTime_;
  if (elapsed > 0) {
    const double keep = std::exp(-elapsed / kDriftTime);
    drift_ = drift_ * keep + std::sqrt(1 - keep * keep) * noise_.normal();
    driftTime_ = t;
  }
  signalTime_ = t;
  signalValid_ = true;
  if (adcInput_ != kCurrentSignalInput) {
    signal_ = kAdcInputs[adcInput_].offset;
    return;
  }
  const CurrentRange& range = kCurrentRanges[currentRange_];
  double amperes = cell_.current(t, matchedResistor());
  if (cell_.connected()) {
    switch (cell_.load()) {
      case Load::Cell:
        amperes += drift_ * (kCellNoiseFloor + kCellNoiseShare * std::fabs(amperes));
        break;
      case Load::Resistor:
        amperes += drift_ * kResistorNoiseShare * std::fabs(amperes);
        break;
      case Load::OpenCircuit:
        break;
    }
  }
  signal_ = amperes / range.scale * (1 + range.gainError) + range.offset;
}

void Simulator::adcConvert() {
  const double t = clock_.now();
  if (!signalValid_ || t - signalTime_ >= kSignalRefresh || t < signalTime_) refreshSignal(t);
  const double fullScale = kAdcRanges[adcRange_].fullScale;
  const double stepsPerVolt = kAdcZeroCode / fullScale;
  const double code =
      (signal_ * stepsPerVolt + kAdcZeroCode + 0.5) + kReadingNoiseSteps * noise_.triangular();
  // The converter saturates at both ends of its range.
  raw_ = static_cast<std::uint16_t>(std::clamp(code, 0.0, 65535.0));
}

double Simulator::adcRawToVolts(double raw) const {
  return (raw - kAdcZeroCode) * kAdcRanges[adcRange_].fullScale / kAdcZeroCode;
}

}  // namespace tarnivex::sim
