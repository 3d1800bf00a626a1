#pragma once

#include <array>

#include "platform/color.h"

namespace tarnivex {

// The sixteen custom colours the colour dialog offers and may change.
using CustomColors = std::array<Color, 16>;

}  // namespace tarnivex
