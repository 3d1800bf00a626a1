/*
 * Keeps at most one RunJournal for the measurement in memory and passes the events of a run on to
 * it; without one, record, headerChanged and flush do nothing. startRun and adopt discard the
 * journal held before and remember the header of the new one, which headerChanged compares
 * against. Writing happens on the journal's own thread, so an error shows up not in record but in
 * a later takeFailure.
 */
#include "journal/measurement_journal.h"

namespace tarnivex {

namespace {

std::string firstPoints(std::size_t points) {
  if (points == 0) return "none of its points yet";
  if (points == 1) return "the first point of the run";
  return "the first " + std::to_string(points) + " points of the run";
}

}  // namespace

std::optional<std::string> MeasurementJournal::startRun(const DateTime& start,
                                                        const MeasurementHeader& header) {
  // Comes before create so that the old file's name is free: a run restarted within the same
  // second gets the plain name again, not one ending in "-2".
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
  // updateHeader seals the waiting points and adds a whole header record, so an unchanged header
  // would only make the file grow.
  if (journal_ && !(header == written_)) {
    journal_->updateHeader(header);
    written_ = header;
  }
}

void MeasurementJournal::saved(bool runGoesOn) {
  if (!runGoesOn) giveUp();
}

void MeasurementJournal::giveUp() {
  if (journal_) {
    // Removes the file; reset alone would leave it on disk, as release does.
    journal_->discard();
    journal_.reset();
  }
}

std::optional<std::string> MeasurementJournal::adopt(JournalFile file,
                                                     const MeasurementHeader& header,
                                                     std::size_t complete, std::size_t points) {
  giveUp();
  journal_ = RunJournal::adopt(std::move(file), complete, points);
  written_ = header;
  // A failed cut is noted before RunJournal::adopt returns, so it can be asked for at once. A
  // failure is handed out once: one returned here does not come again from takeFailure.
  const std::optional<RunJournal::Failure> failure = journal_->takeFailure();
  if (!failure) return std::nullopt;
  return "The run journal " + journal_->path() + " can no longer be written: " + failure->reason +
         ". The recovered measurement is in it, but a change of its description or set-up "
         "is not.";
}

void MeasurementJournal::flush() {
  if (journal_) journal_->flush();
}

std::optional<std::string> MeasurementJournal::takeFailure() {
  if (!journal_) return std::nullopt;
  const std::optional<RunJournal::Failure> failure = journal_->takeFailure();
  if (!failure) return std::nullopt;
  // The count dates from the failure: if 120 points were written before the disk filled up, it
  // stays 120 even after the journal has caught up.
  const std::string holds = ". It holds " + firstPoints(failure->pointsInFile) + "; ";
  if (failure->retried) {
    return "The run journal " + journal_->path() + " cannot be written: " + failure->reason +
           holds +
           "the measurement goes on, and the journal takes the points it misses as soon as "
           "there is room again. Until then a crash would lose them: save the measurement when "
           "the run ends.";
  }
  return "The run journal " + journal_->path() + " can no longer be written: " + failure->reason +
         holds +
         "the measurement goes on, but a crash would lose the points after them: save the "
         "measurement when the run ends.";
}

}  // namespace tarnivex
