#pragma once

#include <QPointer>
#include <memory>

#include "platform/modeless_dialog.h"
#include "platform/qt/qt_dialog.h"

namespace tarnivex {

// A dialog from a template that does not block its owner window: a
// QtDialog that is shown, not executed. The dialog goes with this object.
class QtModelessDialog : public ModelessDialog {
 public:
  // Builds the dialog over owner (which may be nullptr), runs the logic's
  // set-up and shows it beside owner.
  QtModelessDialog(const DialogTemplate& dialog, DialogLogic& logic, QWidget* owner);
  ~QtModelessDialog() override;
  QtModelessDialog(const QtModelessDialog&) = delete;
  QtModelessDialog& operator=(const QtModelessDialog&) = delete;

  DialogControls& controls() override { return *dialog_; }
  void raise() override;
  bool isOpen() const override { return dialog_ != nullptr && !dialog_->ended(); }
  Size paneSize(int id) const override;

  // For the Qt tests.
  QtDialog* dialog() const { return dialog_; }

 private:
  QPointer<QtDialog> dialog_;
};

// The position of a window of size `size` beside `owner` (a frame in global
// coordinates): to its right where the screen's free area has room, else to
// its left, else at the right edge of that area.
QPoint besideOwner(const QRect& owner, const QSize& size, const QRect& screen);

}  // namespace tarnivex
