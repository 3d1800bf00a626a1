#pragma once

#include "platform/dialog_template.h"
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

// What an edit field of the dialog font needs to show a number: the width of
// the widest of the characters "0".."9", "-" and "." (fractional where the
// font's are), and the pixels the field takes for its frame, its margins and
// the cursor beside the text.
struct EditFieldRoom {
  double numberCharacterWidth = 0;
  int margins = 0;
};

// The characters of a number that an edit field w dialog units wide holds:
// a quarter of its width, rounded down.
int numberCharactersOfEditField(int width);

// The base units of the dialog, widened where needed (never narrowed) so
// that every edit field of the template holds numberCharactersOfEditField
// characters of a number: the smallest width from base.width up at which
// each field's pixel width takes that many of the widest number characters
// beside its margins. The height stays.
DialogBaseUnits fittedToEditFields(DialogBaseUnits base, const DialogTemplate& dialog,
                                   const EditFieldRoom& room);

}  // namespace tarnivex
