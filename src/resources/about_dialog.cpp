#include "resources/about_dialog.h"

#include "resources/icons.h"

namespace tarnivex {

namespace {

ControlTemplate control(int id, ControlKind kind, std::string text, int x, int y, int width,
                        int height) {
  ControlTemplate c;
  c.id = id;
  c.kind = kind;
  c.text = std::move(text);
  c.x = x;
  c.y = y;
  c.width = width;
  c.height = height;
  return c;
}

ControlTemplate icon(const IconImage& image, int x, int y) {
  ControlTemplate c = control(kNoId, ControlKind::Icon, image.name, x, y, 16, 16);
  c.icon = &image;
  return c;
}

DialogTemplate build() {
  DialogTemplate dialog;
  dialog.name = "ABOUT";
  dialog.caption = "Tarnivex";
  dialog.x = 18;
  dialog.y = 18;
  dialog.width = 127;
  dialog.height = 81;
  dialog.controls = {
      icon(programIcon(), 101, 16),
      icon(cellIcon(), 16, 58),
      control(kIdOk, ControlKind::DefaultPushButton, "&OK", 77, 57, 40, 14),
      control(kNoId, ControlKind::Text, "Measurement system and", 8, 8, 86, 8),
      control(kNoId, ControlKind::Text, "program \"Tarnivex\"", 8, 18, 78, 8),
      control(kNoId, ControlKind::Text, "v. 2.0", 39, 64, 18, 8),
      control(kNoId, ControlKind::BlackFrame, "", 4, 5, 119, 36),
  };
  return dialog;
}

}  // namespace

const DialogTemplate& aboutDialog() {
  static const DialogTemplate dialog = build();
  return dialog;
}

}  // namespace tarnivex
