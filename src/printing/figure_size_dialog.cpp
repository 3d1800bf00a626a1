/*
 * Lets the user edit a figure's width and height in a dialog. editFigureSize runs a
 * FigureSizeDialog, which fills its two fields from its own copy of the size, and reads that copy
 * back only when the dialog ended with OK. The copy changes only after both fields have passed
 * parseFigureLength, so a cancelled or refused entry never reaches the caller.
 */
#include "printing/figure_size_dialog.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "printing/figure_file.h"
#include "resources/figure_size_dialog_template.h"

namespace tarnivex {

namespace {

constexpr std::string_view kCaption = "Figure size";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<double> parseFigureLength(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  // from_chars would also read a leading minus, "inf" or "nan"; asking for a digit or a point
  // first refuses them.
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
    return std::nullopt;
  }
  double value = 0;
  // from_chars reads the C locale's numbers whatever the user's locale.
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // The whole text must be used up: reading stops at the comma of "12,5" and at the e of "1e1",
  // and neither may pass as a shorter number.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      value < kFigureMinCm || value > kFigureMaxCm) {
    return std::nullopt;
  }
  return value;
}

std::string figureLengthText(double cm) {
  char buffer[32];
  // The two decimals shield the zeros of whole numbers: "10.00" is trimmed to "10." and then to
  // "10", not to "1".
  std::snprintf(buffer, sizeof buffer, "%.2f", cm);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

FigureSizeDialog::FigureSizeDialog(Platform& platform, const FigureSize& size)
    : platform_(platform), size_(size) {}

void FigureSizeDialog::onInit(DialogControls& controls) {
  controls.setText(kFigureWidthEditId, figureLengthText(size_.widthCm));
  controls.setText(kFigureHeightEditId, figureLengthText(size_.heightCm));
}

void FigureSizeDialog::onCommand(DialogControls& controls, int id,
                                 ControlNotification notification) {
  if (id != kIdOk || notification != ControlNotification::Clicked) {
    DialogLogic::onCommand(controls, id, notification);
    return;
  }
  const std::optional<double> width = parseFigureLength(controls.text(kFigureWidthEditId));
  const std::optional<double> height = parseFigureLength(controls.text(kFigureHeightEditId));
  // When both fields are wrong, only the width is reported and focused; the height gets its turn
  // at the next OK.
  if (!width || !height) {
    const std::string which = !width ? "width" : "height";
    platform_.messageBox("The " + which + " of a figure is " + figureSizeLimitsText() +
                             ": a number with a point before any decimals (for example 12.5).",
                         kCaption, MessageButtons::Ok, MessageIcon::Exclamation);
    controls.setFocus(!width ? kFigureWidthEditId : kFigureHeightEditId);
    return;
  }
  // Stored before the dialog ends, because editFigureSize reads size() once runDialog has
  // returned.
  size_ = FigureSize{*width, *height};
  controls.endDialog(kIdOk);
}

std::optional<FigureSize> editFigureSize(Platform& platform, const FigureSize& size) {
  FigureSizeDialog dialog(platform, size);
  if (platform.runDialog(figureSizeDialogTemplate(), dialog) != kIdOk) return std::nullopt;
  return dialog.size();
}

}  // namespace tarnivex
