/*
 * Ties the set-up, the points, the calibration, the journal and the acquisition together, and
 * keeps them in step when a measurement is saved, loaded or recovered. Finished edits of the
 * set-up reach the journal through a listener that is registered for the session's lifetime.
 * Saving tells the journal only after the file is written, and loading touches the session only
 * after the file is accepted.
 */
#include "engine/measurement_session.h"

#include <utility>

#include "files/file_operations.h"
#include "files/measurement_header.h"

namespace tarnivex {

MeasurementSession::MeasurementSession(const DeviceModules& modules, SystemServices& system,
                                       AcquisitionView& view, MeasurementSetup setup,
                                       CalibrationTable calibration, std::string journalFolder)
    : modules_(modules),
      system_(system),
      setup_(std::move(setup)),
      calibration_(std::move(calibration)),
      journal_(std::move(journalFolder)),
      acquisition_(modules_, system_, setup_, measurement_, calibration_, view) {
  // The points of a run are journalled until they are saved: a program that
  // is killed or loses its power leaves them to be offered back.
  acquisition_.setJournal(&journal_);
  setup_.addListener(journalHeader_);
}

// journalHeader_ is declared last and so destroyed first; removing it here keeps setup_ from
// holding a pointer to it while the other members go.
MeasurementSession::~MeasurementSession() { setup_.removeListener(journalHeader_); }

void MeasurementSession::JournalHeader::editFinished(const MeasurementSetup& setup) {
  // The description and the set-up travel with a run's points.
  journal_.headerChanged(headerFromSettings(setup.settings()));
}

bool MeasurementSession::save(FileView& view, const std::string& path) {
  if (!saveMeasurement(view, measurement_, path, setup_.settings(), system_)) {
    return false;
  }
  // A paused run can still resume and add points, so it counts as going on; Holding records none
  // and does not.
  const RunState state = acquisition_.state();
  journal_.saved(state == RunState::Measuring || state == RunState::Paused);
  return true;
}

std::optional<std::string> MeasurementSession::load(FileView& view, const std::string& path) {
  MeasurementLoad loaded = readMeasurementFile(view, path);
  if (!loaded.ok()) {
    return std::move(loaded.message);
  }
  // The acquisition works on this same measurement_, so it is stopped before the points are
  // replaced.
  acquisition_.stop();
  measurement_.loaded(std::move(loaded.data->points), path);
  setup_.applyHeader(loaded.data->header);
  return std::nullopt;
}

std::optional<std::string> MeasurementSession::recover(OrphanJournal& orphan) {
  // Counted before the move below, which leaves the vector's size unspecified. The header must be
  // present, as it is dereferenced unchecked.
  const std::size_t points = orphan.contents.points.size();
  measurement_.recovered(std::move(orphan.contents.points));
  setup_.applyHeader(*orphan.contents.header);
  return journal_.adopt(std::move(orphan.file), *orphan.contents.header, orphan.contents.complete,
                        points);
}

bool MeasurementSession::writeOutput(OutputKind kind, const std::string& path, FileView& view,
                                     const PdfPrinterSource& printer,
                                     const FigureRequest& figure) const {
  // The modules are asked their names only for the table that shows them.
  std::optional<InstrumentNames> names;
  if (kind == OutputKind::Csv) {
    names = InstrumentNames{modules_.timers.timerModuleName(), modules_.kivo.kivoModuleName(),
                            modules_.dac.dacModuleName(), modules_.adc.adcModuleName()};
  }
  return tarnivex::writeOutput(kind, path, {setup_, measurement_, names}, view, system_, printer,
                               figure);
}

}  // namespace tarnivex
