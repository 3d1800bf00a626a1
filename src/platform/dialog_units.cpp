/*
 * Converts dialog units to pixels and widens a dialog's base units until its edit fields can show
 * their numbers. The conversions share one rounding helper, and the fitting search measures fields
 * through the same x conversion that places them.
 */
#include "platform/dialog_units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tarnivex {
namespace {

// value * numerator / denominator rounded to nearest, halves away from zero.
int scaleRounded(int value, int numerator, int denominator) {
  // The product is formed in 64 bits because two int factors can overflow int.
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  const std::int64_t half = denominator / 2;
  if (product >= 0) {
    return static_cast<int>((product + half) / denominator);
  }
  // Integer division truncates toward zero, so a negative product is rounded as its magnitude: -1
  // at width 6 gives -((6 + 2) / 4) = -2.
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

int numberCharactersOfEditField(int width) { return width > 0 ? width / 4 : 0; }

DialogBaseUnits fittedToEditFields(DialogBaseUnits base, const DialogTemplate& dialog,
                                   const EditFieldRoom& room) {
  const auto holds = [&room](const ControlTemplate& c, const DialogBaseUnits& units) {
    // Subtracting converted edges matches dialogRectToPixels; at base width 7, six units cover 11
    // pixels from x 0 but 10 from x 1.
    const int pixels = dialogXToPixels(c.x + c.width, units) - dialogXToPixels(c.x, units);
    const double text = std::ceil(numberCharactersOfEditField(c.width) * room.numberCharacterWidth);
    return pixels >= text + room.margins;
  };
  // Every field holds at the width of its widest characters plus its
  // margins spread over them, so the search ends there at the latest.
  const int enough =
      static_cast<int>(std::ceil(room.numberCharacterWidth)) + std::max(room.margins, 0) + 1;
  DialogBaseUnits units = base;
  for (; units.width < enough; ++units.width) {
    bool all = true;
    for (const ControlTemplate& c : dialog.controls) {
      // Fields under four units hold no whole character, so they never force widening.
      if (c.kind == ControlKind::Edit && c.width >= 4 && !holds(c, units)) {
        all = false;
        break;
      }
    }
    if (all) break;
  }
  return units;
}

}  // namespace tarnivex
