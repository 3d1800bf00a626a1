#pragma once

#include "platform/geometry.h"

namespace tarnivex {

// The base units of a dialog font: the average character width and the
// character height in pixels.
struct DialogBaseUnits {
  int width = 0;
  int height = 0;
};

// Dialog units to pixels: x in quarters of the average width, y in eighths
// of the height; each edge is converted on its own and rounded to nearest
// (halves away from zero).
int dialogXToPixels(int x, const DialogBaseUnits& base);
int dialogYToPixels(int y, const DialogBaseUnits& base);
Rect dialogRectToPixels(int x, int y, int width, int height, const DialogBaseUnits& base);

// The average character width of a font from the total width of the 52
// letters "A".."Z" and "a".."z", rounded to nearest.
int averageCharacterWidth(int widthOfAllLetters);

}  // namespace tarnivex
