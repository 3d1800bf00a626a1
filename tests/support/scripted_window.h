#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/menu_model.h"
#include "platform/window.h"
#include "support/scripted_drawing.h"

namespace tarnivex::testing {

class ScriptedPlatform;

// A main window that records what the program does to it and lets a test
// send it the messages a user's actions produce.
class ScriptedWindow : public Window {
 public:
  struct Control {
    int id = -1;
    enum class Kind { PushButton, Text, BlackFrame } kind = Kind::Text;
    std::string text;
    Rect bounds;
  };

  explicit ScriptedWindow(ScriptedPlatform& platform);
  ~ScriptedWindow() override;

  // --- Window ---
  void setHandler(WindowHandler* handler) override { handler_ = handler; }
  void setTitle(std::string_view title) override { title_ = std::string(title); }
  std::string title() const override { return title_; }
  void setIcon(const IconImage& icon) override { iconName_ = icon.name; }
  void setMenu(const MenuDescription& menu) override;
  bool checkMenuItem(int id, bool checked) override { return menu_.setChecked(id, checked); }
  bool enableMenuItem(int id, bool enabled) override { return menu_.setEnabled(id, enabled); }
  bool removeMenuItem(int id) override { return menu_.remove(id); }
  std::optional<MenuItemState> menuItemState(int id) const override { return menu_.state(id); }
  void setAccelerators(const AcceleratorTable& table) override { accelerators_ = table; }
  void addPushButton(int id, std::string_view text, const Rect& bounds) override;
  void addStatic(int id, std::string_view text, const Rect& bounds, StaticStyle style) override;
  bool setControlText(int id, std::string_view text) override;
  std::optional<std::string> controlText(int id) const override;
  Size clientSize() const override { return clientSize_; }
  std::unique_ptr<DrawContext> drawContext() override;
  void invalidate() override;
  void validate() override { paintPending_ = false; }
  bool startTimer(int id, int milliseconds) override;
  bool killTimer(int id) override;
  void setCursor(CursorShape shape) override { cursor_ = shape; }
  void show() override { shown_ = true; }
  void close() override;
  void destroy() override;
  bool isDestroyed() const override { return destroyed_; }

  // --- What the test sees ---
  const std::string& iconName() const { return iconName_; }
  const MenuModel& menu() const { return menu_; }
  const std::string& menuName() const { return menuName_; }
  const AcceleratorTable& accelerators() const { return accelerators_; }
  // Every child control in creation order.
  const std::vector<Control>& controls() const { return controls_; }
  const Control* control(int id) const;
  // Running timers and their intervals.
  const std::map<int, int>& timers() const { return timers_; }
  bool paintPending() const { return paintPending_; }
  bool shown() const { return shown_; }
  CursorShape cursor() const { return cursor_; }
  // Every drawing on the client area, by every context.
  DrawLog& drawing() { return drawing_; }

  // --- What the test does ---
  void setClientSize(Size size) { clientSize_ = size; }
  // A menu item chosen: false when the menu has no such item or it is
  // greyed (then nothing is sent).
  bool chooseMenuItem(int id);
  // A key press: sends the accelerator's command unless a modifier is held
  // or a modal dialog is open; true when a command was sent.
  bool pressKey(Key key, KeyModifiers modifiers = {});
  // A tool bar button pressed: false when there is no such push button.
  bool clickButton(int id);
  // One tick of a running timer: false when it is not running, or when its
  // tick is still being handled (a box opened inside it), since the system
  // does not deliver a timer again from inside its own tick. Once the
  // handler returns, timers of interval 0 fire, as the message loop fires
  // them as soon as it runs again.
  bool tick(int id);
  // The user resized the window: size message, then a repaint request.
  void resize(Size clientSize);
  // Runs the pending repaint as the system would when idle (erase, then
  // onPaint on a fresh context); false when none was pending.
  bool paint();
  void leftButtonDown(Point p);
  void leftDoubleClick(Point p);
  void activate(Activation activation);
  // The close box: asks the handler; true when the window was destroyed.
  bool userClose();

 private:
  bool handlerReady() const { return handler_ != nullptr && !destroyed_; }

  ScriptedPlatform& platform_;
  WindowHandler* handler_ = nullptr;
  std::string title_;
  std::string iconName_;
  std::string menuName_;
  MenuModel menu_;
  AcceleratorTable accelerators_;
  std::vector<Control> controls_;
  Size clientSize_{800, 560};
  std::map<int, int> timers_;
  std::set<int> ticking_;  // timers whose tick is being handled
  DrawLog drawing_;
  CursorShape cursor_ = CursorShape::Arrow;
  bool paintPending_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace tarnivex::testing
