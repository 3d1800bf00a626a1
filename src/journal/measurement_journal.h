#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "files/measurement_header.h"
#include "journal/run_journal.h"
#include "model/measured_point.h"
#include "platform/system_services.h"

namespace tarnivex {

// The run journal of the measurement in memory, for exactly as long as its
// points are at risk: from the start of a run until the measurement is saved
// after the run or given up (New, Open, a new run, Exit without saving). A
// save during the run keeps it, since the points that follow are not in the
// saved file.
class MeasurementJournal {
 public:
  // Journals go to folder (the start-up folder).
  explicit MeasurementJournal(std::string folder = ".") : folder_(std::move(folder)) {}

  void setFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& folder() const { return folder_; }

  // A new run: the journal of the points given up goes, a new one holds the
  // header. The reason, as a sentence for the user, when it cannot be made;
  // the run goes on without one.
  std::optional<std::string> startRun(const DateTime& start, const MeasurementHeader& header);
  void record(const MeasuredPoint& point);
  // The description or the set-up may have changed: written when it did.
  void headerChanged(const MeasurementHeader& header);
  // The measurement went to its data file; while the run goes on the
  // journal stays.
  void saved(bool runGoesOn);
  // The points were given up, or are no longer at risk.
  void giveUp();
  // Closes the journal and leaves it on disk, unheld: the next program to
  // start offers it back.
  void release() { journal_.reset(); }
  // A journal taken over from an ended program whose measurement of points
  // points, read from its first complete bytes, is now the one in memory.
  // The reason, as a sentence for the user, when it can no longer be
  // written.
  std::optional<std::string> adopt(JournalFile file, const MeasurementHeader& header,
                                   std::size_t complete, std::size_t points);

  bool active() const { return journal_ != nullptr; }
  std::string path() const { return journal_ ? journal_->path() : std::string(); }
  // Writes every point handed over, also those an earlier write could not
  // write, and waits until that write has ended, well or not.
  void flush();
  // The first failure of writing the run's journal, once, as a sentence for
  // the user.
  std::optional<std::string> takeFailure();
  // The points the journal's file holds, and whether it holds all that were
  // handed over (after flush); 0 and false without a journal.
  std::size_t pointsInFile() const { return journal_ ? journal_->pointsInFile() : 0; }
  bool holdsAll() const { return journal_ && journal_->holdsAll(); }

 private:
  std::string folder_;
  std::unique_ptr<RunJournal> journal_;
  MeasurementHeader written_;
};

}  // namespace tarnivex
