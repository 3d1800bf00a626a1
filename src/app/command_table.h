#pragma once

#include <span>

namespace tarnivex {

class MeasurementWindow;

// One command of the main window and its handler; a command whose handler
// is null does nothing. A feature adds its rows to the table and its
// handler to command_handlers.h.
struct CommandEntry {
  int id;
  void (*handler)(MeasurementWindow& window);
};

// Every command of the menu, the keys and the tool bar, in menu order.
std::span<const CommandEntry> commandTable();
// The entry of an id; nullptr for an id the window does not know.
const CommandEntry* findCommand(int id);

}  // namespace tarnivex
