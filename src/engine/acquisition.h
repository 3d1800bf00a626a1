#pragma once

#include <cstdint>
#include <string>

#include "calibration/calibration_table.h"
#include "devices/device_modules.h"
#include "engine/acquisition_view.h"
#include "engine/measurement_setup.h"
#include "engine/run_state.h"
#include "journal/measurement_journal.h"
#include "model/measurement.h"
#include "platform/system_services.h"
#include "values/real6.h"

namespace tarnivex {

// Who holds the four modules.
enum class HardwareHolder : std::uint8_t {
  None,         // nobody: the modules are released
  Run,          // a run, a pause or a hold, from bring-up to Stop
  Calibration,  // a calibration dialog, from claimForCalibration to giveBack
};

// The current a KIVO range is chosen for: half the span of the current axis.
long double currentRangeAmperes(const AxisRange& currentAxis);
// The range value the ADC input of the current signal is selected with.
inline constexpr long double kCurrentSignalAdcRange = 2.0L;

// The acquisition: the run state machine and the only holder of the hardware
// claim. It reads the set-up, records points into the measurement, and shows
// what it does through its view.
//
// States: Stopped -run-> Measuring (new run), Stopped -pause-> Holding (the
// cell held at the potential, nothing recorded), Measuring -pause-> Paused,
// Paused -run-> Measuring (resume: the run time goes on where it stopped),
// Holding -run-> Measuring (a new run on the hardware already claimed), and
// stop from every state -> Stopped with the hardware given back.
//
// It follows the set-up as its listener: a value changed by a dialog for one
// value or by the parameters overview brings what depends on it up to date
// (the parameter changes below); a load or a new run changes nothing here.
class Acquisition final : private SetupListener {
 public:
  Acquisition(const DeviceModules& modules, SystemServices& system, MeasurementSetup& setup,
              Measurement& measurement, const CalibrationTable& calibration, AcquisitionView& view);
  // Gives back a claim still held, without showing anything.
  ~Acquisition();
  Acquisition(const Acquisition&) = delete;
  Acquisition& operator=(const Acquisition&) = delete;

  // ---- The run commands ----
  // Run: nothing while measuring, resume when paused, otherwise a new run
  // (the caller has asked the save question: the points are dropped). A new
  // run from Stopped brings the hardware up first and does nothing when that
  // is refused (its message shown).
  void run();
  // Pause: disconnects or keeps measuring without recording, as the
  // settings say; from Stopped it brings the hardware up and holds the cell.
  void pause();
  // Stop, the same in every state: the live curve ends, the hardware is given
  // back, the timer stops and the status fields are emptied.
  void stop();
  // A tick of the run timer: one averaged reading, recorded while measuring.
  void tick();

  // Every recorded point also goes to the journal, which a new run starts
  // anew; none when null.
  void setJournal(MeasurementJournal* journal) { journal_ = journal; }

  // ---- The hardware claim for a calibration dialog ----
  // Brings the hardware up for a calibration while no run holds it. False
  // when a run or another calibration holds it (nothing shown) or the
  // bring-up refused (its message shown).
  bool claimForCalibration();
  // The calibration's claim given back (output 0 V, modules released);
  // nothing when the calibration holds none.
  void giveBackCalibration();
  HardwareHolder holder() const;

  // ---- State, read only ----
  RunState state() const { return state_; }
  // TIMERS clock seconds: when the run's time zero was, the time of the
  // latest sample since then, and when the pause began.
  const Real6& startTime() const { return startTime_; }
  const Real6& sampleTime() const { return sampleTime_; }
  const Real6& pauseTime() const { return pauseTime_; }
  // Milliseconds a tick keeps reading the input.
  std::int32_t averagingWindow() const { return averagingWindow_; }
  std::uint8_t dacRange() const { return dacRange_; }
  std::uint16_t dacCode() const { return dacCode_; }
  std::uint8_t currentRange() const { return currentRange_; }
  // The hardware timer of the claim.
  std::uint8_t timerNumber() const { return timerNumber_; }
  // Amperes, the latest tick's.
  const Real6& measuredCurrent() const { return measuredCurrent_; }
  // True when a module's fault stopped the latest run, pause or hold (the
  // fault shown); false again once the hardware is next brought up.
  bool stoppedByFault() const { return stoppedByFault_; }

  // The status line's texts of the latest sample: time and current in the
  // display units of their axes, e.g. "12.5 s" and "0.123 uA".
  std::string sampleTimeText() const;
  std::string sampleCurrentText() const;

 private:
  void valueChanged(const SetupChange& change) override;

  // ---- Parameter changes, as valueChanged hands them on ----
  // The potential of the set-up changed: the DAC range and code again. The
  // cell gets it at the next tick of a run, otherwise at the next run or
  // pause.
  void potentialChanged();
  // The current axis of the set-up changed (or its dialog closed): the
  // potentiostat's current range for half the axis' span again. A run
  // selects it at its next tick, otherwise the next run or pause does.
  void currentAxisChanged();
  // The damping changed: the averaging window again from the next tick
  // (during a pause it replaces the pause's window until the run resumes).
  void dampingChanged();
  // The potential changed in the parameters overview: while a run, a pause
  // or a hold has the hardware, the module selects the DAC range for it
  // (DacSelectRangeFor, its answer not used) and the range and code are
  // worked out again as potentialChanged does; the next tick writes them.
  // Nothing while stopped: the next run or pause sets the DAC up.
  void potentialChangedDuringRun();
  // The period changed in the parameters overview: while measuring, the run
  // timer follows it at once; a pause's or a hold's timer keeps its
  // interval, and the averaging window its period until the next run,
  // resume or damping change.
  void periodChanged();

  bool bringUp();
  void applyHardwareSettings();
  void startNewRun();
  void resume();
  void startRunTimer();
  void setRunAveragingWindow();
  long double clockSeconds() const;
  long double averagedReading() const;
  void recordSample();

  const DeviceModules modules_;
  SystemServices& system_;
  MeasurementSetup& setup_;
  Measurement& measurement_;
  const CalibrationTable& calibration_;
  AcquisitionView& view_;
  MeasurementJournal* journal_ = nullptr;

  RunState state_ = RunState::Stopped;
  bool calibrationHolds_ = false;
  Real6 startTime_;
  Real6 sampleTime_;
  Real6 pauseTime_;
  std::int32_t averagingWindow_ = 0;
  std::uint8_t dacRange_ = 0;
  std::uint16_t dacCode_ = 0;
  std::uint8_t currentRange_ = 0;
  std::uint8_t timerNumber_ = 0;
  Real6 measuredCurrent_;
  bool stoppedByFault_ = false;
};

}  // namespace tarnivex
