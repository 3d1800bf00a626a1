/*
 * Scans the entries in order, so the first one with the pressed key decides.
 */
#include "platform/accelerator_table.h"

namespace tarnivex {

std::optional<int> AcceleratorTable::commandFor(Key key, KeyModifiers modifiers) const {
  // A default entry holds Key::None, which must not match.
  if (modifiers.any() || key == Key::None) {
    return std::nullopt;
  }
  for (const Accelerator& entry : entries) {
    if (entry.key == key) {
      return entry.command;
    }
  }
  return std::nullopt;
}

}  // namespace tarnivex
