#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/dialog_logic.h"
#include "platform/dialog_template.h"
#include "platform/modeless_dialog.h"
#include "support/scripted_drawing.h"

namespace tarnivex::testing {

// The controls of a dialog run by the scripted platform, built from its
// template. The logic sees them through DialogControls; the test acts on
// them as a user would (typing, clicking, choosing) and reads them back.
// Changes the logic makes send no notifications.
class ScriptedDialog : public DialogControls {
 public:
  struct Control {
    ControlKind kind = ControlKind::Text;
    std::string text;
    std::string toolTip;
    bool checked = false;
    bool enabled = true;
    std::vector<std::string> items;
    int selected = -1;
    int textLimit = 0;  // edit fields: the most characters typing leaves
  };

  ScriptedDialog(const DialogTemplate& dialog, DialogLogic& logic);

  // --- DialogControls ---
  void setText(int id, std::string_view text) override;
  std::string text(int id) const override;
  void setToolTip(int id, std::string_view text) override;
  void setChecked(int id, bool checked) override;
  bool isChecked(int id) const override;
  void checkRadioButton(int firstId, int lastId, int checkId) override;
  void clearList(int id) override;
  void addListItem(int id, std::string_view text) override;
  void selectListItem(int id, int index) override;
  int selectedListItem(int id) const override;
  int listItemCount(int id) const override;
  void enable(int id, bool enabled) override;
  void setFocus(int id) override { focus_ = id; }
  void setCaption(std::string_view caption) override { caption_ = std::string(caption); }
  std::string caption() const override { return caption_; }
  bool startTimer(int id, int milliseconds) override;
  bool killTimer(int id) override;
  void invalidatePane(int id) override;
  void endDialog(int result) override;

  // --- What the test does, as a user ---
  // Replaces an edit field's text and reports the change; as in a real
  // field, characters beyond the field's limit are refused.
  void type(int id, std::string_view text);
  // Presses a button; a radio button checks itself (and unchecks the other
  // radio buttons) and a check box toggles before the logic hears of it.
  void click(int id);
  // Picks list item `index` and reports the selection change.
  void choose(int id, int index);
  // Opens a drop-down list (its notification only).
  void dropDown(int id);
  // Moves the keyboard focus to the control, with the notifications.
  void focus(int id);
  void pressOk() { click(kIdOk); }
  void pressCancel() { click(kIdCancel); }
  // Esc or the close box: the Cancel command.
  void close();
  // One tick of a running dialog timer; false when it is not running.
  bool tick(int id);

  // --- What the test sees ---
  const std::string& name() const { return name_; }
  bool ended() const { return ended_; }
  int result() const { return result_; }
  bool enabled(int id) const;
  std::string toolTip(int id) const;
  std::vector<std::string> items(int id) const;
  int focused() const { return focus_; }
  const std::map<int, int>& timers() const { return timers_; }
  bool has(int id) const { return controls_.count(id) != 0; }

  // Runs the logic's set-up (done by the platform).
  void init() { logic_.onInit(*this); }

  // --- Panes ---
  // The panes with a repaint asked for and not yet run.
  const std::set<int>& panesToPaint() const { return panesToPaint_; }
  // Runs the pending pane repaints, as the UI thread does when idle: each
  // on a new context of a pane of paneSize, recorded in paneLog.
  void paintPanes();
  Size paneSize{400, 260};
  DrawLog paneLog;

 private:
  Control* find(int id);
  const Control* find(int id) const;
  void send(int id, ControlNotification notification);

  DialogLogic& logic_;
  std::string name_;
  std::string caption_;
  std::map<int, Control> controls_;
  std::map<int, int> timers_;
  std::set<int> panesToPaint_;
  int focus_ = kNoId;
  bool ended_ = false;
  int result_ = kIdCancel;
};

// A modeless dialog of the scripted platform: its controls stay open for
// the test to act on after openModelessDialog has returned.
class ScriptedModelessDialog final : public ModelessDialog {
 public:
  ScriptedModelessDialog(const DialogTemplate& dialog, DialogLogic& logic)
      : controls_(dialog, logic) {}
  ScriptedDialog& scripted() { return controls_; }
  DialogControls& controls() override { return controls_; }
  void raise() override {
    if (isOpen()) ++raised;
  }
  bool isOpen() const override { return !controls_.ended(); }
  Size paneSize(int id) const override { return controls_.has(id) ? controls_.paneSize : Size{}; }
  // How often the program brought it to the front.
  int raised = 0;

 private:
  ScriptedDialog controls_;
};

}  // namespace tarnivex::testing
