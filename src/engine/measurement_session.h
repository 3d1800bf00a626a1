#pragma once

#include <optional>
#include <string>

#include "calibration/calibration_table.h"
#include "devices/device_modules.h"
#include "engine/acquisition.h"
#include "engine/acquisition_view.h"
#include "engine/measurement_outputs.h"
#include "engine/measurement_setup.h"
#include "files/file_view.h"
#include "journal/journal_recovery.h"
#include "journal/measurement_journal.h"
#include "model/measurement.h"
#include "platform/system_services.h"

namespace tarnivex {

// One measurement session: the set-up, the measurement, the acquisition that
// runs on the instrument's modules, the run journal of the points not yet
// saved and the calibration table. Both programs compose one and give it the
// views they have (a window, a console); what both do with a measurement is
// done here once.
class MeasurementSession {
 public:
  // The acquisition shows what it does through view, which outlives the
  // session; the run journals go to journalFolder.
  MeasurementSession(const DeviceModules& modules, SystemServices& system, AcquisitionView& view,
                     MeasurementSetup setup = {}, CalibrationTable calibration = {},
                     std::string journalFolder = ".");
  ~MeasurementSession();
  MeasurementSession(const MeasurementSession&) = delete;
  MeasurementSession& operator=(const MeasurementSession&) = delete;

  // ---- The owners ----
  MeasurementSetup& setup() { return setup_; }
  const MeasurementSetup& setup() const { return setup_; }
  Measurement& measurement() { return measurement_; }
  const Measurement& measurement() const { return measurement_; }
  Acquisition& acquisition() { return acquisition_; }
  const Acquisition& acquisition() const { return acquisition_; }
  MeasurementJournal& journal() { return journal_; }
  const CalibrationTable& calibration() const { return calibration_; }
  // A calibration handed back (a calibration dialog's OK); the acquisition
  // uses it from its next reading or DAC setting.
  void setCalibration(const CalibrationTable& table) { calibration_ = table; }
  const DeviceModules& modules() const { return modules_; }

  // ---- The operations ----
  // Run (a new run, a resume), and Stop with the hardware given back.
  void start() { acquisition_.run(); }
  void stop() { acquisition_.stop(); }
  // Writes the measurement to the data file at path; once it is there, its
  // journal goes (or starts again with the points still to come when a run
  // goes on). A refused or failed write is reported through view and keeps
  // the measurement and its journal as they were. True when written.
  bool save(FileView& view, const std::string& path);
  // Reads the data file at path, the view's state field saying so. A file
  // that is accepted stops any run and replaces the points and the header's
  // fields of the set-up; the measurement is then titled by it and saved.
  // Returns why a file was refused, nothing when it was accepted: the caller
  // ends the read with finishRead.
  std::optional<std::string> load(FileView& view, const std::string& path);
  // The measurement of a journal a program left behind, offered back: its
  // points unsaved and untitled, its header's fields in the set-up, and the
  // journal adopted to go on holding them. What went wrong with the journal,
  // if anything (the points are recovered all the same).
  std::optional<std::string> recover(OrphanJournal& orphan);
  // Writes the measurement as the output of kind at path, naming the modules
  // that measured it in a CSV table.
  bool writeOutput(OutputKind kind, const std::string& path, FileView& view,
                   const PdfPrinterSource& printer, const FigureRequest& figure = {}) const;

 private:
  // The journal follows the set-up: at the end of each edit (the changes of
  // one command) the header it holds is brought up to date, once.
  class JournalHeader final : public SetupListener {
   public:
    explicit JournalHeader(MeasurementJournal& journal) : journal_(journal) {}
    void editFinished(const MeasurementSetup& setup) override;

   private:
    MeasurementJournal& journal_;
  };

  const DeviceModules& modules_;
  SystemServices& system_;
  MeasurementSetup setup_;
  Measurement measurement_;
  CalibrationTable calibration_;
  MeasurementJournal journal_;
  Acquisition acquisition_;
  JournalHeader journalHeader_{journal_};
};

}  // namespace tarnivex
