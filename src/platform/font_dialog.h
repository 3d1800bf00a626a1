#pragma once

#include "platform/color.h"
#include "platform/font_description.h"

namespace tarnivex {

// A font choice with its text colour, as the font dialog shows and returns
// it. The height is in pixels of the screen (96 per inch unless the screen
// says otherwise).
struct FontChoice {
  FontDescription font;
  Color color = kBlack;
};

}  // namespace tarnivex
