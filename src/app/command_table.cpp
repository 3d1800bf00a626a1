/*
 * Maps command ids to handler functions and runs the one an id names. The window's command entry
 * point looks the id up in a constant table and calls the handler with the window itself, inside
 * one edit of the set-up. Pending problems are shown once that edit has ended.
 */
#include "app/command_table.h"

#include <algorithm>
#include <array>

#include "app/command_handlers.h"
#include "app/measurement_window.h"
#include "resources/command_ids.h"

namespace tarnivex {

namespace {

using namespace command;

// Menu items 201 to 205 and the tool bar buttons of the same numbers share
// their entries.
constexpr std::array<CommandEntry, 35> kCommands = {{
    {kNew, &newMeasurement},
    {kOpen, &openFile},
    {kSave, &saveFile},
    {kSaveAs, &saveFileAs},
    {kPageSetup, &editPageLayout},
    {kPrint, &printMeasurement},
    {kAddOverlay, &addOverlay},
    {kClearOverlays, &clearOverlays},
    {kExportFigure, &exportFigure},
    {kConfigWrite, &configWrite},
    {kExit, &exitProgram},
    {kRun, &run},
    {kPause, &pause},
    {kStop, &stop},
    {kMeasurement, &showParameters},
    {kDescription, &editDescription},
    {kAnalysis, &showAnalysis},
    {kXAxis, &editXAxis},
    {kYAxis, &editYAxis},
    {kPotential, &editPotential},
    {kDamping, &editDamping},
    {kPeriod, &editPeriod},
    {kTwoElectrodes, &selectTwoElectrodes},
    {kThreeElectrodes, &selectThreeElectrodes},
    {kFourElectrodes, &selectFourElectrodes},
    {kElectrodeOffIfPause, &toggleElectrodeOffIfPause},
    {kStopIfMaxTime, &toggleStopIfMaxTime},
    {kAdcModule, &selectAdcInput},
    {kLineColor, &chooseLineColor},
    {kBackgroundColor, &chooseBackgroundColor},
    {kPotentialCalibration, &potentialCalibration},
    {kCurrentCalibration, &currentCalibration},
    {kHelpIndex, &helpIndex},
    {kModuleInfo, &showModuleInfo},
    {kAbout, &about},
}};

}  // namespace

// The span views the constant array without copying it, so it stays valid for the whole run of the
// program.
std::span<const CommandEntry> commandTable() { return kCommands; }

const CommandEntry* findCommand(int id) {
  // A linear search in table order: if two rows had the same id, the first would win.
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [id](const CommandEntry& entry) { return entry.id == id; });
  return it == kCommands.end() ? nullptr : &*it;
}

void MeasurementWindow::onCommand(int id) {
  const CommandEntry* entry = findCommand(id);
  {
    // One command's changes of the set-up reach the journal's header once,
    // when the command is done.
    const MeasurementSetup::Edit edit(setup());
    // An unknown id gives a null entry, which must be tested before its handler is read; either
    // way the steps around the call still run.
    if (entry && entry->handler) {
      entry->handler(*this);
    }
  }
  // Stands after the inner block so that the edit's destructor has run first.
  showPendingProblems();
}

}  // namespace tarnivex
