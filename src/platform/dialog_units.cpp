#include "platform/dialog_units.h"

#include <cstdint>

namespace tarnivex {
namespace {

// value * numerator / denominator rounded to nearest, halves away from zero.
int scaleRounded(int value, int numerator, int denominator) {
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  const std::int64_t half = denominator / 2;
  if (product >= 0) {
    return static_cast<int>((product + half) / denominator);
  }
  return static_cast<int>(-((-product + half) / denominator));
}

}  // namespace

int dialogXToPixels(int x, const DialogBaseUnits& base) { return scaleRounded(x, base.width, 4); }

int dialogYToPixels(int y, const DialogBaseUnits& base) { return scaleRounded(y, base.height, 8); }

Rect dialogRectToPixels(int x, int y, int width, int height, const DialogBaseUnits& base) {
  return {dialogXToPixels(x, base), dialogYToPixels(y, base), dialogXToPixels(x + width, base),
          dialogYToPixels(y + height, base)};
}

int averageCharacterWidth(int widthOfAllLetters) { return scaleRounded(widthOfAllLetters, 1, 52); }

}  // namespace tarnivex
