/*
 * Copies a menu description into popups of entries, pairing each item with its own state, and then
 * changes or reports that state by item id. The setters and queries go through find, so an unknown
 * id yields false or nullopt and changes nothing. remove searches for itself because it needs the
 * iterator to erase.
 */
#include "platform/menu_model.h"

#include <algorithm>

namespace tarnivex {

MenuModel::MenuModel(const MenuDescription& description) {
  for (const MenuPopup& popup : description.popups) {
    Popup p{popup.title, {}};
    for (const MenuItem& item : popup.items) {
      p.entries.push_back({item, {}});
    }
    popups_.push_back(std::move(p));
  }
}

// Returns the first match in display order, so of two items sharing an id only the first is
// reached. Separators are passed over because they carry id 0. Don't keep the pointer across
// remove, which shifts the entries.
MenuModel::Entry* MenuModel::find(int id) {
  for (Popup& popup : popups_) {
    for (Entry& entry : popup.entries) {
      if (!entry.item.separator && entry.item.id == id) {
        return &entry;
      }
    }
  }
  return nullptr;
}

const MenuModel::Entry* MenuModel::find(int id) const {
  return const_cast<MenuModel*>(this)->find(id);
}

bool MenuModel::setChecked(int id, bool checked) {
  Entry* entry = find(id);
  if (entry == nullptr) {
    return false;
  }
  entry->state.checked = checked;
  return true;
}

bool MenuModel::setEnabled(int id, bool enabled) {
  Entry* entry = find(id);
  if (entry == nullptr) {
    return false;
  }
  entry->state.enabled = enabled;
  return true;
}

bool MenuModel::remove(int id) {
  for (Popup& popup : popups_) {
    auto it = std::find_if(popup.entries.begin(), popup.entries.end(),
                           [id](const Entry& e) { return !e.item.separator && e.item.id == id; });
    if (it != popup.entries.end()) {
      popup.entries.erase(it);
      return true;
    }
  }
  return false;
}

std::optional<MenuItemState> MenuModel::state(int id) const {
  const Entry* entry = find(id);
  if (entry == nullptr) {
    return std::nullopt;
  }
  return entry->state;
}

std::optional<std::string> MenuModel::text(int id) const {
  const Entry* entry = find(id);
  if (entry == nullptr) {
    return std::nullopt;
  }
  return entry->item.text;
}

}  // namespace tarnivex
