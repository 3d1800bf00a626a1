#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "platform/menu_model.h"
#include "platform/qt/qt_timer_set.h"
#include "platform/qt/qt_window_surface.h"
#include "platform/window.h"

class QAction;
class QMenu;

namespace tarnivex {

class QtWindow;

// A static control in the black-frame style: a one-pixel black outline.
class BlackFrame : public QFrame {
 public:
  explicit BlackFrame(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The client area: shows the backing image, reports mouse clicks and keys.
class ClientWidget : public QWidget {
 public:
  ClientWidget(QtWindow& owner, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QtWindow& owner_;
};

// The top-level widget: the menu bar above the client area.
class TopLevelWidget : public QWidget {
 public:
  explicit TopLevelWidget(QtWindow& owner);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QtWindow& owner_;
};

// Window on Qt widgets.
class QtWindow : public Window {
 public:
  // background: the colour the client area is erased with before a repaint.
  explicit QtWindow(QColor background);
  ~QtWindow() override;

  void setHandler(WindowHandler* handler) override { handler_ = handler; }
  void setTitle(std::string_view title) override;
  std::string title() const override;
  void setIcon(const IconImage& icon) override;
  void setMenu(const MenuDescription& menu) override;
  bool checkMenuItem(int id, bool checked) override;
  bool enableMenuItem(int id, bool enabled) override;
  bool removeMenuItem(int id) override;
  std::optional<MenuItemState> menuItemState(int id) const override;
  void setAccelerators(const AcceleratorTable& table) override { accelerators_ = table; }
  void addPushButton(int id, std::string_view text, const Rect& bounds) override;
  void addStatic(int id, std::string_view text, const Rect& bounds, StaticStyle style) override;
  bool setControlText(int id, std::string_view text) override;
  std::optional<std::string> controlText(int id) const override;
  Size clientSize() const override;
  std::unique_ptr<DrawContext> drawContext() override;
  void invalidate() override;
  void validate() override { paintPending_ = false; }
  bool startTimer(int id, int milliseconds) override;
  bool killTimer(int id) override;
  void setCursor(CursorShape shape) override;
  void show() override;
  void close() override;
  void destroy() override;
  bool isDestroyed() const override { return destroyed_; }

  // For the platform and the Qt tests.
  QWidget* topLevel() const { return top_; }
  QWidget* client() const { return client_; }
  QMenuBar* menuBar() const { return menuBar_; }
  QWidget* control(int id) const;
  WindowSurface& surface() { return *surface_; }
  // Runs a pending repaint now (normally done when the UI thread is idle).
  void processPaint();
  // Hands a tick of timer id to the handler, as the window's timers do.
  void deliverTimer(int id);
  // Called when the window is destroyed (ends the message loop).
  void setOnDestroyed(std::function<void()> onDestroyed) { onDestroyed_ = std::move(onDestroyed); }

 private:
  friend class ClientWidget;
  friend class TopLevelWidget;
  friend class ClickWatcher;

  void layoutChildren();
  void clientResized();
  void leftButton(QPoint p, bool doubleClick);
  bool key(QKeyEvent* event);
  void closeRequested();
  void activationChanged();
  void pressSeen();
  void rebuildMenu();
  void command(int id);

  QColor background_;
  QPointer<TopLevelWidget> top_;
  QMenuBar* menuBar_ = nullptr;
  ClientWidget* client_ = nullptr;
  std::shared_ptr<WindowSurface> surface_;
  std::unique_ptr<QObject> clickWatcher_;
  WindowHandler* handler_ = nullptr;
  MenuModel menu_;
  std::map<int, QAction*> actions_;
  AcceleratorTable accelerators_;
  std::map<int, QWidget*> controls_;
  // How many timer ticks are being handled (one inside another while a tick
  // runs a modal loop).
  int ticksInHand_ = 0;
  QtTimerSet timers_{[this](int id) { deliverTimer(id); }};
  std::function<void()> onDestroyed_;
  bool paintPending_ = false;
  bool paintPosted_ = false;
  bool destroyed_ = false;
  bool waitCursor_ = false;
  bool wasActive_ = false;
  bool clickActivated_ = false;
  QElapsedTimer sinceActivation_;
  QElapsedTimer sinceClickActivation_;
};

}  // namespace tarnivex
