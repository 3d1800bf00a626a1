#pragma once

#include <optional>
#include <span>
#include <string>

#include "model/measured_point.h"
#include "platform/color.h"
#include "platform/figure_canvas.h"
#include "printing/figure_ticks.h"
#include "values/axis.h"

namespace tarnivex {

// One curve of a figure: its points, the name the legend gives it (UTF-8,
// the file's name as names are shown) and its colour.
struct FigureCurve {
  std::span<const MeasuredPoint> points;
  std::string name;
  Color color = kBlack;
};

// What a figure shows: the measurement's axes as the plot has them (their
// limits, mirrored or not, and display units), the plot's background, the
// measurement's curve in its line colour and the overlays behind it, each
// in its own colour. The legend names every curve, the measurement's first,
// when there are overlays.
struct FigureContent {
  const AxisRange& timeAxis;
  const AxisRange& currentAxis;
  Color background = kWhite;
  FigureCurve measurement;
  std::span<const FigureCurve> overlays;
};

// Width and height of a figure in centimetres.
struct FigureSize {
  double widthCm = 16;
  double heightCm = 10;
  friend bool operator==(const FigureSize&, const FigureSize&) = default;
};
inline constexpr FigureSize kDefaultFigureSize{16, 10};
// The sizes a figure may have, each side.
inline constexpr double kFigureMinCm = 4;
inline constexpr double kFigureMaxCm = 50;

// The axis titles of a figure.
inline constexpr const char* kTimeTitle = "Time";
inline constexpr const char* kCurrentTitle = "Current";

// Where drawFigure put things, in the figure's dots.
struct FigureLayout {
  FigureRect frame;
  AxisTicks timeTicks;
  AxisTicks currentTicks;
  std::optional<FigureRect> legend;
};

// Draws the figure on canvas, a figure of size: the frame on the
// background colour with the zero-current line, numbered ticks on both
// axes at 1-2-5 steps whose labels never overlap, the two axis titles with
// their units, the overlays, the measurement's curve over them, each cut at
// the frame, and the legend in the corner of the frame the curves cross
// least.
FigureLayout drawFigure(FigureCanvas& canvas, const FigureContent& content, FigureSize size);

}  // namespace tarnivex
