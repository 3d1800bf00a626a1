#pragma once

#include <string>
#include <vector>

namespace tarnivex {

// One line of a popup menu: a command item with its id and text ("&" marks
// the mnemonic letter), or a separator line.
struct MenuItem {
  int id = 0;
  std::string text;
  bool separator = false;

  static MenuItem command(int id, std::string text) { return {id, std::move(text), false}; }
  static MenuItem separatorLine() { return {0, {}, true}; }
  friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

// A popup of the menu bar with its title and its lines, top to bottom.
struct MenuPopup {
  std::string title;
  std::vector<MenuItem> items;
  friend bool operator==(const MenuPopup&, const MenuPopup&) = default;
};

// A menu bar resource: its name and its popups, left to right.
struct MenuDescription {
  std::string name;
  std::vector<MenuPopup> popups;
  friend bool operator==(const MenuDescription&, const MenuDescription&) = default;
};

// The changeable state of one menu item.
struct MenuItemState {
  bool checked = false;
  bool enabled = true;
  friend bool operator==(const MenuItemState&, const MenuItemState&) = default;
};

}  // namespace tarnivex
