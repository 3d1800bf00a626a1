/*
 * Builds a main window from a top-level widget, a menu bar and a client widget, and turns their Qt
 * events into WindowHandler calls. Input, ticks and activation reach the handler only while one is
 * set and destroyed_ is false. Drawing goes into the shared WindowSurface: invalidate() asks for a
 * repaint, processPaint() runs it later, and the client widget's paint event copies the result to
 * the screen. destroy() hides the window and removes its timers, but the widgets live on until the
 * destructor, so it can be called from one of their own events.
 */
#include "platform/qt/qt_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "platform/dialog_template.h"
#include "platform/qt/qt_draw_context.h"
#include "platform/qt/qt_icon.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_text.h"

namespace tarnivex {
namespace {

// The client area a new window gets, within the screen's free area.
QSize initialClientSize() {
  QSize size(800, 560);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The minimum is applied last and so wins over the room. A free area of 640 x 480 leaves 600 x
    // 380, which becomes the size; one of 220 x 200 leaves 180 x 100, which is raised to 200 x
    // 150.
    const QSize room = screen->availableGeometry().size() - QSize(40, 100);
    size = size.boundedTo(room).expandedTo(QSize(200, 150));
  }
  return size;
}

// A left mouse press within `window` shortly after (or while) it became
// active counts as a click that activated it.
constexpr int kClickActivationMs = 400;

}  // namespace

// Sees every mouse press of the application, to tell a click that
// activates the window from an activation by keyboard or program.
class ClickWatcher : public QObject {
 public:
  explicit ClickWatcher(QtWindow& owner) : owner_(owner) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // An application filter also sees events sent to objects that are not widgets, such as
    // QWindow, for which the cast below would be invalid. Popup menus are windows of their own, so
    // a press in one does not count.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (owner_.top_ != nullptr && widget->window() == owner_.top_) {
        owner_.pressSeen();
      }
    }
    // False lets the press go on to its widget; the watcher only looks.
    return false;
  }

 private:
  QtWindow& owner_;
};

BlackFrame::BlackFrame(QWidget* parent) : QFrame(parent) {
  // Presses inside the frame go to the client area beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BlackFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  // With a one-pixel pen drawRect covers one pixel more than the width and height it is given: a
  // widget 10 wide passes 9 and gets pixels 0 to 9. The full width would put the right and bottom
  // edges outside the widget.
  painter.drawRect(0, 0, width() - 1, height() - 1);
}

ClientWidget::ClientWidget(QtWindow& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
  // paintEvent() covers the whole exposed area from the image, so Qt need not erase it first,
  // which would flicker.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void ClientWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  owner_.surface().paintOnto(painter, event->rect());
}

void ClientWidget::resizeEvent(QResizeEvent*) { owner_.clientResized(); }

void ClientWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    owner_.leftButton(event->position().toPoint(), false);
  }
}

// Qt sends the second press of a double click here instead of to mousePressEvent(), so the handler
// gets one button-down and then one double-click.
void ClientWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    owner_.leftButton(event->position().toPoint(), true);
  }
}

void ClientWidget::keyPressEvent(QKeyEvent* event) {
  if (!owner_.key(event)) {
    // The base class ignores the key, so it travels on to the parent, TopLevelWidget, which offers
    // it to key() in turn.
    QWidget::keyPressEvent(event);
  }
}

TopLevelWidget::TopLevelWidget(QtWindow& owner) : QWidget(nullptr), owner_(owner) {}

void TopLevelWidget::resizeEvent(QResizeEvent*) { owner_.layoutChildren(); }

void TopLevelWidget::closeEvent(QCloseEvent* event) {
  // The window goes only when the program agrees, and then by destroy().
  event->ignore();
  // While a modal dialog is open the request is dropped, so the handler is not asked in the middle
  // of the dialog's loop.
  if (QApplication::activeModalWidget() == nullptr) {
    owner_.closeRequested();
  }
}

void TopLevelWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    owner_.activationChanged();
  }
  QWidget::changeEvent(event);
}

void TopLevelWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // processPaint() does nothing while the window is hidden, and its posted call is then used up.
  // Without a new request here, a repaint asked for before show() would stay pending.
  owner_.invalidate();
}

void TopLevelWidget::keyPressEvent(QKeyEvent* event) {
  if (!owner_.key(event)) {
    QWidget::keyPressEvent(event);
  }
}

