// The Options menu of a run: the electrode configuration and the two run
// options. They change only the settings in memory; a run picks them up at
// its next tick (electrodes) or at the next Pause.
#include <cstdint>

#include "app/measurement_window.h"

namespace tarnivex {

namespace {

// Nothing is sent to the potentiostat here; a run's next tick does it.
void selectElectrodes(MeasurementWindow& window, std::uint8_t count) {
  window.window().checkMenuItem(command::electrodeItem(window.settings.electrodes), false);
  window.window().checkMenuItem(command::electrodeItem(count), true);
  window.settings.electrodes = count;
}

// The item's check mark shows the new value.
void toggleOption(MeasurementWindow& window, std::uint8_t& option, int item) {
  const bool on = option == 0;
  option = on ? 1 : 0;
  window.window().checkMenuItem(item, on);
}

}  // namespace

void MeasurementWindow::selectTwoElectrodes() { selectElectrodes(*this, 2); }
void MeasurementWindow::selectThreeElectrodes() { selectElectrodes(*this, 3); }
void MeasurementWindow::selectFourElectrodes() { selectElectrodes(*this, 4); }

void MeasurementWindow::toggleElectrodeOffIfPause() {
  toggleOption(*this, settings.electrodeOffIfPause, command::kElectrodeOffIfPause);
}

void MeasurementWindow::toggleStopIfMaxTime() {
  toggleOption(*this, settings.stopIfMaxTime, command::kStopIfMaxTime);
}

}  // namespace tarnivex
