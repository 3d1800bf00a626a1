#include "engine/acquisition_engine.h"

#include <cstdint>
#include <string>

#include "app/measurement_window.h"
#include "app/messages.h"
#include "devices/hardware_session.h"
#include "display/curve_plot.h"
#include "display/plot_frame.h"
#include "engine/calibrated_values.h"
#include "engine/run_timing.h"
#include "values/value_text.h"

namespace tarnivex {

namespace {

// Settling pauses of the switch-on sequence, on the TIMERS clock.
constexpr long double kPrepareWait = 10.0L;
constexpr long double kElectrodesOnWait = 5.0L;
// The DAC range is chosen with headroom above the potential.
constexpr long double kPotentialHeadroom = 1.1L;
// The current range is chosen for half the span of the current axis.
constexpr long double kCurrentRangeDivisor = 2.0L;
// The measuring range value of the ADC input.
constexpr long double kAdcRangeValue = 2.0L;
// TIMERS clock readings are milliseconds.
constexpr long double kClockScale = 1000.0L;

constexpr std::string_view kMeasuringText = "Measuring";
constexpr std::string_view kPauseText = "   Pause";

// The bring-up's refusals as the program's message boxes.
class WindowMessages final : public MessageSink {
 public:
  explicit WindowMessages(MeasurementWindow& window) : window_(window) {}
  void showMessage(int code) override { window_.showMessage(code); }