QtWindow::QtWindow(QColor background) : background_(background) {
  top_ = new TopLevelWidget(*this);
  menuBar_ = new QMenuBar(top_);
  client_ = new ClientWidget(*this, top_);
  surface_ = std::make_shared<WindowSurface>(client_);
  clickWatcher_ = std::make_unique<ClickWatcher>(*this);
  qApp->installEventFilter(clickWatcher_.get());
  const QSize client = initialClientSize();
  // The menu bar is still empty, so the client area first gets the full height; setMenu() lays out
  // again and takes the bar's share from it.
  top_->resize(client.width(), client.height() + menuBar_->sizeHint().height());
  layoutChildren();
}

QtWindow::~QtWindow() {
  // The filter goes first, so no press reaches a half-destroyed window. Deleting top_ also deletes
  // its children, the menu bar and the client widget with its controls. The surface is shared and
  // may have another owner, so it is told to stop showing changes.
  qApp->removeEventFilter(clickWatcher_.get());
  surface_->detach();
  delete top_.data();
  if (waitCursor_) {
    QGuiApplication::restoreOverrideCursor();
  }
}

void QtWindow::layoutChildren() {
  if (top_ == nullptr) {
    return;
  }
  const int width = top_->width();
  int menuHeight = 0;
  if (!menuBar_->actions().isEmpty()) {
    // A narrow window can wrap the menu bar onto several rows, so its height depends on the width.
    menuHeight = menuBar_->heightForWidth(width);
    if (menuHeight <= 0) {
      menuHeight = menuBar_->sizeHint().height();
    }
  }
  menuBar_->setVisible(menuHeight > 0);
  menuBar_->setGeometry(0, 0, width, menuHeight);
  client_->setGeometry(0, menuHeight, width, std::max(0, top_->height() - menuHeight));
  // A hidden widget gets its resize event only when shown. The direct call gives the surface its
  // size before that; if the event has already come, the unchanged size normally ends it early.
  clientResized();
}

void QtWindow::clientResized() {
  const QSize size = client_->size();
  if (size == surface_->bounds().size() && !surface_->bounds().isEmpty()) {
    return;
  }
  // The image is replaced before the handler hears of the size, so what it draws in onSize() lands
  // in the new one.
  surface_->resize(size, background_);
  if (handler_ != nullptr && !destroyed_) {
    handler_->onSize({size.width(), size.height()});
  }
  invalidate();
}

void QtWindow::setTitle(std::string_view title) { top_->setWindowTitle(utf8ToQString(title)); }

std::string QtWindow::title() const { return utf8FromQString(top_->windowTitle()); }

void QtWindow::setIcon(const IconImage& icon) {
  if (!icon.isValid()) {
    return;
  }
  top_->setWindowIcon(QIcon(iconPixmap(icon)));
}

void QtWindow::setMenu(const MenuDescription& menu) {
  menu_ = MenuModel(menu);
  rebuildMenu();
}

// Makes the Qt menus anew from menu_, which holds the true state of the items; actions_ maps an id
// to its action for later changes. Separators have no entry there.
void QtWindow::rebuildMenu() {
  menuBar_->clear();
  actions_.clear();
  for (const MenuModel::Popup& popup : menu_.popups()) {
    QMenu* qmenu = menuBar_->addMenu(toQString(popup.title));
    // A popup shows every separator it holds, also one that an item removed
    // later leaves at its top (the Options popup without electrode items).
    qmenu->setSeparatorsCollapsible(false);
    for (const MenuModel::Entry& entry : popup.entries) {
      if (entry.item.separator) {
        qmenu->addSeparator();
        continue;
      }
      QAction* action = qmenu->addAction(toQString(entry.item.text));
      const int id = entry.item.id;
      action->setCheckable(entry.state.checked);
      action->setChecked(entry.state.checked);
      action->setEnabled(entry.state.enabled);
      // Qt has already toggled a checkable action when this runs. A checked item would thus lose
      // its mark, so it is set back from menu_ before the command, which may then change it
      // through checkMenuItem().
      QObject::connect(action, &QAction::triggered, top_, [this, action, id] {
        // A menu item never checks itself: the program decides.
        const auto state = menu_.state(id);
        action->setChecked(state && state->checked);
        command(id);
      });
      actions_[id] = action;
    }
  }
  // The bar may have gained or lost its items or need another number of rows, which moves the
  // client area.
  layoutChildren();
}

bool QtWindow::checkMenuItem(int id, bool checked) {
  if (!menu_.setChecked(id, checked)) {
    return false;
  }
  // The model decides first whether the id is valid; at() relies on each id it accepts having an
  // entry in actions_ and throws otherwise.
  QAction* action = actions_.at(id);
  // An item is checkable only while it is checked, so a menu style has no empty check box to draw
  // for the others.
  action->setCheckable(checked);
  action->setChecked(checked);
  return true;
}

