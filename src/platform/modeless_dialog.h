#pragma once

#include "platform/dialog_logic.h"
#include "platform/geometry.h"

namespace tarnivex {

// A dialog beside the main window that does not block it: built from a
// template as a modal dialog is, its logic sees its controls by id and hears
// their commands, and the main window goes on with its commands, keys and
// timers meanwhile. Enter sends the default button's id (OK when there is
// none); Esc and the close box send Cancel, which ends the dialog unless
// the logic handles it otherwise. An ended dialog is hidden and is not
// shown again; the logic must outlive the dialog.
class ModelessDialog {
 public:
  virtual ~ModelessDialog() = default;

  virtual DialogControls& controls() = 0;
  // Shows the dialog if it is hidden and brings it to the front with the
  // keyboard focus. Nothing once it has ended.
  virtual void raise() = 0;
  // False once the dialog has ended (endDialog).
  virtual bool isOpen() const = 0;
  // The size of a pane in pixels; empty for an id that is not a pane.
  virtual Size paneSize(int id) const = 0;
};

}  // namespace tarnivex
