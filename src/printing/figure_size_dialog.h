#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog_logic.h"
#include "platform/platform.h"
#include "printing/figure.h"

namespace tarnivex {

// A length in centimetres as typed: a plain decimal number with a point
// ("16", "12.5"), blanks around it allowed, from kFigureMinCm to
// kFigureMaxCm; nullopt for anything else (a comma, a unit, out of range).
std::optional<double> parseFigureLength(std::string_view text);
// The length as the dialog and the workspace file show it: at most two
// decimals, no trailing zeros ("16", "12.5").
std::string figureLengthText(double cm);

// The logic of the "FIGURE_SIZE" dialog on a copy of the size. OK reads
// both fields: two lengths that parse close the dialog with the new size;
// otherwise a message says which one and what is taken, and the dialog
// stays open with what was typed. Cancel and the close box end it as it is.
class FigureSizeDialog final : public DialogLogic {
 public:
  FigureSizeDialog(Platform& platform, const FigureSize& size);

  void onInit(DialogControls& controls) override;
  void onCommand(DialogControls& controls, int id, ControlNotification notification) override;

  const FigureSize& size() const { return size_; }

 private:
  Platform& platform_;
  FigureSize size_;
};

// The dialog run on size: the size confirmed, or nothing after Cancel.
std::optional<FigureSize> editFigureSize(Platform& platform, const FigureSize& size);

}  // namespace tarnivex
