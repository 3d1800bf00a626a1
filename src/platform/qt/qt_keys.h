#pragma once

#include <Qt>

#include "platform/accelerator_table.h"

namespace tarnivex {

// The key of a Qt key code; Key::None for keys the program has no name for.
Key keyFromQt(int qtKey);
// Shift, Ctrl and Alt as held; the Meta (Windows) key counts as Alt, so a
// combination with it does not fire a plain key either.
KeyModifiers modifiersFromQt(Qt::KeyboardModifiers modifiers);

}  // namespace tarnivex
