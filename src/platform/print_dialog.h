#pragma once

#include <memory>

#include "platform/draw_context.h"

namespace tarnivex {

// The answer of the print dialog: a context on the chosen printer with its
// settings, and whether the user chose to print the selection only.
struct PrintJob {
  std::unique_ptr<PrinterContext> printer;
  bool selectionOnly = false;
};

}  // namespace tarnivex
