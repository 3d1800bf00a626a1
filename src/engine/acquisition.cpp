#include "engine/acquisition.h"

#include <cstdint>
#include <string>

#include "calibration/calibrated_values.h"
#include "devices/hardware_session.h"
#include "engine/dac_setting.h"
#include "engine/run_timing.h"
#include "journal/journal_format.h"
#include "resources/command_ids.h"
#include "resources/program_messages.h"
#include "values/value_text.h"

namespace tarnivex {

// Every point of a run goes to its journal, and a journal is read back with
// at most kMaxJournalPoints.
static_assert(kPointLimit <= kMaxJournalPoints);

namespace {

// Settling pauses of the switch-on sequence, on the TIMERS clock.
constexpr long double kPrepareWait = 10.0L;
constexpr long double kElectrodesOnWait = 5.0L;
// The current range is chosen for half the span of the current axis.
constexpr long double kCurrentRangeDivisor = 2.0L;
// TIMERS clock readings are milliseconds.
constexpr long double kClockScale = 1000.0L;

constexpr std::string_view kMeasuringText = "Measuring";
constexpr std::string_view kPauseText = "   Pause";

// The bring-up's refusals as the program's message boxes.
class ViewMessages final : public MessageSink {
 public:
  explicit ViewMessages(AcquisitionView& view) : view_(view) {}
  void showMessage(int code) override { view_.showMessage(code); }
  void explainRefusal(std::string_view reason) override { view_.explainRefusal(reason); }

