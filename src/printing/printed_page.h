#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "files/settings.h"
#include "model/measured_point.h"
#include "platform/draw_context.h"
#include "values/axis.h"
#include "values/real6.h"

namespace tarnivex {

// The printed frame in printer pixels, origin at the top left corner of the
// printable area, and its three bands: the header with the title from top
// to headerBottom, the text block from headerBottom to yMid, the graph from
// yMid to bottom.
struct PageFrame {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;

  std::int64_t width() const { return right - left; }
  std::int64_t height() const { return bottom - top; }
  std::int64_t headerBottom() const { return top + height() / 12; }
  std::int64_t yMid() const { return (top + bottom) / 2; }
  friend bool operator==(const PageFrame&, const PageFrame&) = default;
};

// The frame of the layout on a printer of that resolution: the margins and
// sizes in centimetres times the pixels per centimetre (dots per inch / 2.54,
// stored as reals), each edge rounded to the nearest pixel.
PageFrame pageFrame(const PageLayout& layout, Resolution resolution);

// What a printed page shows of a measurement.
struct PrintedMeasurement {
  const Settings& settings;
  const AxisRange& timeAxis;
  const AxisRange& currentAxis;
  std::span<const MeasuredPoint> points;
  // The measurement's data file with its directory; unused when untitled.
  std::string_view fileName;
  bool untitled = true;
};

// Line k (0..15) of the printed text block: the file, the ten description
// lines (the first four labelled), potential, damping, period and the two
// axes as typed. The file's line is UTF-8 (its name shown as names are
// shown), the others are the records' 8-bit texts.
std::string buildPrintLine(int k, const PrintedMeasurement& measurement);
inline constexpr int kFileLine = 0;

// The frame with its bands, the zero lines where zero lies inside an axis,
// and ten marks on each side of the graph (shifted so that one falls on a
// zero line), in a solid black pen of one pixel.
void printFrame(DrawContext& dc, const PageFrame& frame, const AxisRange& timeAxis,
                const AxisRange& currentAxis);

// The title centred in the header band and the sixteen lines of the text
// block, in the given font and colour, clipped to the frame.
void printTextBlock(DrawContext& dc, const PageFrame& frame, const FontDescription& font,
                    Color textColor, const PrintedMeasurement& measurement);

// The curve through every point in the given colour, clipped to the graph
// band. Points far outside the axes are computed in floating point and each
// segment is cut at the band before it reaches the printer, so no point is
// skipped or clamped and the line crosses the band where it truly would.
void printCurve(DrawContext& dc, const PageFrame& frame, Color lineColor, const AxisRange& timeAxis,
                const AxisRange& currentAxis, std::span<const MeasuredPoint> points);

// The document name of print jobs and the title printed on the page.
inline constexpr std::string_view kPrintTitle = "Tarnivex";

}  // namespace tarnivex
