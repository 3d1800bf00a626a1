// The overlays of the plot: File, Add overlay and Clear overlays, and their
// list kept in the workspace file for the next start. An overlay changes
// nothing of the measurement, the set-up or the current folder.
#include <string>
#include <utility>
#include <vector>

#include "app/command_handlers.h"
#include "app/measurement_window.h"
#include "files/file_path.h"
#include "files/file_result.h"
#include "files/measurement_file.h"
#include "resources/program_messages.h"

namespace tarnivex {

namespace {

// The workspace key of the overlay list: "overlay.1", "overlay.2", ...
constexpr std::string_view kOverlayKey = "overlay";
constexpr std::string_view kLeftOut = "It is left out of the overlays.";

void report(MeasurementWindow& window, const std::string& text) {
  window.platform().messageBox(text, kProgramCaption, MessageButtons::Ok, MessageIcon::Exclamation);
}

}  // namespace

// Runs from the window's constructor after workspace_ is loaded, as the list comes from there. No
// box opens here: each problem goes to startupProblems_, which show() reports once the window is
// visible.
void MeasurementWindow::loadOverlays() {
  std::vector<std::string> paths = workspace_.list(kOverlayKey);
  // Counted before the list is cut to kMaxOverlays, so the comparison at the end also notices
  // paths dropped by the cut.
  const std::size_t listed = paths.size();
  if (paths.size() > kMaxOverlays) {
    startupProblems_.push_back({"The workspace file " + quotedFileName(workspace_.path()) +
                                    " names " + std::to_string(paths.size()) +
                                    " overlays, more than the " + std::to_string(kMaxOverlays) +
                                    " the plot shows.",
                                "The first " + std::to_string(kMaxOverlays) + " are shown."});
    paths.resize(kMaxOverlays);
  }
  PlotOverlays& overlays = plotView_.overlays();
  for (std::string& path : paths) {
    MeasurementLoad loaded = loadMeasurementFile(path);
    if (!loaded.ok()) {
      // The load has failed either way; this only picks the text. A missing file is named as gone,
      // while one that exists but cannot be used gives the loader's own message.
      if (!platform_.system().fileExists(path)) {
        startupProblems_.push_back(
            {"The overlay file " + quotedFileName(path) + " is not there any more.",
             std::string(kLeftOut)});
      } else {
        startupProblems_.push_back({loaded.message, std::string(kLeftOut)});
      }
      continue;
    }
    // The path is moved from here, so it must not be used after this call.
    overlays.add(std::move(path), std::move(loaded.data->points));
  }
  // What was left out is not asked for again at the next start.
  if (overlays.entries().size() != listed) {
    // With three paths listed and one file gone, listed is 3 and two entries remain, so the list
    // is written back with those two paths.
    const WriteResult written = workspace_.setList(kOverlayKey, overlays.paths());
    if (!written.ok()) startupProblems_.push_back({written.message, ""});
  }
}

// Writes the whole list from the plot's current overlays, so callers change the overlays first and
// call this afterwards.
void MeasurementWindow::keepOverlays() {
  const WriteResult written = workspace_.setList(kOverlayKey, plotView_.overlays().paths());
  if (!written.ok()) {
    report(*this, written.message +
                      " The overlays stay as they are in the plot; the next start shows those "
                      "of the list last written.");
  }
}

// The limit is checked before the file dialog opens, so the user is not asked for a file that
// cannot be added. Once the dialog has been open, every way out redraws the plot.
void addOverlay(MeasurementWindow& window) {
  PlotOverlays& overlays = window.plotView().overlays();
  if (overlays.full()) {
    report(window, "The plot shows at most " + std::to_string(kMaxOverlays) +
                       " overlays. Clear the overlays before adding another one.");
    return;
  }
  const FileChoice choice = window.fileDialogs().chooseOverlay(window.setup().settings());
  if (!choice.accepted) {
    window.redrawPlot();
    return;
  }
  MeasurementLoad loaded = loadMeasurementFile(choice.path);
  if (!loaded.ok()) {
    // The message Open gives for the same file.
    report(window, loaded.message);
    window.redrawPlot();
    return;
  }
  // The points are moved into the overlays; loaded.data must not be read after this.
  switch (overlays.add(choice.path, std::move(loaded.data->points))) {
    case PlotOverlays::AddResult::Added:
      window.keepOverlays();
      break;
    case PlotOverlays::AddResult::AlreadyShown:
      report(window,
             "The file " + quotedFileName(choice.path) + " is shown as an overlay already.");
      break;
    case PlotOverlays::AddResult::Full:
      // A full list was already turned away with a message before the dialog.
      break;
  }
  window.redrawPlot();
}

void clearOverlays(MeasurementWindow& window) {
  window.plotView().overlays().clear();
  // Stores the now empty list; without this the next start would load the cleared overlays again.
  window.keepOverlays();
  window.redrawPlot();
}

}  // namespace tarnivex
