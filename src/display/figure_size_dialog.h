#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog_logic.h"
#include "platform/platform.h"

namespace tarnivex {

// The size of an exported figure, in centimetres.
struct FigureSize {
  double widthCm = 16.0;
  double heightCm = 10.0;
  friend bool operator==(const FigureSize&, const FigureSize&) = default;
};

// The sizes a figure may have, each way.
inline constexpr double kMinFigureCm = 2.0;
inline constexpr double kMaxFigureCm = 50.0;

// A length in centimetres as typed: a plain decimal number with a point
// ("16", "12.5"), blanks around it allowed, from kMinFigureCm to
// kMaxFigureCm; nullopt for anything else (a comma, a unit, out of range).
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
