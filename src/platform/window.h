#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/accelerator_table.h"
#include "platform/draw_context.h"
#include "platform/geometry.h"
#include "platform/icon_image.h"
#include "platform/menu_description.h"

namespace tarnivex {

// How a window became active or inactive.
enum class Activation {
  Inactive,     // another window was activated
  Active,       // activated by the keyboard or by the program
  ClickActive,  // activated by a mouse click into it
};

enum class StaticStyle {
  Text,        // left-aligned text, no frame
  BlackFrame,  // a black rectangle outline, no text
};

enum class CursorShape { Arrow, Wait };

// What the program does with the messages of its window. All calls come on
// the one UI thread, also while a modal dialog or message box is open (then
// only timers, paint and size messages arrive).
class WindowHandler {
 public:
  virtual ~WindowHandler() = default;

  // A menu item, an accelerator key or a tool bar button.
  virtual void onCommand(int id) { (void)id; }
  virtual void onTimer(int timerId) { (void)timerId; }
  // Repaint the client area on dc; the area was filled with the window
  // colour just before.
  virtual void onPaint(DrawContext& dc) { (void)dc; }
  // The client area changed size; a repaint of the whole area follows.
  virtual void onSize(Size clientSize) { (void)clientSize; }
  virtual void onActivate(Activation activation) { (void)activation; }
  // Left mouse button, in client pixels, outside the child controls.
  virtual void onLeftButtonDown(Point p) { (void)p; }
  virtual void onLeftDoubleClick(Point p) { (void)p; }
  // The user or the program asked the window to close. Return true to let it
  // be destroyed, false to keep it open.
  virtual bool onCloseRequest() { return true; }
};

// The program's main window: a top-level window with title, icon, menu bar,
// accelerator keys, child push buttons and static texts at pixel positions,
// window timers and a client area to draw on. Texts are 8-bit (Latin-1).
class Window {
 public:
  virtual ~Window() = default;

  // The receiver of the window's messages; nullptr stops delivery.
  virtual void setHandler(WindowHandler* handler) = 0;

  // The title is UTF-8 (a file name in it as displayed_name.h shows it).
  virtual void setTitle(std::string_view title) = 0;
  virtual std::string title() const = 0;
  virtual void setIcon(const IconImage& icon) = 0;

  // Menu bar. The item calls return false when no item has that id.
  virtual void setMenu(const MenuDescription& menu) = 0;
  virtual bool checkMenuItem(int id, bool checked) = 0;
  virtual bool enableMenuItem(int id, bool enabled) = 0;
  virtual bool removeMenuItem(int id) = 0;
  virtual std::optional<MenuItemState> menuItemState(int id) const = 0;

  // Keys that send commands while the window is active and no modal dialog
  // is open.
  virtual void setAccelerators(const AcceleratorTable& table) = 0;

  // Child controls in client pixels. A push button sends its id as a
  // command; it never takes the keyboard focus from the window.
  virtual void addPushButton(int id, std::string_view text, const Rect& bounds) = 0;
  virtual void addStatic(int id, std::string_view text, const Rect& bounds, StaticStyle style) = 0;
  // Return false when no control has that id.
  virtual bool setControlText(int id, std::string_view text) = 0;
  virtual std::optional<std::string> controlText(int id) const = 0;

  virtual Size clientSize() const = 0;
  // A context on the client area. It may be taken at any time and held as
  // long as wanted; several may exist at once, each with its own state.
  virtual std::unique_ptr<DrawContext> drawContext() = 0;
  // Asks for a repaint of the whole client area (erased first), delivered
  // through WindowHandler::onPaint when the UI thread is idle.
  virtual void invalidate() = 0;
  // Drops a pending repaint request.
  virtual void validate() = 0;

  // Window timers: every `milliseconds` a tick with the id reaches
  // WindowHandler::onTimer, also while a modal dialog is open. Starting an id
  // again replaces its interval. Return false on failure or unknown id.
  virtual bool startTimer(int id, int milliseconds) = 0;
  virtual bool killTimer(int id) = 0;

  virtual void setCursor(CursorShape shape) = 0;

  virtual void show() = 0;
  // Asks the handler (onCloseRequest) and destroys the window when it
  // agrees; the same as the window's close box.
  virtual void close() = 0;
  // Destroys the window without asking; the message loop then ends.
  virtual void destroy() = 0;
  virtual bool isDestroyed() const = 0;
};

}  // namespace tarnivex
