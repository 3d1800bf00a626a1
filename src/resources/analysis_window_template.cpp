/*
 * Lays out the analysis window: fixed controls come from one list, then a loop appends the result
 * lines and the problem text goes in below them. Both positions depend on kResultLines, so a
 * change of that count moves the last control too. The finished template is built on first use and
 * shared from then on.
 */
#include "resources/analysis_window_template.h"

namespace tarnivex {

namespace {

using namespace analysis_control;

DialogTemplate build() {
  // The two plots side by side at the top; below them the parameters at the
  // left with the buttons, and the results at the right.
  DialogTemplate dialog = makeDialog("ANALYSIS", "Analysis", 0, 0, 356, 262);
  // Copy takes C as its marked letter, so Close marks its l instead; two buttons with the same
  // letter would compete for one key.
  dialog.controls = {
      makeControl(kCottrellPane, ControlKind::Pane, "", 4, 4, 172, 112),
      makeControl(kAnsonPane, ControlKind::Pane, "", 180, 4, 172, 112),
      makeControl(kNoId, ControlKind::Text, "From t1", 4, 124, 56, 8),
      makeControl(kT1Edit, ControlKind::Edit, "", 84, 122, 60, 12),
      makeControl(kNoId, ControlKind::Text, "To t2", 4, 138, 56, 8),
      makeControl(kT2Edit, ControlKind::Edit, "", 84, 136, 60, 12),
      makeControl(kNoId, ControlKind::Text, "Electrons n", 4, 152, 56, 8),
      makeControl(kElectronsEdit, ControlKind::Edit, "", 84, 150, 60, 12),
      makeControl(kNoId, ControlKind::Text, "Area A (cm2)", 4, 166, 70, 8),
      makeControl(kAreaEdit, ControlKind::Edit, "", 84, 164, 60, 12),
      makeControl(kConcentrationGiven, ControlKind::RadioButton, "C (mM)", 4, 178, 70, 12),
      makeControl(kConcentrationEdit, ControlKind::Edit, "", 84, 178, 60, 12),
      makeControl(kDiffusionGiven, ControlKind::RadioButton, "D (cm2/s)", 4, 192, 70, 12),
      makeControl(kDiffusionEdit, ControlKind::Edit, "", 84, 192, 60, 12),
      makeControl(kNoId, ControlKind::Text, "Times in ms, s, min or h. Empty t1 or t2: from", 4,
                  208, 144, 8),
      makeControl(kNoId, ControlKind::Text, "the first point after 0 s, to the last point.", 4, 217,
                  144, 8),
      makeControl(kApply, ControlKind::DefaultPushButton, "&Apply", 4, 234, 44, 14),
      makeControl(kCopy, ControlKind::PushButton, "&Copy", 52, 234, 44, 14),
      makeControl(kClose, ControlKind::PushButton, "C&lose", 100, 234, 44, 14),
  };
  // Lines are 8 units high and 9 apart, leaving a gap of one. With twelve lines the tops run from
  // 122 to 122 + 9 * 11 = 221 and the ids from 301 to 312, which must stay below kProblemText at
  // 320.
  for (int i = 0; i < kResultLines; ++i) {
    dialog.controls.push_back(
        makeControl(kFirstResult + i, ControlKind::Text, "", 156, 122 + 9 * i, 196, 8));
  }
  dialog.controls.push_back(
      makeControl(kProblemText, ControlKind::Text, "", 156, 122 + 9 * kResultLines + 2, 196, 24));
  return dialog;
}

}  // namespace

const DialogTemplate& analysisWindowTemplate() {
  static const DialogTemplate dialog = build();
  return dialog;
}

}  // namespace tarnivex
