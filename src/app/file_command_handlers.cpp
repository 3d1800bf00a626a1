// The handlers of the File commands: the save question, the stop of a run
// and the owners that take what was read are sequenced here; the file work
// is done in files/.
#include <optional>
#include <string>

#include "app/command_handlers.h"
#include "app/measurement_window.h"
#include "files/file_commands.h"
#include "files/file_operations.h"
#include "resources/command_ids.h"
#include "resources/program_messages.h"

namespace tarnivex {

namespace {

// Reads the data file at path. A file that is accepted stops any run and
// replaces the points and the header's settings; the measurement is then
// titled by the file and saved. A rejected file changes nothing but the
// message it shows.
void loadMeasurement(MeasurementWindow& window, const std::string& path) {
  const std::optional<std::string> problem = window.session().load(window.fileView(), path);
  if (!problem) {
    window.showPotentialText();
  }
  finishRead(window.fileView(), problem.value_or(""));
}

// Reads an experiment set-up file into the set-up; a file that cannot be
// used leaves it unchanged.
void readSetup(MeasurementWindow& window, const std::string& path) {
  const SetupLoad loaded = readSetupFile(window.fileView(), path);
  if (loaded.ok()) {
    window.setup().applySetup(*loaded.setup);
    window.showPotentialText();
  }
  finishRead(window.fileView(), loaded.message);
}

}  // namespace

void resetMeasurement(MeasurementWindow& window) {
  window.session().stop();
  window.showPendingProblems();
  window.journal().giveUp();
  window.setup().startTimeAxisAtZero();
  Window& screen = window.window();
  screen.setControlText(control::kTimeField, "");
  screen.setControlText(control::kCurrentField, "");
  screen.setControlText(control::kCountField, "");
  // The title follows: the program's caption.
  window.measurement().cleared();
}

void newMeasurement(MeasurementWindow& window) {
  if (!window.askToSaveData()) {
    return;
  }
  resetMeasurement(window);
  window.redrawPlot();
}

// Open, once the save question is answered: the measurement emptied, then
// the file chosen (by the dialog or by name) read by the filter it was
// chosen with.
template <typename Choose>
void openChosenFile(MeasurementWindow& window, Choose choose) {
  if (!window.askToSaveData()) {
    return;
  }
  resetMeasurement(window);
  window.redrawPlot();

  const FileChoice choice = choose();
  window.setup().setFileDirectory(choice.directory);
  if (!choice.accepted) {
    return;
  }
  if (choice.filterIndex == file_filter::kData) {
    loadMeasurement(window, choice.path);
  } else if (choice.filterIndex == file_filter::kOpenSetup) {
    readSetup(window, choice.path);
  }
}

void openFile(MeasurementWindow& window) {
  openChosenFile(window,
                 [&] { return window.fileDialogs().chooseToOpen(window.setup().settings()); });
}

void openNamedFile(MeasurementWindow& window, const std::string& path) {
  openChosenFile(window, [&] { return window.fileDialogs().nameToOpen(path); });
}

void saveFile(MeasurementWindow& window) {
  if (window.measurement().untitled()) {
    saveFileAs(window);
  } else {
    window.session().save(window.fileView(), window.measurement().fileName());
  }
}

void saveFileAs(MeasurementWindow& window) {
  const FileChoice choice = window.fileDialogs().chooseToSave(window.setup().settings());
  window.setup().setFileDirectory(choice.directory);
  if (!choice.accepted) {
    return;
  }
  const MeasurementSetup& setup = window.setup();
  switch (choice.filterIndex) {
    case file_filter::kData:
      // A save that fails leaves the measurement with the file it had.
      window.session().save(window.fileView(), choice.path);
      break;
    case file_filter::kText:
      exportText(window.fileView(), choice.path, window.measurement(), setup.settings(),
                 setup.timeAxis(), setup.currentAxis(), window.platform().system());
      break;
    case file_filter::kSaveSetup:
      writeSetup(window.fileView(), choice.path, setup.settings(), window.platform().system());
      break;
    default:
      break;
  }
}

}  // namespace tarnivex
