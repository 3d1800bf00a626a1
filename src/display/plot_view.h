#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "display/curve_plot.h"
#include "display/plot_geometry.h"
#include "display/plot_overlays.h"
#include "model/measured_point.h"
#include "platform/color.h"
#include "platform/draw_context.h"
#include "values/axis.h"

namespace tarnivex {

// The axes a plot is drawn for: the parsed ranges and the texts shown as the
// limit labels.
struct PlotAxes {
  const AxisRange& time;
  const AxisRange& current;
  const AxisTexts& timeTexts;
  const AxisTexts& currentTexts;
};

// The plot of a measurement: its frame rectangle, the scales of the latest
// frame drawing, the curve pen, whether the next point starts a new line,
// the cursor column, the live drawing context a run holds and the overlays
// (saved measurements drawn behind the curve). It is the only writer of
// these. The frame, the labels and the curves are drawn on any DrawContext:
// the window's or a printer's.
class PlotView {
 public:
  PlotView() = default;
  ~PlotView();
  PlotView(const PlotView&) = delete;
  PlotView& operator=(const PlotView&) = delete;

  const PlotRect& plotRect() const { return curve_.plotRect; }
  const Real6& timeScale() const { return curve_.timeScale; }
  const Real6& currentScale() const { return curve_.currentScale; }
  bool penUp() const { return curve_.penUp; }
  const Pen& curvePen() const { return curvePen_; }
  std::int16_t cursorX() const { return cursorX_; }
  // A run's live context is open.
  bool live() const { return liveDc_ != nullptr; }

  void setPlotRect(const PlotRect& rect) { curve_.plotRect = rect; }
  // The pen of the curve; an open live context draws its next segments with
  // it.
  void setCurvePen(const Pen& pen);
  void setCursorX(std::int16_t x) { cursorX_ = x; }

  // The scales of the frame for these axes (pixels per second and per
  // ampere), kept for the curve drawn after it.
  void updateScales(const AxisRange& time, const AxisRange& current);
  // The background fill, the black outline and the zero-current line, with
  // the scales of the last updateScales.
  void drawFrame(DrawContext& dc, const AxisRange& current, Color background) const;
  // The four limit labels, opaque on windowColor.
  void drawLabels(DrawContext& dc, const PlotAxes& axes, Color windowColor) const;
  // The whole curve of points in the curve pen, clipped to the frame; the
  // next point afterwards starts a new line.
  void drawCurve(DrawContext& dc, std::span<const MeasuredPoint> points, const PlotAxes& axes);

  // ---- Overlays ----
  PlotOverlays& overlays() { return overlays_; }
  const PlotOverlays& overlays() const { return overlays_; }
  // The colour of each overlay, in order, on this background beside the
  // curve pen's colour.
  std::vector<Color> overlayColors(Color background) const;
  // Each overlay's points by the rules of the curve (drawCurve), each in its
  // own colour, clipped to the frame, in the order they were added. Nothing
  // at all is drawn without overlays.
  void drawOverlays(DrawContext& dc, const PlotAxes& axes, Color background) const;
  // With overlays: in the top right corner of the frame a box in the
  // window's colour naming the curve (curveName, in the curve pen's colour)
  // and then each overlay's file (in its colour), each beside a short line
  // of its colour. Nothing without overlays.
  void drawLegend(DrawContext& dc, std::string_view curveName, Color background, Color windowColor,
                  Color textColor) const;

  // ---- A run's live curve ----
  // Takes the context the run draws on until endLive, with the curve pen and
  // the clip to the frame; the next point starts a new line.
  void beginLive(std::unique_ptr<DrawContext> dc);
  // The curve drawn on to a point; nothing when no live context is open.
  void plotLive(const MeasuredPoint& point, const AxisRange& time, const AxisRange& current);
  // The live context closed.
  void endLive() { liveDc_.reset(); }

 private:
  CurveState curve_;
  Pen curvePen_;
  std::int16_t cursorX_ = 0;
  std::unique_ptr<DrawContext> liveDc_;
  PlotOverlays overlays_;
};

}  // namespace tarnivex
