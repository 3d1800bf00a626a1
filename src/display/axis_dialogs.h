#pragma once

#include <optional>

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

// The X axis and Y axis dialogs on the axis' texts and their parsed range:
// the texts the user confirmed (they parse), or nothing after Cancel or the
// close box.
std::optional<AxisTexts> editTimeAxis(Platform& platform, const AxisTexts& texts,
                                      const AxisRange& range);
std::optional<AxisTexts> editCurrentAxis(Platform& platform, const AxisTexts& texts,
                                         const AxisRange& range);

}  // namespace tarnivex
