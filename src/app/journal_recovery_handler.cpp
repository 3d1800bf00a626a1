// Recovery of the measurements of programs that ended during a run: their
// journals are offered back when the program starts.
#include <unistd.h>

#include <optional>
#include <string>

#include "app/command_handlers.h"
#include "app/measurement_window.h"
#include "journal/journal_recovery.h"
#include "resources/program_messages.h"

namespace tarnivex {

namespace {

void tell(MeasurementWindow& window, const std::string& text) {
  window.platform().messageBox(text, kProgramCaption, MessageButtons::Ok, MessageIcon::Information);
}

std::string keptText(OrphanJournal& orphan) {
  std::string reason;
  const std::string kept = keepJournalAside(orphan.file, reason);
  if (kept.empty()) {
    return "It could not be renamed (" + reason + ") and stays as it is.";
  }
  return "It was kept as " + kept + " and will not be offered again.";
}

void recover(MeasurementWindow& window, OrphanJournal& orphan) {
  // A measurement recovered a moment ago gives way, but its journal stays
  // for the next start.
  window.journal().release();
  resetMeasurement(window);
  const std::optional<std::string> problem = window.session().recover(orphan);
  window.showPotentialText();
  window.redrawPlot();
  if (problem) {
    window.platform().messageBox(*problem, kProgramCaption, MessageButtons::Ok,
                                 MessageIcon::Exclamation);
  }
}

}  // namespace

void recoverJournals(MeasurementWindow& window) {
  for (OrphanJournal& orphan : findOrphanJournals(window.journal().folder())) {
    if (!orphan.contents.problem.empty()) {
      window.platform().messageBox("The run journal " + orphan.name + " cannot be read: " +
                                       orphan.contents.problem + ". " + keptText(orphan),
                                   kProgramCaption, MessageButtons::Ok, MessageIcon::Exclamation);
      continue;
    }
    if (orphan.contents.points.empty()) {
      // A run that ended before its first point: nothing was at risk.
      ::unlink(orphan.file.path().c_str());
      continue;
    }
    const MessageAnswer answer =
        window.platform().messageBox(recoveryQuestion(orphan.start, orphan.contents.points.size()),
                                     kProgramCaption, MessageButtons::YesNo, MessageIcon::Question);
    if (answer == MessageAnswer::Yes) {
      recover(window, orphan);
    } else {
      tell(window, "The measurement was not recovered. " + keptText(orphan));
    }
  }
}

}  // namespace tarnivex
