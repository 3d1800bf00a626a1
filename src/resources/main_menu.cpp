/*
 * Builds the main window's menu bar as data: six popups, each a list of commands and separators in
 * the order written. The items carry the same command ids as the accelerator table, so a menu
 * choice and its key name the same command. The description is built on the first request and
 * shared after that.
 */
#include "resources/main_menu.h"

#include <string>

#include "resources/command_ids.h"

namespace tarnivex {

namespace {

// An item whose key name is pushed to the right by blanks.
MenuItem withKey(int id, std::string text, int blanks, std::string key) {
  // The blanks stand in for a tab stop and are counted by hand for each item: "&Open" with 14
  // blanks gives "&Open", 14 spaces and "F2". Changing a label means choosing its count again. The
  // count must not be negative, since the cast would turn it into a huge length and std::string
  // would throw.
  return MenuItem::command(id, text + std::string(static_cast<std::size_t>(blanks), ' ') + key);
}

MenuDescription build() {
  using namespace command;
  MenuDescription menu;
  menu.name = "MENU_1";
  // An ampersand marks the mnemonic letter that follows it. The letters differ within each popup
  // and among the six titles, so a new item needs a free one; "Sa&ve as..." uses v because "&Save"
  // already has s. The key names shown here bind nothing in this function and have to agree with
  // mainAccelerators().
  menu.popups = {
      {"&File",
       {
           MenuItem::command(kNew, "&New"),
           withKey(kOpen, "&Open", 14, "F2"),
           withKey(kSave, "&Save", 14, "F3"),
           MenuItem::command(kSaveAs, "Sa&ve as..."),
           MenuItem::separatorLine(),
           MenuItem::command(kPageSetup, "Page set&up"),
           withKey(kPrint, "&Print", 15, "F5"),
           MenuItem::separatorLine(),
           MenuItem::command(kAddOverlay, "&Add overlay..."),
           MenuItem::command(kClearOverlays, "C&lear overlays"),
           MenuItem::command(kExportFigure, "&Export figure..."),
           MenuItem::separatorLine(),
           MenuItem::command(kConfigWrite, "&Config write"),
           MenuItem::separatorLine(),
           MenuItem::command(kExit, "E&xit"),
       }},
      {"&Work",
       {
           withKey(kRun, "&Run", 14, "R"),
           withKey(kPause, "&Pause", 10, "P"),
           withKey(kStop, "&Stop", 13, "S"),
           MenuItem::separatorLine(),
           MenuItem::command(kMeasurement, "&Measurement"),
           MenuItem::command(kDescription, "&Description"),
           MenuItem::separatorLine(),
           withKey(kAnalysis, "&Analysis", 7, "A"),
       }},
      {"&Range",
       {
           withKey(kXAxis, "&X axis", 13, "X"),
           withKey(kYAxis, "&Y axis", 13, "Y"),
           MenuItem::separatorLine(),
           withKey(kPotential, "&Potential", 9, "V"),
           MenuItem::separatorLine(),
           MenuItem::command(kDamping, "&Damping"),
           MenuItem::command(kPeriod, "&Measurement period"),
       }},
      {"&Options",
       {
           MenuItem::command(kTwoElectrodes, "&2 electrodes"),
           MenuItem::command(kThreeElectrodes, "&3 electrodes"),
           MenuItem::command(kFourElectrodes, "&4 electrodes"),
           MenuItem::separatorLine(),
           MenuItem::command(kElectrodeOffIfPause, "&Electr off if pause"),
           MenuItem::command(kStopIfMaxTime, "&Stop if max time"),
       }},
      {"&Setup",
       {
           MenuItem::command(kAdcModule, "&ADC module"),
           MenuItem::command(kLineColor, "&Line color"),
           MenuItem::command(kBackgroundColor, "&Background color"),
           MenuItem::separatorLine(),
           MenuItem::command(kPotentialCalibration, "&Potential calibration"),
           MenuItem::command(kCurrentCalibration, "&Current calibration"),
       }},
      {"&Help",
       {
           withKey(kHelpIndex, "&Help index", 7, "F1"),
           MenuItem::command(kModuleInfo, "&Module info"),
           MenuItem::command(kAbout, "&About..."),
       }},
  };
  return menu;
}

}  // namespace

const MenuDescription& mainMenu() {
  // The reference stays valid until the program ends, and later calls return the same object.
  static const MenuDescription menu = build();
  return menu;
}

}  // namespace tarnivex
