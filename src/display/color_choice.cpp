/*
 * Passes the platform dialog's answer on, writing the caller's colour only when one was chosen.
 */
#include "display/color_choice.h"

namespace tarnivex {

bool chooseColorFor(Platform& platform, Color& color, CustomColors& customColors) {
  const std::optional<Color> chosen = platform.chooseColor(color, customColors);
  if (!chosen) {
    return false;
  }
  color = *chosen;
  return true;
}

}  // namespace tarnivex