bool QtWindow::enableMenuItem(int id, bool enabled) {
  if (!menu_.setEnabled(id, enabled)) {
    return false;
  }
  actions_.at(id)->setEnabled(enabled);
  return true;
}

bool QtWindow::removeMenuItem(int id) {
  if (!menu_.remove(id)) {
    return false;
  }
  QAction* action = actions_.at(id);
  // Taken out of the map before the action is deleted, so no later lookup can find a dangling
  // pointer.
  actions_.erase(id);
  if (auto* menu = qobject_cast<QMenu*>(action->parent())) {
    menu->removeAction(action);
  }
  delete action;
  return true;
}

std::optional<MenuItemState> QtWindow::menuItemState(int id) const { return menu_.state(id); }

void QtWindow::addPushButton(int id, std::string_view text, const Rect& bounds) {
  auto* button = new QPushButton(toQString(text), client_);
  button->setGeometry(toQRect(bounds));
  // A button never takes the keyboard focus, so keys keep going to the client widget and its
  // accelerators after a click.
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoDefault(false);
  QObject::connect(button, &QPushButton::clicked, top_, [this, id] { command(id); });
  // A child added to a window that is already visible stays hidden until shown.
  button->show();
  // A control with kNoId is displayed but cannot be found by control(). If an id is used twice,
  // the later control takes the entry and the earlier one stays on screen.
  if (id != kNoId) {
    controls_[id] = button;
  }
}

void QtWindow::addStatic(int id, std::string_view text, const Rect& bounds, StaticStyle style) {
  QWidget* widget = nullptr;
  if (style == StaticStyle::BlackFrame) {
    widget = new BlackFrame(client_);
  } else {
    auto* label = new QLabel(toQString(text), client_);
    // Keeps QLabel from reading a text that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widget = label;
  }
  widget->setGeometry(toQRect(bounds));
  widget->show();
  if (id != kNoId) {
    controls_[id] = widget;
  }
}

QWidget* QtWindow::control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

bool QtWindow::setControlText(int id, std::string_view text) {
  // Only a label or a button has a text to set.
  const std::optional<std::string> shown = controlText(id);
  if (!shown) {
    return false;
  }
  // An unchanged text is left alone: repainting it would also flush every
  // other pending change of the window to the screen, such as the whole
  // plot in the middle of a redraw.
  if (*shown == text) {
    return true;
  }
  QWidget* widget = control(id);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(toQString(text));
  } else {
    // controlText() returned a text, so a widget that is not a label must be a button, and the
    // cast cannot give null.
    qobject_cast<QPushButton*>(widget)->setText(toQString(text));
  }
  // Shown at once, also when the UI thread is busy with a long operation. A
  // timer's tick returns to the event loop at once: the texts it sets are
  // shown when it has returned, in one copy to the screen with everything
  // else it drew, not in one copy each (on X11 every copy waits for the
  // display server).
  if (widget->isVisible()) {
    if (ticksInHand_ > 0) {
      widget->update();
    } else {
      widget->repaint();
    }
  }
  return true;
}

void QtWindow::deliverTimer(int id) {
  if (handler_ == nullptr || destroyed_) {
    return;
  }
  // A count rather than a flag: when a tick runs inside another, the count goes from 1 to 2 and
  // back to 1, and the outer tick is still known to be in hand. The window object must outlive
  // onTimer(); destroy() is allowed there, deletion is not.
  ++ticksInHand_;
  handler_->onTimer(id);
  --ticksInHand_;
}

std::optional<std::string> QtWindow::controlText(int id) const {
  QWidget* widget = control(id);
  // qobject_cast gives null for a null pointer, so an unknown id falls through to nullopt, as a
  // black frame does.
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    return fromQString(label->text());
  }
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    return fromQString(button->text());
  }
  return std::nullopt;
}

Size QtWindow::clientSize() const { return {client_->width(), client_->height()}; }

std::unique_ptr<DrawContext> QtWindow::drawContext() {
  return std::make_unique<QtDrawContext>(surface_);
}

// Several requests before the event loop runs lead to one repaint. paintPending_ says that one is
// wanted, paintPosted_ that a call is queued; validate() clears only the first, and the queued
// call then finds nothing to do.
void QtWindow::invalidate() {
  if (destroyed_) {
    return;
  }
  paintPending_ = true;
  if (!paintPosted_) {
    paintPosted_ = true;
    QTimer::singleShot(0, top_, [this] {
      paintPosted_ = false;
      processPaint();
    });
  }
}

