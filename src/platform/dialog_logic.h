#pragma once

#include <string>
#include <string_view>

namespace tarnivex {

class DrawContext;

// What a control reports with its command.
enum class ControlNotification {
  Clicked,           // a button, radio button or check box was pressed
  SelectionChanged,  // a list's selected item changed
  DropDown,          // a drop-down list opened
  CloseUp,           // a drop-down list closed
  EditChanged,       // the user changed an edit field's text
  FocusIn,           // the control received the keyboard focus
  FocusOut,          // the control lost the keyboard focus
};

// The controls of a running dialog, addressed by their template ids. Texts
// are 8-bit (Latin-1) as the program stores them.
class DialogControls {
 public:
  virtual ~DialogControls() = default;

  virtual void setText(int id, std::string_view text) = 0;
  virtual std::string text(int id) const = 0;
  // The text shown while the pointer rests on the control; the empty text
  // shows none.
  virtual void setToolTip(int id, std::string_view text) = 0;

  // Radio buttons and check boxes.
  virtual void setChecked(int id, bool checked) = 0;
  virtual bool isChecked(int id) const = 0;
  // Checks checkId and unchecks every other radio button with an id from
  // firstId to lastId.
  virtual void checkRadioButton(int firstId, int lastId, int checkId) = 0;

  // Lists and drop-down lists. Items are numbered from 0; -1 is no item.
  virtual void clearList(int id) = 0;
  virtual void addListItem(int id, std::string_view text) = 0;
  virtual void selectListItem(int id, int index) = 0;
  virtual int selectedListItem(int id) const = 0;
  virtual int listItemCount(int id) const = 0;

  virtual void enable(int id, bool enabled) = 0;
  virtual void setFocus(int id) = 0;

  virtual void setCaption(std::string_view caption) = 0;
  virtual std::string caption() const = 0;

  // Window timers of the dialog, delivered to DialogLogic::onTimer on the UI
  // thread; they end with the dialog.
  virtual bool startTimer(int id, int milliseconds) = 0;
  virtual bool killTimer(int id) = 0;

  // Asks for a repaint of a pane (ControlKind::Pane) once the UI thread is
  // idle; the requests made before then give one repaint.
  virtual void invalidatePane(int id) = 0;

  // Closes the dialog when the current handler returns; runDialog returns
  // result.
  virtual void endDialog(int result) = 0;
};

// The logic of a modal dialog: a plain class that sees its controls only
// through DialogControls and is told which control sent a command.
class DialogLogic {
 public:
  virtual ~DialogLogic() = default;

  // Once, after the controls exist and before the dialog is shown.
  virtual void onInit(DialogControls& controls) { (void)controls; }
  // A control's command. The default ends the dialog on a click of OK (1)
  // or Cancel (2) with that id as the result.
  virtual void onCommand(DialogControls& controls, int id, ControlNotification notification) {
    if (notification == ControlNotification::Clicked && (id == 1 || id == 2)) {
      controls.endDialog(id);
    }
  }
  virtual void onTimer(DialogControls& controls, int timerId) {
    (void)controls;
    (void)timerId;
  }
  // Paint pane `id` on dc, a context of the pane alone (its top left corner
  // at 0, 0), filled with the window colour just before.
  virtual void onPaintPane(DialogControls& controls, int id, DrawContext& dc) {
    (void)controls;
    (void)id;
    (void)dc;
  }
};

}  // namespace tarnivex
