#include "app/command_table.h"

#include <algorithm>
#include <array>

#include "app/measurement_window.h"
#include "platform/dialog_logic.h"
#include "resources/about_dialog.h"
#include "resources/command_ids.h"
#include "resources/help_documents.h"

namespace tarnivex {

namespace {

using namespace command;
using W = MeasurementWindow;

// Menu items 201 to 205 and the tool bar buttons of the same numbers share
// their entries.
constexpr std::array<CommandEntry, 31> kCommands = {{
    {kNew, &W::newMeasurement},
    {kOpen, &W::openFile},
    {kSave, &W::saveFile},
    {kSaveAs, &W::saveFileAs},
    {kPageSetup, nullptr},
    {kPrint, nullptr},
    {kConfigWrite, &W::configWrite},
    {kExit, &W::exitProgram},
    {kRun, &W::run},
    {kPause, &W::pause},
    {kStop, &W::stop},
    {kMeasurement, &W::showParameters},
    {kDescription, &W::editDescription},
    {kXAxis, nullptr},
    {kYAxis, nullptr},
    {kPotential, &W::editPotential},
    {kDamping, &W::editDamping},
    {kPeriod, &W::editPeriod},
    {kTwoElectrodes, &W::selectTwoElectrodes},
    {kThreeElectrodes, &W::selectThreeElectrodes},
    {kFourElectrodes, &W::selectFourElectrodes},
    {kElectrodeOffIfPause, &W::toggleElectrodeOffIfPause},
    {kStopIfMaxTime, &W::toggleStopIfMaxTime},
    {kAdcModule, &W::selectAdcInput},
    {kLineColor, nullptr},
    {kBackgroundColor, nullptr},
    {kPotentialCalibration, nullptr},
    {kCurrentCalibration, nullptr},
    {kHelpIndex, &W::helpIndex},
    {kModuleInfo, &W::showModuleInfo},
    {kAbout, &W::about},
}};

}  // namespace

std::span<const CommandEntry> commandTable() { return kCommands; }

const CommandEntry* findCommand(int id) {
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [id](const CommandEntry& entry) { return entry.id == id; });
  return it == kCommands.end() ? nullptr : &*it;
}

void MeasurementWindow::onCommand(int id) {
  const CommandEntry* entry = findCommand(id);
  if (entry && entry->handler) {
    (this->*(entry->handler))();
  }
}

void MeasurementWindow::helpIndex() {
  platform_.showHelp(programHelp());
  redrawPlot();
}

void MeasurementWindow::about() {
  DialogLogic logic;  // no code of its own: OK closes it
  platform_.runDialog(aboutDialog(), logic);
  redrawPlot();
}

}  // namespace tarnivex
