/*
 * Draws what surrounds the curve: the filled frame, the zero line and the four limit labels. The
 * label layout is computed apart from the painting, in axisLabels, from the frame and texts alone.
 */
#include "display/plot_frame.h"

namespace tarnivex {

namespace {
constexpr int kTimeLabelWidth = 60;
constexpr int kLabelHeight = 20;
constexpr int kCurrentLabelGap = 2;
}  // namespace

Rect toRect(const PlotRect& rect) { return Rect{rect.left, rect.top, rect.right, rect.bottom}; }

std::array<AxisLabel, 4> axisLabels(const PlotRect& rect, const AxisTexts& timeTexts,
                                    const AxisTexts& currentTexts) {
  // The blanks go on the side away from the aligned edge, so the visible text stays at that edge
  // while the padding reaches across the rectangle.
  const std::string leading(13, ' ');
  const std::string trailing(14, ' ');
  // For left 60 and bottom 300 the lower current label spans x 0 to 58 and y 290 to 310, centred
  // on the frame's bottom edge.
  const int l = rect.left;
  const int t = rect.top;
  const int r = rect.right;
  const int b = rect.bottom;
  return {{
      {timeTexts.from.str() + trailing, Rect{l, b, l + kTimeLabelWidth, b + kLabelHeight},
       TextAlign::Left},
      {leading + timeTexts.to.str(), Rect{r - kTimeLabelWidth, b, r, b + kLabelHeight},
       TextAlign::Right},
      {leading + currentTexts.from.str(),
       Rect{0, b - kLabelHeight / 2, l - kCurrentLabelGap, b + kLabelHeight / 2}, TextAlign::Right},
      {leading + currentTexts.to.str(),
       Rect{0, t - kLabelHeight / 2, l - kCurrentLabelGap, t + kLabelHeight / 2}, TextAlign::Right},
  }};
}

void drawFrameAndZeroLine(DrawContext& dc, const PlotRect& rect, const AxisRange& currentAxis,
                          const Real6& currentScale, Color background) {
  // The rectangle is filled with this brush, so it covers what was inside; the zero line must come
  // after it and uses the same black pen.
  dc.setBrush(Brush{background, BrushStyle::Solid});
  dc.setPen(Pen{kBlack, 1, PenStyle::Solid});
  dc.rectangle(toRect(rect));
  const std::int32_t y0 = zeroLineY(rect, currentAxis, currentScale);
  if (zeroLineVisible(rect, y0)) {
    dc.moveTo(Point{rect.left, y0});
    dc.lineTo(Point{rect.right, y0});
  }
}

void drawAxisLabels(DrawContext& dc, const PlotRect& rect, const AxisTexts& timeTexts,
                    const AxisTexts& currentTexts, Color windowColor) {
  dc.setBackgroundColor(windowColor);
  // Opaque mode makes the padding blanks paint the window colour over older text.
  dc.setBackgroundMode(BackgroundMode::Opaque);
  for (const AxisLabel& label : axisLabels(rect, timeTexts, currentTexts)) {
    dc.drawText(label.rect, label.text, label.align);
  }
}

}  // namespace tarnivex
