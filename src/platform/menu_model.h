#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/menu_description.h"

namespace tarnivex {

// A menu bar as a window holds it: the description's items with their check
// and enable states; items can be removed. Both platform implementations keep
// their menu in one of these.
class MenuModel {
 public:
  struct Entry {
    MenuItem item;
    MenuItemState state;
  };
  struct Popup {
    std::string title;
    std::vector<Entry> entries;
  };

  MenuModel() = default;
  explicit MenuModel(const MenuDescription& description);

  const std::vector<Popup>& popups() const { return popups_; }
  // Each returns false when no item has that id.
  bool setChecked(int id, bool checked);
  bool setEnabled(int id, bool enabled);
  bool remove(int id);
  std::optional<MenuItemState> state(int id) const;
  // The text of the item; nullopt when no item has that id.
  std::optional<std::string> text(int id) const;

 private:
  Entry* find(int id);
  const Entry* find(int id) const;

  std::vector<Popup> popups_;
};

}  // namespace tarnivex