void QtWindow::processPaint() {
  if (!paintPending_ || destroyed_ || !top_->isVisible()) {
    return;
  }
  // Cleared before the handler draws, so an invalidate() made inside onPaint() leads to another
  // repaint instead of being lost.
  paintPending_ = false;
  surface_->fillAll(background_);
  if (handler_ != nullptr) {
    QtDrawContext dc(surface_);
    handler_->onPaint(dc);
  }
}

bool QtWindow::startTimer(int id, int milliseconds) {
  // Refused after destroy(), which has removed the timers; a new one would go on ticking for a
  // dead window.
  return !destroyed_ && timers_.start(id, milliseconds);
}

bool QtWindow::killTimer(int id) { return timers_.kill(id); }

void QtWindow::setCursor(CursorShape shape) {
  const bool wait = shape == CursorShape::Wait;
  // Qt's override cursors form an application-wide stack. Acting only on a change keeps one push
  // matched by one pop, however often the same shape is set.
  if (wait == waitCursor_) {
    return;
  }
  waitCursor_ = wait;
  if (wait) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

void QtWindow::show() {
  if (destroyed_) {
    return;
  }
  top_->show();
  top_->raise();
  top_->activateWindow();
  client_->setFocus();
}

void QtWindow::close() {
  if (!destroyed_) {
    closeRequested();
  }
}

void QtWindow::closeRequested() {
  if (handler_ == nullptr || handler_->onCloseRequest()) {
    destroy();
  }
}

void QtWindow::destroy() {
  if (destroyed_) {
    return;
  }
  // Set before anything else, so that a second destroy() from the callback returns at once and the
  // activation change that hiding may cause is not reported.
  destroyed_ = true;
  paintPending_ = false;
  timers_.clear();
  top_->hide();
  if (onDestroyed_) {
    onDestroyed_();
  }
}

void QtWindow::command(int id) {
  if (handler_ != nullptr && !destroyed_) {
    handler_->onCommand(id);
  }
}

void QtWindow::leftButton(QPoint p, bool doubleClick) {
  if (handler_ == nullptr || destroyed_) {
    return;
  }
  if (doubleClick) {
    handler_->onLeftDoubleClick({p.x(), p.y()});
  } else {
    handler_->onLeftButtonDown({p.x(), p.y()});
  }
}

bool QtWindow::key(QKeyEvent* event) {
  // Accelerators rest while a modal dialog is open, so a key cannot start a command behind it.
  if (handler_ == nullptr || destroyed_ || QApplication::activeModalWidget() != nullptr) {
    return false;
  }
  const auto id =
      accelerators_.commandFor(keyFromQt(event->key()), modifiersFromQt(event->modifiers()));
  if (!id) {
    return false;
  }
  handler_->onCommand(*id);
  return true;
}

void QtWindow::activationChanged() {
  const bool active = top_->isActiveWindow();
  if (active == wasActive_) {
    return;
  }
  // Recorded even without a handler, so that one set later is told of real changes only.
  wasActive_ = active;
  if (handler_ == nullptr || destroyed_) {
    return;
  }
  if (!active) {
    handler_->onActivate(Activation::Inactive);
    return;
  }
  // The flag is used up here in either case. If the activation follows the press by 50 ms, it was
  // already reported and is skipped; if it comes 900 ms later, the press did not cause it and it
  // is reported afresh below.
  if (clickActivated_) {
    clickActivated_ = false;
    if (sinceClickActivation_.isValid() && sinceClickActivation_.elapsed() < kClickActivationMs) {
      return;  // already told when the press arrived
    }
  }
  if (QGuiApplication::mouseButtons() & Qt::LeftButton) {
    handler_->onActivate(Activation::ClickActive);
    return;
  }
  // The press that caused this activation may still be on its way. If pressSeen() gets it 120 ms
  // from now, the handler is told ClickActive after this Active.
  sinceActivation_.start();
  handler_->onActivate(Activation::Active);
}

void QtWindow::pressSeen() {
  if (handler_ == nullptr || destroyed_) {
    return;
  }
  if (!top_->isActiveWindow()) {
    // The press comes before the activation: tell it now, as the click
    // activates the window, and not again when the activation arrives.
    if (QApplication::activeModalWidget() == nullptr) {
      clickActivated_ = true;
      sinceClickActivation_.start();
      handler_->onActivate(Activation::ClickActive);
    }
    return;
  }
  if (sinceActivation_.isValid() && sinceActivation_.elapsed() < kClickActivationMs) {
    // One activation is turned into a click once; a further press within the time limit is an
    // ordinary one.
    sinceActivation_.invalidate();
    handler_->onActivate(Activation::ClickActive);
  }
}

}  // namespace tarnivex
