#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/figure_canvas.h"

namespace tarnivex::testing {

// What a figure drew, call by call.
struct FigureLine {
  std::vector<FigurePoint> points;
  Color color = kBlack;
  double width = 0;
};
struct FigureTextCall {
  FigurePoint at;
  std::string text;
  double sizePoints = 0;
  FigureAlignX alignX = FigureAlignX::Left;
  FigureAlignY alignY = FigureAlignY::Top;
  bool upright = false;
  // The box the text covers on the figure, turned with it.
  FigureRect box;
};
struct FigureFill {
  FigureRect rect;
  Color color = kBlack;
};

// A canvas that keeps every call. Its texts measure as DejaVu Sans does:
// a digit, the point and the minus sign 0.636, 0.318 and 0.838 of the
// size, other characters 0.6 (an average), one line 1.164 of the size.
class RecordingCanvas final : public FigureCanvas {
 public:
  void fillRect(const FigureRect& rect, Color color) override;
  void strokeRect(const FigureRect& rect, Color color, double width) override;
  void polyline(std::span<const FigurePoint> points, Color color, double width) override;
  void text(FigurePoint at, const FigureText& text) override;
  FigureExtent textExtent(std::string_view text, double sizePoints) override;

  std::vector<FigureFill> fills;
  std::vector<FigureFill> strokes;
  std::vector<FigureLine> lines;
  std::vector<FigureTextCall> texts;
  // The order of the calls: 'f' fill, 's' stroke, 'l' line, 't' text.
  std::string order;
};

// Figure documents on recording canvases; a document's file is a line per
// text drawn. newDocument gives nullptr when refuse is set.
class RecordingFigureFiles final : public FigureFiles {
 public:
  std::unique_ptr<FigureDocument> newDocument(FigureFormat format, double widthCm,
                                              double heightCm) override;
  bool refuse = false;
  // The canvas of the latest document, kept after it is finished.
  std::shared_ptr<RecordingCanvas> latest;
  FigureFormat latestFormat = FigureFormat::Svg;
  int made = 0;
};

}  // namespace tarnivex::testing
