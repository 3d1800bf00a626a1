// What every dialog template must get right whatever its exact layout: each
// control lies inside the dialog, no two controls cover each other unless one
// is a frame or group box around the other, and every control id the
// program's dialogs work with is there, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/about_dialog.h"
#include "resources/analysis_window_template.h"
#include "resources/axis_dialog_templates.h"
#include "resources/calibration_dialog_templates.h"
#include "resources/description_dialog_template.h"
#include "resources/hardware_dialog_templates.h"
#include "resources/page_setup_dialog_template.h"
#include "resources/parameter_dialog_templates.h"
#include "resources/parameters_dialog_template.h"

namespace tarnivex {
namespace {

// Edges in the dialog's own units. Right and bottom are the first positions past the control, so a
// control at x 10 with width 30 has left 10 and right 40.
struct Box {
  int left, top, right, bottom;
};

// A drop-down list's height includes the list that opens over the dialog;
// closed it takes one line of an edit field's height.
constexpr int kClosedDropDownHeight = 12;

// Gives the area a control takes while the dialog is at rest. A drop-down list 60 high at y 20
// ends at 32 and not at 80, since its height is cut to 12; the minimum leaves a list lower than
// that at its own height.
Box boxOf(const ControlTemplate& c) {
  const int height =
      c.kind == ControlKind::DropDownList ? std::min(c.height, kClosedDropDownHeight) : c.height;
  return {c.x, c.y, c.x + c.width, c.y + height};
}

// The comparisons are strict, so controls that merely touch do not overlap: one ending at 40 and
// another starting at 40 pass. Both axes must cross, hence two controls side by side in one row
// are fine.
bool overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Shared edges count as inside here, so a control may reach right up to the border of its dialog
// or frame.
bool contains(const Box& outer, const Box& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The two kinds that are allowed to surround other controls; an overlap between controls of other
// kinds is an error.
bool isFrame(const ControlTemplate& c) {
  return c.kind == ControlKind::GroupBox || c.kind == ControlKind::BlackFrame;
}

// Names a control in failure messages by id, text, place and size. The height is the template's
// full one, so for a drop-down list it can be larger than the height boxOf worked with.
std::string describe(const ControlTemplate& c) {
  return "control " + std::to_string(c.id) + " \"" + c.text + "\" at " + std::to_string(c.x) + "," +
         std::to_string(c.y) + " " + std::to_string(c.width) + "x" + std::to_string(c.height);
}

// Pairs a template with the ids that must occur in it. The template is held by reference, so what
// the template functions return has to outlive the list.
struct Dialog {
  const DialogTemplate& dialog;
  std::vector<int> ids;
};

// The one list that all three tests below walk. A new dialog is covered only once it has a row
// here, with the ids its code looks up.
std::vector<Dialog> everyDialog() {
  namespace pc = potential_calibration;
  namespace cc = current_calibration;
  // The description edits have consecutive ids, one per line, counted up from the first.
  std::vector<int> description;
  for (int i = 0; i < kDescriptionLineCount; ++i)
    description.push_back(kFirstDescriptionEditId + i);
  description.insert(description.end(), {kIdOk, kIdCancel});
  std::vector<int> parametersIds;
  // The last id belongs to the range, hence the <= here, while the loops over line counts stop
  // before their count.
  for (int id = parameters::kFirst; id <= parameters::kLast; ++id) parametersIds.push_back(id);
  parametersIds.insert(parametersIds.end(), {kIdOk, kIdCancel});
  namespace ac = analysis_control;
  std::vector<int> analysisIds = {ac::kCottrellPane,
                                  ac::kAnsonPane,
                                  ac::kT1Edit,
                                  ac::kT2Edit,
                                  ac::kElectronsEdit,
                                  ac::kAreaEdit,
                                  ac::kConcentrationEdit,
                                  ac::kDiffusionEdit,
                                  ac::kConcentrationGiven,
                                  ac::kDiffusionGiven,
                                  ac::kApply,
                                  ac::kClose,
                                  ac::kCopy,
                                  ac::kProblemText};
  for (int i = 0; i < ac::kResultLines; ++i) analysisIds.push_back(ac::kFirstResult + i);
  return {
      {analysisWindowTemplate(), analysisIds},
      {aboutDialog(), {kIdOk}},
      {timeAxisDialogTemplate(), {kAxisFromEditId, kAxisToEditId, kIdOk, kIdCancel}},
      {currentAxisDialogTemplate(), {kAxisFromEditId, kAxisToEditId, kIdOk, kIdCancel}},
      {potentialCalibrationTemplate(),
       {pc::kZeroStep, pc::kGainStep, pc::kRealPotential, pc::kRangeList, pc::kNote, pc::kTitle,
        pc::kZero, pc::kGain, pc::kExecute, pc::kHelp, kIdOk, kIdCancel}},
      {currentCalibrationTemplate(),
       {cc::kZeroOnly, cc::kFull, cc::kResistor, cc::kRangeList, cc::kTitle, cc::kZero, cc::kGain,
        cc::kExecute, cc::kHelp, kIdOk, kIdCancel}},
      {descriptionDialogTemplate(), description},
      {adcInputDialogTemplate(), {kAdcInputListId, kIdOk, kIdCancel}},
      {moduleTestDialogTemplate(),
       {moduletest::kAdcName, moduletest::kAdcState, moduletest::kDacName, moduletest::kDacState,
        moduletest::kKivoName, moduletest::kKivoState, moduletest::kTimerName,
        moduletest::kTimerState, kIdOk}},
      {pageSetupDialogTemplate(),
       {kPageWidthEditId, kPageHeightEditId, kPageLeftEditId, kPageTopEditId, kSelectFontButtonId,
        kLineColorButtonId, kIdOk, kIdCancel}},
      {potentialDialogTemplate(), {kParameterEditId, kIdOk, kIdCancel}},
      {dampingDialogTemplate(), {kParameterEditId, kIdOk, kIdCancel}},
      {periodDialogTemplate(), {kParameterEditId, kIdOk, kIdCancel}},
      {parametersDialogTemplate(), parametersIds},
  };
}

TEST(DialogTemplates, EveryControlLiesInsideItsDialog) {
  for (const Dialog& d : everyDialog()) {
    // Control positions are relative to the dialog, so its own box starts at 0,0.
    const Box dialog{0, 0, d.dialog.width, d.dialog.height};
    for (const ControlTemplate& c : d.dialog.controls) {
      // Sizes are checked on their own because a control of zero width or height would still pass
      // the containment check below.
      EXPECT_GT(c.width, 0) << d.dialog.name << ": " << describe(c);
      EXPECT_GT(c.height, 0) << d.dialog.name << ": " << describe(c);
      EXPECT_TRUE(contains(dialog, boxOf(c))) << d.dialog.name << ": " << describe(c);
    }
  }
}

TEST(DialogTemplates, NoControlCoversAnotherButAFrameItsContents) {
  for (const Dialog& d : everyDialog()) {
    const std::vector<ControlTemplate>& controls = d.dialog.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      // Starting at i + 1 visits each pair once and never compares a control with itself.
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const ControlTemplate& a = controls[i];
        const ControlTemplate& b = controls[j];
        const Box boxA = boxOf(a);
        const Box boxB = boxOf(b);
        if (!overlap(boxA, boxB)) continue;
        // As a pair comes up in one order only, either member may be the frame. The frame must
        // hold the other control completely: a control that sticks out over a group box's border
        // still fails.
        const bool framed =
            (isFrame(a) && contains(boxA, boxB)) || (isFrame(b) && contains(boxB, boxA));
        EXPECT_TRUE(framed) << d.dialog.name << ": " << describe(a) << " and " << describe(b);
      }
    }
  }
}

TEST(DialogTemplates, EveryIdTheDialogWorksWithIsThereOnce) {
  for (const Dialog& d : everyDialog()) {
    for (const int id : d.ids) {
      // Counting finds a duplicate as well as a missing id, which a lookup by id would not tell
      // apart from a single match. Ids that are not listed are left alone, so plain labels may
      // share one.
      int found = 0;
      for (const ControlTemplate& c : d.dialog.controls) found += c.id == id ? 1 : 0;
      EXPECT_EQ(found, 1) << d.dialog.name << ": id " << id;
    }
  }
}

}  // namespace
}  // namespace tarnivex
