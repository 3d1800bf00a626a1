/*
 * Keeps a dialog's controls in a map by id and stands between the dialog's logic and the test.
 * Calls from the logic change the stored state silently, while the test's actions first change the
 * state and then pass one notification to the logic through send. The logic may answer by calling
 * back into this object, so the new state has to be in place before it hears of the action. Once
 * endDialog has run, send records a test failure instead of calling the logic.
 */
#include "support/scripted_dialog.h"

#include <gtest/gtest.h>

namespace tarnivex::testing {

// Controls without an id cannot be addressed later, so they get no entry. The logic is not called
// here; init does that separately.
ScriptedDialog::ScriptedDialog(const DialogTemplate& dialog, DialogLogic& logic)
    : logic_(logic), name_(dialog.name), caption_(dialog.caption) {
  for (const ControlTemplate& c : dialog.controls) {
    if (c.id == kNoId) {
      continue;
    }
    Control control;
    control.kind = c.kind;
    control.text = c.text;
    control.textLimit = c.textLimit;
    controls_[c.id] = control;
  }
}

// Null for an id the template did not have. The setters then do nothing and the getters answer an
// empty value, whereas type, click and choose fail the test.
ScriptedDialog::Control* ScriptedDialog::find(int id) {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : &it->second;
}

const ScriptedDialog::Control* ScriptedDialog::find(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : &it->second;
}

void ScriptedDialog::setText(int id, std::string_view text) {
  if (Control* c = find(id)) {
    c->text = std::string(text);
  }
}

void ScriptedDialog::setToolTip(int id, std::string_view text) {
  if (Control* c = find(id)) {
    c->toolTip = std::string(text);
  }
}

std::string ScriptedDialog::toolTip(int id) const {
  const Control* c = find(id);
  return c == nullptr ? std::string() : c->toolTip;
}

std::string ScriptedDialog::text(int id) const {
  const Control* c = find(id);
  if (c == nullptr) {
    return {};
  }
  // For lists the text is the selected item. The index stays within items because selectListItem
  // and choose check it and clearList resets it to -1.
  if (c->kind == ControlKind::DropDownList || c->kind == ControlKind::ListBox) {
    return c->selected >= 0 ? c->items[static_cast<std::size_t>(c->selected)] : std::string();
  }
  return c->text;
}

void ScriptedDialog::setChecked(int id, bool checked) {
  if (Control* c = find(id)) {
    c->checked = checked;
  }
}

bool ScriptedDialog::isChecked(int id) const {
  const Control* c = find(id);
  return c != nullptr && c->checked;
}

// Only radio buttons within firstId..lastId change. With the range 10..12 and checkId 11, 10 and
// 12 are unchecked; a checkId outside the range leaves the whole range unchecked.
void ScriptedDialog::checkRadioButton(int firstId, int lastId, int checkId) {
  for (auto& [id, c] : controls_) {
    if (id >= firstId && id <= lastId && c.kind == ControlKind::RadioButton) {
      c.checked = id == checkId;
    }
  }
}

void ScriptedDialog::clearList(int id) {
  if (Control* c = find(id)) {
    c->items.clear();
    c->selected = -1;
  }
}

void ScriptedDialog::addListItem(int id, std::string_view text) {
  if (Control* c = find(id)) {
    c->items.emplace_back(text);
  }
}

void ScriptedDialog::selectListItem(int id, int index) {
  if (Control* c = find(id)) {
    // An index outside the list clears the selection: with three items, both 3 and -1 give -1.
    c->selected = index >= 0 && index < static_cast<int>(c->items.size()) ? index : -1;
  }
}

int ScriptedDialog::selectedListItem(int id) const {
  const Control* c = find(id);
  return c == nullptr ? -1 : c->selected;
}

int ScriptedDialog::listItemCount(int id) const {
  const Control* c = find(id);
  return c == nullptr ? 0 : static_cast<int>(c->items.size());
}

void ScriptedDialog::enable(int id, bool enabled) {
  if (Control* c = find(id)) {
    c->enabled = enabled;
  }
}

bool ScriptedDialog::startTimer(int id, int milliseconds) {
  if (milliseconds < 0 || ended_) {
    return false;
  }
  // Starting a running timer again replaces its interval. The interval is only recorded; the timer
  // fires when the test calls tick.
  timers_[id] = milliseconds;
  return true;
}

bool ScriptedDialog::killTimer(int id) { return timers_.erase(id) != 0; }

void ScriptedDialog::invalidatePane(int id) {
  const Control* c = find(id);
  if (!ended_ && c != nullptr && c->kind == ControlKind::Pane) {
    panesToPaint_.insert(id);
  }
}

void ScriptedDialog::paintPanes() {
  // The set is taken over before painting, so a pane invalidated by onPaintPane waits for the next
  // call instead of extending this loop.
  const std::set<int> ids = std::move(panesToPaint_);
  panesToPaint_.clear();
  for (int id : ids) {
    // Painting one pane may end the dialog; the remaining panes are then dropped.
    if (ended_) return;
    ScriptedDrawContext dc(paneLog, paneSize, {96, 96});
    logic_.onPaintPane(*this, id, dc);
  }
}

void ScriptedDialog::endDialog(int result) {
  // The first result stands; later calls change nothing. Clearing the timers makes every later
  // tick answer false.
  if (!ended_) {
    ended_ = true;
    result_ = result;
    timers_.clear();
  }
}

void ScriptedDialog::send(int id, ControlNotification notification) {
  if (ended_) {
    ADD_FAILURE() << "dialog " << name_ << " is closed; control " << id << " cannot be used";
    return;
  }
  logic_.onCommand(*this, id, notification);
}

void ScriptedDialog::type(int id, std::string_view text) {
  Control* c = find(id);
  if (c == nullptr || c->kind != ControlKind::Edit || !c->enabled) {
    ADD_FAILURE() << "dialog " << name_ << " has no enabled edit field " << id;
    return;
  }
  // A limit of 0 means no limit. With a limit of 4, typing "12345" leaves "1234", and EditChanged
  // is sent even when the text ends up the same.
  c->text =
      std::string(c->textLimit > 0 ? text.substr(0, static_cast<std::size_t>(c->textLimit)) : text);
  send(id, ControlNotification::EditChanged);
}

void ScriptedDialog::click(int id) {
  Control* c = find(id);
  if (c == nullptr || !c->enabled) {
    ADD_FAILURE() << "dialog " << name_ << " has no enabled control " << id;
    return;
  }
  if (c->kind == ControlKind::RadioButton) {
    for (auto& [otherId, other] : controls_) {
      if (other.kind == ControlKind::RadioButton) {
        other.checked = otherId == id;
      }
    }
  } else if (c->kind == ControlKind::CheckBox) {
    c->checked = !c->checked;
  }
  send(id, ControlNotification::Clicked);
}

void ScriptedDialog::choose(int id, int index) {
  Control* c = find(id);
  if (c == nullptr || !c->enabled || index < 0 || index >= static_cast<int>(c->items.size())) {
    ADD_FAILURE() << "dialog " << name_ << ": list " << id << " has no item " << index;
    return;
  }
  c->selected = index;
  send(id, ControlNotification::SelectionChanged);
}

void ScriptedDialog::dropDown(int id) { send(id, ControlNotification::DropDown); }

void ScriptedDialog::focus(int id) {
  if (focus_ == id) {
    return;
  }
  if (focus_ != kNoId) {
    send(focus_, ControlNotification::FocusOut);
  }
  // Changed between the two notifications, so the logic sees the old control as focused during
  // FocusOut and the new one during FocusIn.
  focus_ = id;
  send(id, ControlNotification::FocusIn);
}

// Goes straight to send, so unlike pressCancel it needs no enabled Cancel button in the template.
void ScriptedDialog::close() { send(kIdCancel, ControlNotification::Clicked); }

bool ScriptedDialog::tick(int id) {
  if (ended_ || timers_.count(id) == 0) {
    return false;
  }
  // The timer stays in the map, so it can tick again until killTimer or endDialog removes it.
  logic_.onTimer(*this, id);
  return true;
}

bool ScriptedDialog::enabled(int id) const {
  const Control* c = find(id);
  return c != nullptr && c->enabled;
}

std::vector<std::string> ScriptedDialog::items(int id) const {
  const Control* c = find(id);
  return c == nullptr ? std::vector<std::string>{} : c->items;
}

}  // namespace tarnivex::testing
