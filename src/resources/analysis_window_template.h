#pragma once

#include <array>

#include "platform/dialog_template.h"

namespace tarnivex {

// The controls of the analysis window.
namespace analysis_control {
// The two plots.
inline constexpr int kCottrellPane = 801;
inline constexpr int kAnsonPane = 802;
// The parameters: the window's ends, the electrons, the area, and the
// concentration or the diffusion coefficient, whichever is given.
inline constexpr int kT1Edit = 101;
inline constexpr int kT2Edit = 102;
inline constexpr int kElectronsEdit = 103;
inline constexpr int kAreaEdit = 104;
inline constexpr int kConcentrationEdit = 105;
inline constexpr int kDiffusionEdit = 106;
inline constexpr int kConcentrationGiven = 110;
inline constexpr int kDiffusionGiven = 111;
// Apply is the default button (Enter); Close is Cancel (Esc).
inline constexpr int kApply = kIdOk;
inline constexpr int kClose = kIdCancel;
inline constexpr int kCopy = 120;
// The result lines, top to bottom, and the line that says why values are
// absent.
inline constexpr int kFirstResult = 301;
inline constexpr int kResultLines = 12;
inline constexpr int kProblemText = 320;
}  // namespace analysis_control

// "ANALYSIS": the analysis window of the chronoamperogram, beside the main
// window.
const DialogTemplate& analysisWindowTemplate();

}  // namespace tarnivex
