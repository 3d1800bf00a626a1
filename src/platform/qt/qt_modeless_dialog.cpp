/*
 * Runs a template dialog next to its owner without blocking it. The constructor builds, places and
 * initialises the dialog before showing it; afterwards an ended dialog is kept, hidden from raise,
 * until this object goes.
 */
#include "platform/qt/qt_modeless_dialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace tarnivex {

namespace {

// Pixels between the owner's frame and the dialog's.
constexpr int kGap = 8;

}  // namespace

QPoint besideOwner(const QRect& owner, const QSize& size, const QRect& screen) {
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires: a
  // dialog 1100 high on a screen 1024 high gets the screen's top, not -76.
  const int top = std::clamp(owner.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - size.height()));
  if (owner.right() + kGap + size.width() <= screen.right() + 1) {
    return {owner.right() + 1 + kGap, top};
  }
  // With an owner from 700 to 1199 on a screen 1280 wide, a dialog 300 wide fails on the right
  // (1507 > 1280) and goes to 700 - 8 - 300 = 392.
  if (owner.left() - kGap - size.width() >= screen.left()) {
    return {owner.left() - kGap - size.width(), top};
  }
  return {std::max(screen.left(), screen.right() + 1 - size.width()), top};
}

QtModelessDialog::QtModelessDialog(const DialogTemplate& dialog, DialogLogic& logic,
                                   QWidget* owner) {
  const QPoint origin = owner != nullptr ? owner->mapToGlobal(QPoint(0, 0)) : QPoint();
  dialog_ = new QtDialog(dialog, logic, owner, origin, QtDialog::Modality::Modeless);
  dialog_->setAttribute(Qt::WA_DeleteOnClose, false);
  if (owner != nullptr) {
    const QScreen* screen = owner->screen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    // The frame is about the client size plus the title bar; the window
    // manager places the frame at the position given.
    dialog_->move(besideOwner(owner->frameGeometry(), dialog_->frameGeometry().size(), room));
  }
  // The logic may end the dialog during its set-up; it is then never shown.
  logic.onInit(*dialog_);
  if (!dialog_->ended()) {
    dialog_->show();
    raise();
  }
}

// The QPointer is null if the dialog was already destroyed, so nothing is deleted twice.
QtModelessDialog::~QtModelessDialog() { delete dialog_.data(); }

void QtModelessDialog::raise() {
  if (!isOpen()) {
    return;
  }
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
}

Size QtModelessDialog::paneSize(int id) const {
  if (dialog_ == nullptr) {
    return {};
  }
  auto* pane = dynamic_cast<DialogPane*>(dialog_->control(id));
  return pane == nullptr ? Size{} : Size{pane->width(), pane->height()};
}

}  // namespace tarnivex
