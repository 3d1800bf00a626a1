/*
 * Converts the stored print font to and from the font dialog's form, and scales it to printer
 * pixels for a job. Heights leave here positive and are stored negated, so the sign is dropped on
 * the way out and put back on the way in.
 */
#include "printing/print_font.h"

#include <cstdlib>
#include <limits>

#include "display/plot_geometry.h"

namespace tarnivex {

namespace {

FontDescription styleOf(const FontRecord& font) {
  FontDescription d;
  d.faceName = font.faceName.str();
  d.weight = font.weight;
  d.italic = font.italic != 0;
  d.underline = font.underline != 0;
  d.strikeOut = font.strikeOut != 0;
  return d;
}

std::int16_t toInt16(long long value) {
  // The lower bound is -32767 rather than -32768, so that a stored value can be negated and still
  // fit 16 bits.
  constexpr long long lo = std::numeric_limits<std::int16_t>::min() + 1;
  constexpr long long hi = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(value < lo ? lo : (value > hi ? hi : value));
}

}  // namespace

FontChoice printFontChoice(const PageLayout& layout) {
  FontChoice choice;
  choice.font = styleOf(layout.printFont);
  choice.font.height = std::abs(static_cast<int>(layout.printFont.height));
  choice.color = layout.printFontColor;
  return choice;
}

void takePrintFontChoice(PageLayout& layout, const FontChoice& choice) {
  FontRecord& font = layout.printFont;
  // Widening before the negation keeps the smallest int from overflowing.
  font.height = toInt16(-static_cast<long long>(choice.font.height));
  font.weight = toInt16(choice.font.weight);
  font.italic = choice.font.italic ? 1 : 0;
  font.underline = choice.font.underline ? 1 : 0;
  font.strikeOut = choice.font.strikeOut ? 1 : 0;
  font.faceName.assign(choice.font.faceName);
  layout.printFontColor = choice.color;
}

FontDescription printerFont(const FontRecord& font, int verticalDpi) {
  FontDescription d = styleOf(font);
  const long double pixels = static_cast<long double>(verticalDpi) * 0.01L * font.height;
  // A stored height of -12 at 600 dpi gives 600 * 0.01 * -12 = -72, hence 72 pixels.
  d.height = std::abs(roundToPixel(pixels));
  return d;
}

}  // namespace tarnivex
