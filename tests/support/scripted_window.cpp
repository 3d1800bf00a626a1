/*
 * Keeps a main window's state in memory and turns a test's simulated input into calls on the
 * program's WindowHandler. No such call is made without a handler or after the window is
 * destroyed, and keys, button clicks, mouse input and userClose() are also dropped while the
 * platform counts an open modal. invalidate() and startTimer() only note what is due; the handler
 * hears of it when the test calls paint() or tick().
 */
#include "support/scripted_window.h"

#include "support/scripted_platform.h"

namespace tarnivex::testing {

ScriptedWindow::ScriptedWindow(ScriptedPlatform& platform) : platform_(platform) {}

ScriptedWindow::~ScriptedWindow() { platform_.windowGone(this); }

void ScriptedWindow::setMenu(const MenuDescription& menu) {
  menuName_ = menu.name;
  menu_ = MenuModel(menu);
}

void ScriptedWindow::addPushButton(int id, std::string_view text, const Rect& bounds) {
  controls_.push_back({id, Control::Kind::PushButton, std::string(text), bounds});
}

void ScriptedWindow::addStatic(int id, std::string_view text, const Rect& bounds,
                               StaticStyle style) {
  controls_.push_back(
      {id, style == StaticStyle::BlackFrame ? Control::Kind::BlackFrame : Control::Kind::Text,
       std::string(text), bounds});
}

const ScriptedWindow::Control* ScriptedWindow::control(int id) const {
  // -1 is the id a Control has by default, so it singles out no control and finds nothing even
  // when controls carry it.
  if (id == -1) {
    return nullptr;
  }
  for (const Control& c : controls_) {
    if (c.id == id) {
      return &c;
    }
  }
  return nullptr;
}

bool ScriptedWindow::setControlText(int id, std::string_view text) {
  auto* c = const_cast<Control*>(control(id));
  if (c == nullptr || c->kind == Control::Kind::BlackFrame) {
    return false;
  }
  c->text = std::string(text);
  return true;
}

std::optional<std::string> ScriptedWindow::controlText(int id) const {
  const Control* c = control(id);
  if (c == nullptr || c->kind == Control::Kind::BlackFrame) {
    return std::nullopt;
  }
  return c->text;
}

std::unique_ptr<DrawContext> ScriptedWindow::drawContext() {
  return std::make_unique<ScriptedDrawContext>(drawing_, clientSize_, Resolution{96, 96});
}

void ScriptedWindow::invalidate() {
  if (!destroyed_) {
    paintPending_ = true;
  }
}

bool ScriptedWindow::startTimer(int id, int milliseconds) {
  if (milliseconds < 0 || destroyed_) {
    return false;
  }
  // Starting a timer that already runs replaces its interval; there is one entry for each id.
  timers_[id] = milliseconds;
  return true;
}

bool ScriptedWindow::killTimer(int id) { return timers_.erase(id) != 0; }

void ScriptedWindow::close() {
  // The handler can veto by returning false; without a handler the window is destroyed at once.
  // destroy() itself asks nobody.
  if (!destroyed_ && (handler_ == nullptr || handler_->onCloseRequest())) {
    destroy();
  }
}

void ScriptedWindow::destroy() {
  destroyed_ = true;
  shown_ = false;
  paintPending_ = false;
  timers_.clear();
}

bool ScriptedWindow::chooseMenuItem(int id) {
  const auto state = menu_.state(id);
  if (!state || !state->enabled || !handlerReady()) {
    return false;
  }
  handler_->onCommand(id);
  return true;
}

bool ScriptedWindow::pressKey(Key key, KeyModifiers modifiers) {
  if (!handlerReady() || platform_.modalDepth() > 0) {
    return false;
  }
  const auto id = accelerators_.commandFor(key, modifiers);
  if (!id) {
    return false;
  }
  handler_->onCommand(*id);
  return true;
}

bool ScriptedWindow::clickButton(int id) {
  const Control* c = control(id);
  if (c == nullptr || c->kind != Control::Kind::PushButton || !handlerReady() ||
      platform_.modalDepth() > 0) {
    return false;
  }
  handler_->onCommand(id);
  return true;
}

bool ScriptedWindow::tick(int id) {
  if (timers_.count(id) == 0 || ticking_.count(id) != 0 || !handlerReady()) {
    return false;
  }
  ticking_.insert(id);
  handler_->onTimer(id);
  ticking_.erase(id);
  // Each nested tick() runs this loop again, and timers whose handler is still active are skipped
  // through ticking_. It ends when no timer of interval 0 can fire, so the program has to kill
  // such a timer, give it a longer interval or destroy the window.
  for (bool fired = true; fired;) {
    fired = false;
    for (const auto& [due, interval] : timers_) {
      if (interval == 0 && ticking_.count(due) == 0) {
        fired = tick(due);
        break;  // the tick may have changed the timers
      }
    }
  }
  return true;
}

void ScriptedWindow::resize(Size clientSize) {
  // Stored before onSize, so that a handler asking for clientSize() or a draw context gets the new
  // size.
  clientSize_ = clientSize;
  if (handlerReady()) {
    handler_->onSize(clientSize);
  }
  invalidate();
}

bool ScriptedWindow::paint() {
  if (!paintPending_ || !handlerReady()) {
    return false;
  }
  // Cleared before onPaint, so that an invalidate() from inside the handler leaves a new repaint
  // pending.
  paintPending_ = false;
  ScriptedDrawContext dc(drawing_, clientSize_, Resolution{96, 96});
  handler_->onPaint(dc);
  return true;
}

void ScriptedWindow::leftButtonDown(Point p) {
  if (handlerReady() && platform_.modalDepth() == 0) {
    handler_->onLeftButtonDown(p);
  }
}

void ScriptedWindow::leftDoubleClick(Point p) {
  if (handlerReady() && platform_.modalDepth() == 0) {
    handler_->onLeftDoubleClick(p);
  }
}

void ScriptedWindow::activate(Activation activation) {
  if (handlerReady()) {
    handler_->onActivate(activation);
  }
}

bool ScriptedWindow::userClose() {
  if (platform_.modalDepth() > 0) {
    return false;
  }
  close();
  return destroyed_;
}

}  // namespace tarnivex::testing