 private:
  MeasurementWindow& window_;
};

bool bringUp(MeasurementWindow& window) {
  WindowMessages messages(window);
  return bringUpHardware(window.modules(), messages, window.timerNumber);
}

long double clockSeconds(MeasurementWindow& window) {
  return window.modules().timers.timerClock() / kClockScale;
}

void setStatus(MeasurementWindow& window, int field, std::string_view text) {
  window.window().setControlText(field, text);
}

// The calibration items cannot run while the run holds the hardware.
void enableCalibration(MeasurementWindow& window, bool enabled) {
  window.window().enableMenuItem(command::kCurrentCalibration, enabled);
  window.window().enableMenuItem(command::kPotentialCalibration, enabled);
}

void startRunTimer(MeasurementWindow& window) {
  window.window().startTimer(MeasurementWindow::kRunTimerId,
                             runTimerInterval(window.settings.period));
}

void setRunAveragingWindow(MeasurementWindow& window) {
  window.averagingWindow = averagingWindowFor(window.settings.damping, window.settings.period);
}

// Switches the electrodes on, lets them settle and selects the cell's
// electrode count.
void connectCell(const DeviceModules& modules, std::uint8_t electrodes) {
  modules.kivo.kivoElectrodesOn();
  modules.timers.timerWait(Real6::of(kElectrodesOnWait));
  modules.kivo.kivoSetElectrodes(electrodes);
}

void resume(MeasurementWindow& window) {
  const DeviceModules& modules = window.modules();
  setStatus(window, control::kStateField, kMeasuringText);
  // Reconnects the cell when the pause disconnected it.
  connectCell(modules, window.settings.electrodes);
  startRunTimer(window);
  window.runState = RunState::Measuring;
  setRunAveragingWindow(window);
  // The pause does not count: time zero moves on by its length.
  window.startTime = Real6::of(window.startTime.toLongDouble() + clockSeconds(window) -
                               window.pauseTime.toLongDouble());
}

void startNewRun(MeasurementWindow& window) {
  if (!window.askToSaveData()) {
    window.stop();
    return;
  }
  if (window.runState == RunState::Stopped && !bringUp(window)) {
    return;
  }
  setStatus(window, control::kStateField, kMeasuringText);
  enableCalibration(window, false);

  SystemServices& system = window.platform().system();
  const DateTime now = system.now();
  window.settings.description[0].assign(dateText(now));
  window.settings.description[1].assign(timeText(now));

  window.runState = RunState::Measuring;
  window.dataModified = true;
  window.untitled = true;
  window.plot.penUp = true;
  window.points.clear();
  window.window().setTitle(kProgramCaption);

  // Every run starts its time axis at 0.
  window.settings.timeAxis.from.assign("0");
  parseTimeAxis(window.settings.timeAxis, window.timeAxis);
  window.drawPlotFrame();

  // The live curve's context, held until Stop.
  window.plotDC = window.window().drawContext();
  window.plotDC->setPen(window.curvePen);
  window.plotDC->intersectClip(toRect(window.plot.plotRect));

  startRunTimer(window);
  window.applyHardwareSettings();
  setRunAveragingWindow(window);
  window.startTime = Real6::of(clockSeconds(window));
}

// The mean of the raw readings taken until the clock has advanced by more
// than the averaging window; at least one reading.
long double averagedReading(MeasurementWindow& window) {
  const DeviceModules& modules = window.modules();
  std::uint64_t sum = 0;
  std::uint64_t count = 0;
  const std::int32_t t0 = modules.timers.timerClock();
  do {
    modules.adc.adcConvert();
    ++count;
    sum += modules.adc.adcReadRaw();
  } while (clockDifference(modules.timers.timerClock(), t0) <= window.averagingWindow);
  return static_cast<long double>(sum) / static_cast<long double>(count);
}

void recordSample(MeasurementWindow& window) {
  setStatus(window, control::kTimeField, sampleTimeText(window));
  window.points.push_back(MeasuredPoint{window.sampleTime, window.measuredCurrent});
  // A point recorded after a save during the run is not on disk yet: the save
  // question must protect it.
  window.dataModified = true;
  setStatus(window, control::kCountField, std::to_string(window.points.size()));
  if (window.plotDC) {
    plotPoint(window.plot, window.sampleTime.toLongDouble(), window.measuredCurrent.toLongDouble(),
              window.timeAxis, window.currentAxis, *window.plotDC);
  }
  if (window.points.size() >= kPointLimit) {
    window.stop();
  }
  if (window.settings.stopIfMaxTime && window.sampleTime.toLongDouble() >= window.timeAxis.to) {
    window.stop();
  }
}

}  // namespace

void MeasurementWindow::applyHardwareSettings() {
  const DeviceModules& devices = modules();
  currentRange =
      devices.kivo.kivoRangeForCurrent(Real6::of(currentAxis.span / kCurrentRangeDivisor));
  const long double volts = potential.toLongDouble();
  dacRange = devices.dac.dacRangeFor(Real6::of(volts * kPotentialHeadroom));
  dacCode = devices.dac.dacCodeFor(Real6::of(calibratedPotential(calibration, dacRange, volts)));
  devices.dac.dacSelectRange(dacRange);
  devices.dac.dacOutputCode(dacCode);
  devices.kivo.kivoReset();
  devices.kivo.kivoSelectCurrentRange(currentRange);
  devices.kivo.kivoPrepare();
  devices.timers.timerWait(Real6::of(kPrepareWait));
  connectCell(devices, settings.electrodes);
  devices.adc.adcSelectInput(settings.adcInput, Real6::of(kAdcRangeValue));
  devices.adc.adcStart();
}

void MeasurementWindow::run() {
  switch (runState) {
    case RunState::Measuring:
      return;
    case RunState::Paused:
      resume(*this);
      return;
    case RunState::Stopped:
    case RunState::Holding:
      startNewRun(*this);
      return;
  }
}

void MeasurementWindow::pause() {
  const RunState state = runState;
  if (state == RunState::Holding || state == RunState::Paused) {
    return;
  }
  const DeviceModules& devices = modules();
  if (state == RunState::Stopped) {
    if (!bringUp(*this)) {
      return;
    }
    applyHardwareSettings();
  } else {
    pauseTime = Real6::of(clockSeconds(*this));
  }
  averagingWindow = kPauseAveragingWindow;
  if (settings.electrodeOffIfPause) {
    // The cell is disconnected; no ticks until Run.
    window_->killTimer(kRunTimerId);
    devices.kivo.kivoSetElectrodes(settings.electrodes);
    devices.kivo.kivoElectrodesOff();
  } else {
    // The current keeps being measured and shown, but not recorded.
    window_->startTimer(kRunTimerId, kHoldTimerInterval);
  }
  runState = state == RunState::Measuring ? RunState::Paused : RunState::Holding;
  enableCalibration(*this, false);
  setStatus(*this, control::kStateField, kPauseText);
}

void MeasurementWindow::stop() {
  enableCalibration(*this, true);
  plotDC.reset();
  releaseHardware(modules(), timerNumber);
  runState = RunState::Stopped;
  window_->killTimer(kRunTimerId);
  for (int field :
       {control::kStateField, control::kTimeField, control::kCurrentField, control::kCountField}) {
    setStatus(*this, field, "");
  }
}

void MeasurementWindow::onTimer(int timerId) {
  if (timerId == kRunTimerId) {
    onTick();
  }
}

void MeasurementWindow::onTick() {
  // A tick still queued when the run stopped finds the hardware given back.
  if (runState == RunState::Stopped) {
    return;
  }
  const DeviceModules& devices = modules();
  devices.dac.dacSelectRange(dacRange);
  devices.dac.dacOutput(
      Real6::of(calibratedPotential(calibration, dacRange, potential.toLongDouble())));
  devices.kivo.kivoSelectCurrentRange(currentRange);
  devices.kivo.kivoSetElectrodes(settings.electrodes);
  // The point's time is the start of its averaging.
  sampleTime = Real6::of(clockSeconds(*this) - startTime.toLongDouble());

  const long double volts =
      devices.adc.adcRawToVolts(Real6::of(averagedReading(*this))).toLongDouble();
  const std::uint8_t zeroRange = devices.kivo.kivoActiveCurrentRange();
  const long double scale = devices.kivo.kivoActiveRangeScale().toLongDouble();
  const std::uint8_t gainRange = devices.kivo.kivoActiveCurrentRange();
  measuredCurrent = Real6::of(calibratedCurrent(calibration, volts, zeroRange, scale, gainRange));
  setStatus(*this, control::kCurrentField, sampleCurrentText(*this));

  if (runState == RunState::Measuring) {
    recordSample(*this);
  }
}

void MeasurementWindow::curvePenChanged() {
  if (plotDC && runState != RunState::Stopped) {
    plotDC->setPen(curvePen);
  }
}

std::string sampleTimeText(const MeasurementWindow& window) {
  return axisValueText(window.sampleTime.toLongDouble(), window.timeAxis) + " " +
         window.timeAxis.unitText;
}

std::string sampleCurrentText(const MeasurementWindow& window) {
  return axisValueText(window.measuredCurrent.toLongDouble(), window.currentAxis) + " " +
         window.currentAxis.unitText;
}

}  // namespace tarnivex
