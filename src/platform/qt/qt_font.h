#pragma once

#include <QFont>
#include <algorithm>

#include "platform/font_description.h"
#include "platform/qt/qt_text.h"

namespace tarnivex {

// base with the face, weight and styles of d; the size is left to the
// caller, who knows whether d's height counts pixels or points.
inline QFont styledQFont(const FontDescription& d, QFont base) {
  if (!d.faceName.empty()) {
    base.setFamilies({toQString(d.faceName)});
  }
  base.setWeight(static_cast<QFont::Weight>(d.weight <= 0 ? 400 : std::clamp(d.weight, 100, 900)));
  base.setItalic(d.italic);
  base.setUnderline(d.underline);
  base.setStrikeOut(d.strikeOut);
  return base;
}

}  // namespace tarnivex