 private:
  AcquisitionView& view_;
};

// Switches the electrodes on, lets them settle and selects the cell's
// electrode count.
void connectCell(const DeviceModules& modules, std::uint8_t electrodes) {
  modules.kivo.kivoElectrodesOn();
  modules.timers.timerWait(Real6::of(kElectrodesOnWait));
  modules.kivo.kivoSetElectrodes(electrodes);
}

}  // namespace

Acquisition::Acquisition(const DeviceModules& modules, SystemServices& system,
                         MeasurementSetup& setup, Measurement& measurement,
                         const CalibrationTable& calibration, AcquisitionView& view)
    : modules_(modules),
      system_(system),
      setup_(setup),
      measurement_(measurement),
      calibration_(calibration),
      view_(view) {
  setup_.addListener(*this);
}

Acquisition::~Acquisition() {
  setup_.removeListener(*this);
  if (holder() != HardwareHolder::None) {
    releaseHardware(modules_, timerNumber_);
  }
}

HardwareHolder Acquisition::holder() const {
  if (calibrationHolds_) {
    return HardwareHolder::Calibration;
  }
  return state_ == RunState::Stopped ? HardwareHolder::None : HardwareHolder::Run;
}

bool Acquisition::bringUp() {
  ViewMessages messages(view_);
  if (!bringUpHardware(modules_, messages, timerNumber_)) return false;
  stoppedByFault_ = false;
  return true;
}

bool Acquisition::claimForCalibration() {
  if (holder() != HardwareHolder::None || !bringUp()) {
    return false;
  }
  calibrationHolds_ = true;
  return true;
}

void Acquisition::giveBackCalibration() {
  if (!calibrationHolds_) {
    return;
  }
  releaseHardware(modules_, timerNumber_);
  calibrationHolds_ = false;
}

long double currentRangeAmperes(const AxisRange& currentAxis) {
  return currentAxis.span / kCurrentRangeDivisor;
}

long double Acquisition::clockSeconds() const { return modules_.timers.timerClock() / kClockScale; }

void Acquisition::startRunTimer() {
  view_.startRunTimer(runTimerInterval(setup_.settings().period));
}

void Acquisition::setRunAveragingWindow() {
  averagingWindow_ = averagingWindowFor(setup_.settings().damping, setup_.settings().period);
}

void Acquisition::applyHardwareSettings() {
  const Settings& settings = setup_.settings();
  currentAxisChanged();
  potentialChanged();
  modules_.dac.dacSelectRange(dacRange_);
  modules_.dac.dacOutputCode(dacCode_);
  modules_.kivo.kivoReset();
  modules_.kivo.kivoSelectCurrentRange(currentRange_);
  modules_.kivo.kivoPrepare();
  modules_.timers.timerWait(Real6::of(kPrepareWait));
  connectCell(modules_, settings.electrodes);
  modules_.adc.adcSelectInput(settings.adcInput, Real6::of(kCurrentSignalAdcRange));
  modules_.adc.adcStart();
}

void Acquisition::currentAxisChanged() {
  currentRange_ =
      modules_.kivo.kivoRangeForCurrent(Real6::of(currentRangeAmperes(setup_.currentAxis())));
}

void Acquisition::potentialChanged() {
  const DacSetting dac =
      dacSettingFor(modules_.dac, calibration_, setup_.potential().toLongDouble());
  dacRange_ = dac.range;
  dacCode_ = dac.code;
}

void Acquisition::dampingChanged() { setRunAveragingWindow(); }

void Acquisition::potentialChangedDuringRun() {
  if (state_ == RunState::Stopped) {
    return;
  }
  modules_.dac.dacSelectRangeFor(Real6::of(dacRangeVolts(setup_.potential().toLongDouble())));
  potentialChanged();
}

void Acquisition::periodChanged() {
  if (state_ == RunState::Measuring) {
    startRunTimer();
  }
}

void Acquisition::valueChanged(const SetupChange& change) {
  // A load or a new run changes the set-up without touching what the
  // hardware gets until the next run or pause. A dialog for one value hands
  // it back also after Cancel, and the overview applies each value on its
  // own: both bring the state that depends on it up to date, in their ways.
  switch (change.origin) {
    case SetupOrigin::Other:
      return;
    case SetupOrigin::ValueDialog:
      switch (change.value) {
        case SetupValue::CurrentAxis:
          currentAxisChanged();
          return;
        case SetupValue::Potential:
          potentialChanged();
          return;
        case SetupValue::Damping:
          dampingChanged();
          return;
        // The period dialog leaves the timer and the averaging window on
        // the old period until the next run, resume or damping change.
        case SetupValue::Period:
        case SetupValue::TimeAxis:
        case SetupValue::Other:
          return;
      }
      return;
    case SetupOrigin::Overview:
      switch (change.value) {
        case SetupValue::CurrentAxis:
          currentAxisChanged();
          return;
        case SetupValue::Potential:
          potentialChangedDuringRun();
          return;
        case SetupValue::Damping:
          dampingChanged();
          return;
        case SetupValue::Period:
          periodChanged();
          return;
        case SetupValue::TimeAxis:
        case SetupValue::Other:
          return;
      }
      return;
  }
}

void Acquisition::resume() {
  view_.setStatusText(control::kStateField, kMeasuringText);
  // Reconnects the cell when the pause disconnected it.
  connectCell(modules_, setup_.settings().electrodes);
  startRunTimer();
  state_ = RunState::Measuring;
  setRunAveragingWindow();
  // The pause does not count: time zero moves on by its length.
  startTime_ = Real6::of(startTime_.toLongDouble() + clockSeconds() - pauseTime_.toLongDouble());
}

void Acquisition::startNewRun() {
  if (state_ == RunState::Stopped && !bringUp()) {
    return;
  }
  view_.setStatusText(control::kStateField, kMeasuringText);
  view_.enableCalibration(false);

  const DateTime now = system_.now();
  setup_.setDescriptionLine(0, dateText(now));
  setup_.setDescriptionLine(1, timeText(now));

  state_ = RunState::Measuring;
  measurement_.runStarted();

  // Every run starts its time axis at 0; the frame is drawn for it and the
  // live curve's context held until Stop.
  setup_.startTimeAxisAtZero();
  if (journal_) {
    if (const auto problem = journal_->startRun(now, headerFromSettings(setup_.settings()))) {
      view_.reportProblem(*problem);
    }
  }
  view_.beginLiveCurve();

  startRunTimer();
  applyHardwareSettings();
  setRunAveragingWindow();
  startTime_ = Real6::of(clockSeconds());
}

// The mean of the raw readings taken until the clock has advanced by more
// than the averaging window; at least one reading.
long double Acquisition::averagedReading() const {
  std::uint64_t sum = 0;
  std::uint64_t count = 0;
  const std::int32_t t0 = modules_.timers.timerClock();
  do {
    modules_.adc.adcConvert();
    ++count;
    sum += modules_.adc.adcReadRaw();
  } while (clockDifference(modules_.timers.timerClock(), t0) <= averagingWindow_);
  return static_cast<long double>(sum) / static_cast<long double>(count);
}

void Acquisition::recordSample() {
  view_.setStatusText(control::kTimeField, sampleTimeText());
  const MeasuredPoint point{sampleTime_, measuredCurrent_};
  // A point recorded after a save during the run is not on disk yet: the save
  // question must protect it.
  measurement_.addPoint(point);
  if (journal_) {
    journal_->record(point);
    if (const auto failure = journal_->takeFailure()) view_.reportProblem(*failure);
  }
  view_.setStatusText(control::kCountField, std::to_string(measurement_.points().size()));
  view_.plotLivePoint(point);
  if (measurement_.points().size() >= kPointLimit) {
    stop();
  }
  if (setup_.settings().stopIfMaxTime && sampleTime_.toLongDouble() >= setup_.timeAxis().to) {
    stop();
  }
}

void Acquisition::run() {
  switch (state_) {
    case RunState::Measuring:
      return;
    case RunState::Paused:
      resume();
      return;
    case RunState::Stopped:
    case RunState::Holding:
      if (!calibrationHolds_) {
        startNewRun();
      }
      return;
  }
}

void Acquisition::pause() {
  const RunState state = state_;
  if (state == RunState::Holding || state == RunState::Paused || calibrationHolds_) {
    return;
  }
  const Settings& settings = setup_.settings();
  if (state == RunState::Stopped) {
    if (!bringUp()) {
      return;
    }
    applyHardwareSettings();
  } else {
    pauseTime_ = Real6::of(clockSeconds());
  }
  averagingWindow_ = kPauseAveragingWindow;
  if (settings.electrodeOffIfPause) {
    // The cell is disconnected; no ticks until Run.
    view_.stopRunTimer();
    modules_.kivo.kivoSetElectrodes(settings.electrodes);
    modules_.kivo.kivoElectrodesOff();
  } else {
    // The current keeps being measured and shown, but not recorded.
    view_.startRunTimer(kHoldTimerInterval);
  }
  state_ = state == RunState::Measuring ? RunState::Paused : RunState::Holding;
  view_.enableCalibration(false);
  view_.setStatusText(control::kStateField, kPauseText);
}

void Acquisition::stop() {
  view_.enableCalibration(true);
  view_.endLiveCurve();
  if (!calibrationHolds_) {
    releaseHardware(modules_, timerNumber_);
  }
  state_ = RunState::Stopped;
  view_.stopRunTimer();
  for (int field :
       {control::kStateField, control::kTimeField, control::kCurrentField, control::kCountField}) {
    view_.setStatusText(field, "");
  }
}

void Acquisition::tick() {
  // A tick still queued when the run stopped finds the hardware given back.
  if (state_ == RunState::Stopped) {
    return;
  }
  const Settings& settings = setup_.settings();
  modules_.dac.dacSelectRange(dacRange_);
  modules_.dac.dacOutput(
      Real6::of(calibratedPotential(calibration_, dacRange_, setup_.potential().toLongDouble())));
  modules_.kivo.kivoSelectCurrentRange(currentRange_);
  modules_.kivo.kivoSetElectrodes(settings.electrodes);
  // The point's time is the start of its averaging.
  sampleTime_ = Real6::of(clockSeconds() - startTime_.toLongDouble());

  const long double reading = averagedReading();
  // A module that lost its instrument or met a nonsensical answer ends the
  // run cleanly; the points recorded so far stay.
  if (const std::string fault = deviceFault(modules_); !fault.empty()) {
    stop();
    stoppedByFault_ = true;
    view_.reportProblem("The run was stopped: the instrument reported a fault.\n\n" + fault +
                        "\n\nThe points measured so far are kept.");
    return;
  }
  const long double volts = modules_.adc.adcRawToVolts(Real6::of(reading)).toLongDouble();
  const std::uint8_t zeroRange = modules_.kivo.kivoActiveCurrentRange();
  const long double scale = modules_.kivo.kivoActiveRangeScale().toLongDouble();
  const std::uint8_t gainRange = modules_.kivo.kivoActiveCurrentRange();
  measuredCurrent_ = Real6::of(calibratedCurrent(calibration_, volts, zeroRange, scale, gainRange));
  view_.setStatusText(control::kCurrentField, sampleCurrentText());

  if (state_ == RunState::Measuring) {
    recordSample();
  }
}

std::string Acquisition::sampleTimeText() const {
  return axisValueText(sampleTime_.toLongDouble(), setup_.timeAxis()) + " " +
         setup_.timeAxis().unitText;
}

std::string Acquisition::sampleCurrentText() const {
  return axisValueText(measuredCurrent_.toLongDouble(), setup_.currentAxis()) + " " +
         setup_.currentAxis().unitText;
}

}  // namespace tarnivex
