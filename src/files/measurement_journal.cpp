/*
 * Keeps at most one run journal open and hands it the points and header changes of a run. With no
 * journal open these calls do nothing, so a measurement goes on when its journal could not be
 * created. Failures come back as sentences for the user.
 */
#include "files/measurement_journal.h"

namespace tarnivex {

std::optional<std::string> MeasurementJournal::startRun(const DateTime& start,
                                                        const MeasurementHeader& header) {
  // The previous journal is removed even when creating the new one then fails.
  giveUp();
  std::string reason;
  journal_ = RunJournal::create(folder_, start, header, reason);
  if (!journal_) {
    return "The run journal cannot be written in " + folder_ + ": " + reason +
           ". The measurement goes on without it: save it when the run ends, since a crash "
           "would lose it.";
  }
  written_ = header;
  return std::nullopt;
}

void MeasurementJournal::record(const MeasuredPoint& point) {
  if (journal_) journal_->append(point);
}

void MeasurementJournal::headerChanged(const MeasurementHeader& header) {
  // A header equal to the last one handed over is not passed on again.
  if (journal_ && !(header == written_)) {
    journal_->updateHeader(header);
    written_ = header;
  }
}

void MeasurementJournal::saved(bool runGoesOn) {
  // While the run goes on the journal stays, since points still to come are not in the saved file.
  if (!runGoesOn) giveUp();
}

void MeasurementJournal::giveUp() {
  if (journal_) {
    journal_->discard();
    journal_.reset();
  }
}

std::optional<std::string> MeasurementJournal::adopt(JournalFile file,
                                                     const MeasurementHeader& header,
                                                     std::size_t complete) {
  giveUp();
  journal_ = RunJournal::adopt(std::move(file), complete);
  written_ = header;
  // Asked at once because the cut to complete may have failed; a failure taken here is not told
  // again by takeFailure().
  const std::optional<std::string> failure = journal_->takeFailure();
  if (!failure) return std::nullopt;
  return "The run journal " + journal_->path() + " can no longer be written: " + *failure +
         ". The recovered measurement is in it, but a change of its description or set-up "
         "is not.";
}

void MeasurementJournal::flush() {
  if (journal_) journal_->flush();
}

std::optional<std::string> MeasurementJournal::takeFailure() {
  if (!journal_) return std::nullopt;
  const std::optional<std::string> failure = journal_->takeFailure();
  if (!failure) return std::nullopt;
  return "The run journal " + journal_->path() + " can no longer be written: " + *failure +
         ". The measurement goes on: save it when the run ends, since a crash would lose the "
         "points from now on.";
}

}  // namespace tarnivex
