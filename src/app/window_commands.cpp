// The handlers of the commands without a feature of their own, of the run
// and of the parameters and options.
#include <cstdint>

#include "app/command_handlers.h"
#include "app/measurement_window.h"
#include "engine/parameter_commands.h"
#include "files/description_dialog.h"
#include "files/settings_file.h"
#include "platform/dialog_logic.h"
#include "resources/about_dialog.h"
#include "resources/command_ids.h"
#include "resources/help_documents.h"
#include "resources/program_messages.h"

namespace tarnivex {

// Nothing is sent to the potentiostat here; a run's next tick does it.
void selectElectrodes(MeasurementWindow& window, std::uint8_t count) {
  window.window().checkMenuItem(command::electrodeItem(window.setup().settings().electrodes),
                                false);
  window.window().checkMenuItem(command::electrodeItem(count), true);
  window.setup().setElectrodes(count);
}

// The item's check mark shows the new value.
void setElectrodeOffIfPause(MeasurementWindow& window, bool on) {
  window.setup().setElectrodeOffIfPause(on);
  window.window().checkMenuItem(command::kElectrodeOffIfPause, on);
}

void setStopIfMaxTime(MeasurementWindow& window, bool on) {
  window.setup().setStopIfMaxTime(on);
  window.window().checkMenuItem(command::kStopIfMaxTime, on);
}

void configWrite(MeasurementWindow& window) {
  const WriteResult result = writeSettings(window.setup().settings(), window.platform().system());
  if (!result.ok()) {
    // The reason names the file and says that the one there is unchanged.
    window.platform().messageBox(result.message, kProgramCaption, MessageButtons::Ok,
                                 MessageIcon::Exclamation);
  }
  window.redrawPlot();
}

void exitProgram(MeasurementWindow& window) { window.window().close(); }

void run(MeasurementWindow& window) {
  Acquisition& acquisition = window.acquisition();
  const RunState state = acquisition.state();
  if ((state == RunState::Stopped || state == RunState::Holding) && !window.askToSaveData()) {
    acquisition.stop();
    return;
  }
  acquisition.run();
}

void pause(MeasurementWindow& window) { window.acquisition().pause(); }
void stop(MeasurementWindow& window) { window.acquisition().stop(); }

// The description does not count as unsaved data.
void editDescription(MeasurementWindow& window) {
  window.setup().setDescription(
      editDescription(window.platform(), window.setup().settings().description));
  window.redrawPlot();
}

void showAnalysis(MeasurementWindow& window) { window.analysisWindow().open(); }

void editPotential(MeasurementWindow& window) {
  editPotential(window.platform(), window.setup());
  window.showPotentialText();
}

void editDamping(MeasurementWindow& window) { editDamping(window.platform(), window.setup()); }

void editPeriod(MeasurementWindow& window) { editPeriod(window.platform(), window.setup()); }

void selectTwoElectrodes(MeasurementWindow& window) { selectElectrodes(window, 2); }
void selectThreeElectrodes(MeasurementWindow& window) { selectElectrodes(window, 3); }
void selectFourElectrodes(MeasurementWindow& window) { selectElectrodes(window, 4); }

void toggleElectrodeOffIfPause(MeasurementWindow& window) {
  setElectrodeOffIfPause(window, window.setup().settings().electrodeOffIfPause == 0);
}

void toggleStopIfMaxTime(MeasurementWindow& window) {
  setStopIfMaxTime(window, window.setup().settings().stopIfMaxTime == 0);
}

void helpIndex(MeasurementWindow& window) {
  window.platform().showHelp(programHelp());
  window.redrawPlot();
}

void about(MeasurementWindow& window) {
  DialogLogic logic;  // no code of its own: OK closes it
  window.platform().runDialog(aboutDialog(), logic);
  window.redrawPlot();
}

}  // namespace tarnivex
