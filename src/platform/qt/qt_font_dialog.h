#pragma once

#include <QWidget>
#include <optional>

#include "platform/font_dialog.h"

namespace tarnivex {

// The font dialog: family, style, size and effects, and the text colour
// from the sixteen basic colours. Heights are in pixels at `screenDpi`.
std::optional<FontChoice> runFontDialog(const FontChoice& initial, QWidget* parent, int screenDpi);

}  // namespace tarnivex
