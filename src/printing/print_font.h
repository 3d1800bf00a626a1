#pragma once

#include "files/settings.h"
#include "platform/font_description.h"
#include "platform/font_dialog.h"

namespace tarnivex {

// The print font as the font dialog shows it, with the printed text colour.
// The stored height counts hundredths of an inch; the dialog counts screen
// pixels, which are close to that, so the number is handed over as it is (a
// negative stored height, the character height, counts by its size).
FontChoice printFontChoice(const PageLayout& layout);

// Takes the font dialog's choice into the layout: face, height, weight and
// styles into printFont (the height stored negative, as a character height;
// the fields the dialog does not show keep what they held) and the colour
// into printFontColor.
void takePrintFontChoice(PageLayout& layout, const FontChoice& choice);

// The font of one print job on a printer with verticalDpi pixels per inch:
// the stored height becomes rnd(verticalDpi * 0.01 * height) pixels.
FontDescription printerFont(const FontRecord& font, int verticalDpi);

}  // namespace tarnivex
