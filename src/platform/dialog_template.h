#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/icon_image.h"

namespace tarnivex {

// The kinds of controls a dialog template holds.
enum class ControlKind {
  Text,               // static text, left-aligned, wraps at its width
  CenteredText,       // static text, centred
  RightText,          // static text, right-aligned
  BlackFrame,         // static black rectangle outline, no text
  Icon,               // static picture: the template's icon
  Edit,               // one-line edit field
  PushButton,         // push button
  DefaultPushButton,  // push button that Enter presses
  RadioButton,        // radio button; the logic checks it (see DialogControls)
  CheckBox,           // check box that toggles itself
  DropDownList,       // drop-down list without an edit field
  ListBox,            // list box
  GroupBox,           // frame with a title
  Pane,               // an area the logic draws on (DialogLogic::onPaintPane)
};

// Control ids the dialog's default handling knows: OK ends the dialog with
// result 1, Cancel with result 2. Enter sends the default button's id (1 when
// there is none); Esc and the window's close box send 2.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
// Id of controls the logic never addresses.
inline constexpr int kNoId = -1;
// The most characters an edit field takes unless its template says
// otherwise: the program reads control texts through buffers of 20
// characters and a terminator.
inline constexpr int kControlTextLimit = 20;

// One control of a template. Position and size are in dialog units: x and
// width in quarters, y and height in eighths of the dialog font's average
// character cell.
struct ControlTemplate {
  int id = kNoId;
  ControlKind kind = ControlKind::Text;
  std::string text;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Edit fields: the text scrolls horizontally when it does not fit; when
  // false, typing stops at the field's width.
  bool autoHScroll = true;
  // Edit fields: the most characters the field takes; further ones are
  // refused as they are typed. 0 takes any number.
  int textLimit = 0;
  // Icon controls: the picture (the resource the template names).
  const IconImage* icon = nullptr;
};

// A control of a template at its place, with the default options (an edit
// field takes kControlTextLimit characters).
inline ControlTemplate makeControl(int id, ControlKind kind, std::string text, int x, int y,
                                   int width, int height) {
  ControlTemplate c;
  if (kind == ControlKind::Edit) c.textLimit = kControlTextLimit;
  c.id = id;
  c.kind = kind;
  c.text = std::move(text);
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  return c;
}

// A dialog template resource: a modal frame with caption and close box,
// placed (relative to its owner's client area) and sized in dialog units.
struct DialogTemplate {
  std::string name;
  std::string caption;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<ControlTemplate> controls;

  // The control of that id; nullptr when there is none.
  const ControlTemplate* control(int id) const {
    for (const ControlTemplate& c : controls) {
      if (c.id == id) {
        return &c;
      }
    }
    return nullptr;
  }
};

// An empty template of that name and caption at its place.
inline DialogTemplate makeDialog(std::string name, std::string caption, int x, int y, int width,
                                 int height) {
  DialogTemplate dialog;
  dialog.name = std::move(name);
  dialog.caption = std::move(caption);
  dialog.x = x;
  dialog.y = y;
  dialog.width = width;
  dialog.height = height;
  return dialog;
}

}  // namespace tarnivex
