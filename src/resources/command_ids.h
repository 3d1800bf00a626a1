#pragma once

#include <array>
#include <cstdint>

namespace tarnivex {

// Command numbers of the main window: menu items, keys and tool bar buttons.
namespace command {
// File
inline constexpr int kNew = 101;
inline constexpr int kOpen = 102;
inline constexpr int kSave = 103;
inline constexpr int kSaveAs = 104;
inline constexpr int kPageSetup = 105;
inline constexpr int kPrint = 106;
inline constexpr int kConfigWrite = 107;
inline constexpr int kExit = 108;
// File, the group after Print: saved measurements drawn behind the curve,
// and the plot written as a figure file.
inline constexpr int kAddOverlay = 1101;
inline constexpr int kClearOverlays = 1102;
inline constexpr int kExportFigure = 1103;
// Work (also the tool bar buttons)
inline constexpr int kRun = 201;
inline constexpr int kPause = 202;
inline constexpr int kStop = 203;
inline constexpr int kMeasurement = 204;
inline constexpr int kDescription = 205;
// Range
inline constexpr int kXAxis = 301;
inline constexpr int kYAxis = 302;
inline constexpr int kPotential = 303;
inline constexpr int kDamping = 304;
inline constexpr int kPeriod = 305;
// Options
inline constexpr int kTwoElectrodes = 401;
inline constexpr int kThreeElectrodes = 402;
inline constexpr int kFourElectrodes = 403;
inline constexpr int kElectrodeOffIfPause = 404;
inline constexpr int kStopIfMaxTime = 405;
// Setup
inline constexpr int kAdcModule = 501;
inline constexpr int kLineColor = 502;
inline constexpr int kBackgroundColor = 503;
inline constexpr int kPotentialCalibration = 504;
inline constexpr int kCurrentCalibration = 505;
// Help
inline constexpr int kHelpIndex = 601;
inline constexpr int kModuleInfo = 602;
inline constexpr int kAbout = 603;
// Work, after a separator: the analysis window. Its number lies outside the
// ranges of the menus the window had before it.
inline constexpr int kAnalysis = 701;

// Every command the main window knows, in menu order.
inline constexpr std::array<int, 35> kAll = {kNew,
                                             kOpen,
                                             kSave,
                                             kSaveAs,
                                             kPageSetup,
                                             kPrint,
                                             kAddOverlay,
                                             kClearOverlays,
                                             kExportFigure,
                                             kConfigWrite,
                                             kExit,
                                             kRun,
                                             kPause,
                                             kStop,
                                             kMeasurement,
                                             kDescription,
                                             kAnalysis,
                                             kXAxis,
                                             kYAxis,
                                             kPotential,
                                             kDamping,
                                             kPeriod,
                                             kTwoElectrodes,
                                             kThreeElectrodes,
                                             kFourElectrodes,
                                             kElectrodeOffIfPause,
                                             kStopIfMaxTime,
                                             kAdcModule,
                                             kLineColor,
                                             kBackgroundColor,
                                             kPotentialCalibration,
                                             kCurrentCalibration,
                                             kHelpIndex,
                                             kModuleInfo,
                                             kAbout};

// The menu item of an electrode count: 399 + count.
constexpr int electrodeItem(int count) { return 399 + count; }
}  // namespace command

// Ids of the status fields of the tool bar.
namespace control {
inline constexpr int kStateField = 901;
inline constexpr int kPotentialField = 902;
inline constexpr int kTimeField = 903;
inline constexpr int kCurrentField = 904;
inline constexpr int kCountField = 905;
}  // namespace control

}  // namespace tarnivex
