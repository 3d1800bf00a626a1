#pragma once

#include <string_view>

#include "platform/dialog_logic.h"
#include "platform/platform.h"
#include "values/axis.h"

namespace tarnivex {

// The logic of the "TIME_AXIS" and "CURRENT_AXIS" dialogs, on copies of the
// axis texts and their parsed range. OK reads both edit fields (at most 20
// characters each) and parses them: a pair that parses is kept in the copies
// and closes the dialog; one that does not shows the dialog's message and
// keeps the dialog open with what was typed, the parsed copy unchanged.
// Cancel and the close box end it as it is.
class AxisDialog final : public DialogLogic {
 public:
  enum class Kind { Time, Current };

  AxisDialog(Platform& platform, Kind kind, const AxisTexts& texts, const AxisRange& range);

  void onInit(DialogControls& controls) override;
  void onCommand(DialogControls& controls, int id, ControlNotification notification) override;

  const AxisTexts& texts() const { return texts_; }
  const AxisRange& range() const { return range_; }

 private:
  Platform& platform_;
  Kind kind_;
  AxisTexts texts_;
  AxisRange range_;
};

// The X axis and Y axis dialogs: the texts and the range are replaced only
// when the user confirmed a pair that parses; Cancel or closing the dialog
// leaves both as they were.
void editTimeAxis(Platform& platform, AxisTexts& texts, AxisRange& range);
void editCurrentAxis(Platform& platform, AxisTexts& texts, AxisRange& range);

}  // namespace tarnivex
