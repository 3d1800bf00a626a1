#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/color.h"

namespace tarnivex {

// The file formats a figure is written in.
enum class FigureFormat : std::uint8_t { Svg, Png, Pdf };

// Positions on a figure in dots of kFigureDotsPerInch, from the top left
// corner of the figure, x to the right and y downward; fractions are kept.
// The same numbers are the pixels of a PNG, the user units of an SVG and
// the device units of a PDF page.
inline constexpr double kFigureDotsPerInch = 300;
inline constexpr double kFigureDotsPerCm = kFigureDotsPerInch / 2.54;
inline constexpr double kFigureDotsPerPoint = kFigureDotsPerInch / 72;

struct FigurePoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const FigurePoint&, const FigurePoint&) = default;
};

struct FigureRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  friend bool operator==(const FigureRect&, const FigureRect&) = default;
};

struct FigureExtent {
  double width = 0;
  double height = 0;  // one line: ascent and descent
};

// Where a text's box lies against the point it is drawn at.
enum class FigureAlignX : std::uint8_t { Left, Center, Right };
enum class FigureAlignY : std::uint8_t { Top, Middle, Bottom };

// One text: UTF-8, on one line, in the canvas' sans-serif font of sizePoints
// points. Turned a quarter counter-clockwise when upright (it reads from
// bottom to top), the alignment then taken along the turned text.
struct FigureText {
  std::string_view text;
  double sizePoints = 10;
  Color color = kBlack;
  FigureAlignX alignX = FigureAlignX::Left;
  FigureAlignY alignY = FigureAlignY::Top;
  bool upright = false;
};

// A drawing target for figures in vector terms: lines and texts in
// fractional dots, each kept as what it is where the format allows (paths
// and texts in SVG and PDF), antialiased pixels in a PNG.
class FigureCanvas {
 public:
  virtual ~FigureCanvas() = default;
  virtual void fillRect(const FigureRect& rect, Color color) = 0;
  // The outline of rect, its lines of width dots centred on the edges.
  virtual void strokeRect(const FigureRect& rect, Color color, double width) = 0;
  // A line through the points in order, width dots wide, with round joins
  // and flat ends.
  virtual void polyline(std::span<const FigurePoint> points, Color color, double width) = 0;
  virtual void text(FigurePoint at, const FigureText& text) = 0;
  // Width and height of text drawn at that size, not turned.
  virtual FigureExtent textExtent(std::string_view text, double sizePoints) = 0;
};

// One figure being drawn: its canvas, then the bytes of the file.
class FigureDocument {
 public:
  virtual ~FigureDocument() = default;
  virtual FigureCanvas& canvas() = 0;
  // Ends the drawing and gives the whole file; empty when it could not be
  // made. The canvas is not used afterwards.
  virtual std::vector<std::uint8_t> finish() = 0;
};

// Makes figure documents in memory: the program writes their bytes to the
// file itself, checked, as it writes every other file.
class FigureFiles {
 public:
  virtual ~FigureFiles() = default;
  // A figure of that size in centimetres (a PNG of round(size x 300 / 2.54)
  // pixels); nullptr when none can be made.
  virtual std::unique_ptr<FigureDocument> newDocument(FigureFormat format, double widthCm,
                                                      double heightCm) = 0;
};

}  // namespace tarnivex
