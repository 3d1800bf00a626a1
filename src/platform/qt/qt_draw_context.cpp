/*
 * Draws fills, outlines, lines, inversions and text on a shared paint target. Where the target
 * offers an image, fills and thin lines write its 32-bit pixels directly and report the touched
 * area through changed(); text and wide lines, and drawing on a target without an image, use the
 * target's QPainter. Setters only store state, and preparedPainter() copies the pen, font and clip
 * into the painter when painterStateValid_ is false or the target reports the painter as fresh.
 * Both routes stay inside effectiveClip().
 */
#include "platform/qt/qt_draw_context.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/qt/qt_font.h"
#include "platform/qt/qt_text.h"

namespace tarnivex {
namespace {

// Alpha is forced to 0xFF, so red 255, green 128, blue 0 becomes 0xFFFF8000.
constexpr std::uint32_t toPixel(Color c) {
  return 0xFF000000u | (static_cast<std::uint32_t>(redOf(c)) << 16) |
         (static_cast<std::uint32_t>(greenOf(c)) << 8) | blueOf(c);
}

QFont toQFont(const FontDescription& d, const QFont& base) {
  QFont f = styledQFont(d, base);
  // A height of zero or less leaves the size that styledQFont() chose.
  if (d.height > 0) {
    f.setPixelSize(d.height);
  }
  return f;
}

// An edge-ordered copy of r.
QRect normalized(const Rect& r) {
  // Corners may come in either order: left 10 and right 4 give x 4 and width 6, covering columns 4
  // to 9.
  const int l = std::min(r.left, r.right);
  const int t = std::min(r.top, r.bottom);
  return QRect(l, t, std::abs(r.right - r.left), std::abs(r.bottom - r.top));
}

}  // namespace

// qfont_ is read through the member target_, as the parameter has already been moved from; target_
// must therefore stay declared before qfont_.
QtDrawContext::QtDrawContext(std::shared_ptr<PaintTarget> target)
    : target_(std::move(target)), qfont_(target_->defaultFont()) {}

QtDrawContext::~QtDrawContext() { target_->release(this); }

void QtDrawContext::setPen(const Pen& pen) {
  pen_ = pen;
  painterStateValid_ = false;
}

// The painter state stays valid here because the painter never carries a brush: rectangle() passes
// the brush colour to fill() itself.
void QtDrawContext::setBrush(const Brush& brush) { brush_ = brush; }

void QtDrawContext::setFont(const FontDescription& font) {
  font_ = font;
  qfont_ = toQFont(font, target_->defaultFont());
  painterStateValid_ = false;
}

void QtDrawContext::setDefaultFont() {
  font_.reset();
  qfont_ = target_->defaultFont();
  painterStateValid_ = false;
}

// The text settings are read afresh by each paintText() call, so they need no invalidation either.
void QtDrawContext::setTextColor(Color color) { textColor_ = color; }
void QtDrawContext::setBackgroundColor(Color color) { backgroundColor_ = color; }
void QtDrawContext::setBackgroundMode(BackgroundMode mode) { backgroundMode_ = mode; }

QRect QtDrawContext::effectiveClip() const {
  QRect clip = target_->bounds();
  if (clip_) {
    clip &= *clip_;
  }
  return clip;
}

QPainter* QtDrawContext::preparedPainter() {
  bool fresh = false;
  QPainter* painter = target_->painter(this, fresh);
  if (painter == nullptr) {
    return nullptr;
  }
  if (fresh || !painterStateValid_) {
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setFont(qfont_);
    QPen pen(target_->paintColor(toQColor(pen_.color)));
    // Qt treats a width of 0 as a cosmetic pen that ignores scaling, so the width is kept at 1 or
    // more.
    pen.setWidth(std::max(1, pen_.width));
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(pen_.style == PenStyle::Null ? Qt::NoPen : Qt::SolidLine);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->setClipRect(effectiveClip());
    painterStateValid_ = true;
  }
  return painter;
}

void QtDrawContext::fill(const QRect& area, Color color) {
  // The pixel loop below does no bounds checks of its own; this intersection is what keeps it
  // inside the image.
  const QRect visible = area & effectiveClip();
  if (visible.isEmpty()) {
    return;
  }
  if (QImage* image = target_->pixels()) {
    const std::uint32_t value = toPixel(color);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(image->scanLine(y));
      // QRect::right() is the last column inside, hence the + 1: left 2 and width 3 give right() 4
      // and fill columns 2 to 4.
      std::fill(row + visible.left(), row + visible.right() + 1, value);
    }
    target_->changed(visible);
  } else if (QPainter* painter = preparedPainter()) {
    painter->fillRect(visible, target_->paintColor(toQColor(color)));
  }
}

void QtDrawContext::rectangle(const Rect& r) {
  const QRect box = normalized(r);
  if (box.isEmpty()) {
    return;
  }
  if (pen_.style == PenStyle::Null) {
    // Without an outline the filled area is one pixel smaller each way.
    if (brush_.style == BrushStyle::Solid) {
      fill(box.adjusted(0, 0, -1, -1), brush_.color);
    }
    return;
  }
  const int w = std::max(1, pen_.width);
  if (brush_.style == BrushStyle::Solid) {
    fill(box.adjusted(w, w, -w, -w), brush_.color);
  }
  const int l = box.left();
  const int t = box.top();
  // These are the edges just past the box, unlike QRect::right() and bottom(), which lie one pixel
  // further in.
  const int right = box.left() + box.width();
  const int bottom = box.top() + box.height();
  fill(QRect(l, t, box.width(), std::min(w, box.height())), pen_.color);
  fill(QRect(l, std::max(t, bottom - w), box.width(), std::min(w, box.height())), pen_.color);
  // The top and bottom strips take the full width, and the sides only the rows between them. A box
  // 8 high with a pen of 2 has strips on rows 0-1 and 6-7, leaving inner = 4 for rows 2-5.
  const int inner = box.height() - 2 * w;
  if (inner > 0) {
    fill(QRect(l, t + w, std::min(w, box.width()), inner), pen_.color);
    fill(QRect(std::max(l, right - w), t + w, std::min(w, box.width()), inner), pen_.color);
  }
}

void QtDrawContext::moveTo(Point p) { position_ = p; }

// Steps one pixel at a time along the longer axis and derives the other coordinate with integer
// arithmetic only. The caller has already excluded Null pens and lines of no length.
void QtDrawContext::rasterLine(QImage& image, Point from, Point to) {
  const QRect clip = effectiveClip();
  if (clip.isEmpty()) {
    return;
  }
  // Taken in 64 bits, since the difference of two int coordinates can overflow an int.
  const std::int64_t dx = static_cast<std::int64_t>(to.x) - from.x;
  const std::int64_t dy = static_cast<std::int64_t>(to.y) - from.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minorSpan = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int majorStart = xMajor ? from.x : from.y;
  const int minorStart = xMajor ? from.y : from.x;
  const int majorLow = xMajor ? clip.left() : clip.top();
  const int majorHigh = xMajor ? clip.right() : clip.bottom();
  const int minorLow = xMajor ? clip.top() : clip.left();
  const int minorHigh = xMajor ? clip.bottom() : clip.right();
  // The steps whose major coordinate lies inside the clip; the end point
  // (step `steps`) is never drawn.
  std::int64_t first = 0;
  std::int64_t last = steps - 1;
  if (majorStep > 0) {
    // Steps before the clip are skipped by arithmetic, not walked: a start at -10 with the clip
    // beginning at 0 gives first = 10.
    first = std::max<std::int64_t>(first, static_cast<std::int64_t>(majorLow) - majorStart);
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(majorHigh) - majorStart);
  } else {
    first = std::max<std::int64_t>(first, static_cast<std::int64_t>(majorStart) - majorHigh);
    last = std::min<std::int64_t>(last, static_cast<std::int64_t>(majorStart) - majorLow);
  }
  if (first > last) {
    return;
  }
  const std::uint32_t value = toPixel(pen_.color);
  int drawnLow = INT32_MAX;
  int drawnHigh = INT32_MIN;
  int minorLowDrawn = INT32_MAX;
  int minorHighDrawn = INT32_MIN;
  // The image's rows, taken once: scanLine() checks for sharing on every
  // call, which dominated long curves.
  uchar* const bits = image.bits();
  const qsizetype bytesPerLine = image.bytesPerLine();
  // Nearest pixel on the minor axis, halves away from the start:
  // offset(i) = (2 i minorSpan + steps) div (2 steps), kept as quotient and
  // remainder and advanced by 2 minorSpan (at most 2 steps) per step.
  const std::int64_t denominator = 2 * steps;
  const std::int64_t increment = 2 * minorSpan;
  // Starting from the value at first keeps a clipped line on the same pixels as the whole one.
  // From (0,0) to (5,2) the denominator is 10 and the increment 4; the remainder runs 5, 9, 3, 7,
  // 1 and y runs 0, 0, 1, 1, 2.
  std::int64_t offset = (first * increment + steps) / denominator;
  std::int64_t remainder = (first * increment + steps) % denominator;
  for (std::int64_t i = first; i <= last; ++i) {
    if (i > first) {
      remainder += increment;
      // One subtraction is enough, because the remainder is below the denominator and the
      // increment never exceeds it.
      if (remainder >= denominator) {
        remainder -= denominator;
        ++offset;
      }
    }
    const std::int64_t minor = minorStart + minorStep * offset;
    // Only the major axis was clipped beforehand. The loop goes on because a sloping line may
    // enter the clip at a later step.
    if (minor < minorLow || minor > minorHigh) {
      continue;
    }
    const int major = majorStart + majorStep * static_cast<int>(i);
    const int m = static_cast<int>(minor);
    const int x = xMajor ? major : m;
    const int y = xMajor ? m : major;
    reinterpret_cast<std::uint32_t*>(bits + y * bytesPerLine)[x] = value;
    drawnLow = std::min(drawnLow, major);
    drawnHigh = std::max(drawnHigh, major);
    minorLowDrawn = std::min(minorLowDrawn, m);
    minorHighDrawn = std::max(minorHighDrawn, m);
  }
  // The bounds keep their starting extremes when no pixel was drawn, and then nothing is reported.
  if (drawnLow <= drawnHigh) {
    const QRect area =
        xMajor ? QRect(QPoint(drawnLow, minorLowDrawn), QPoint(drawnHigh, minorHighDrawn))
               : QRect(QPoint(minorLowDrawn, drawnLow), QPoint(minorHighDrawn, drawnHigh));
    target_->changed(area);
  }
}

void QtDrawContext::lineTo(Point p) {
  const Point from = position_;
  // The position moves even when nothing is drawn, so a following lineTo() continues from p.
  position_ = p;
  if (pen_.style == PenStyle::Null || from == p) {
    return;
  }
  if (pen_.width <= 1) {
    if (QImage* image = target_->pixels()) {
      rasterLine(*image, from, p);
      return;
    }
  }
  if (QPainter* painter = preparedPainter()) {
    painter->drawLine(from.x, from.y, p.x, p.y);
    // The area grows by the full pen width on every side, which covers the half width drawn beside
    // the line: width 3 from (10,10) to (20,10) reports columns 7 to 23 and rows 7 to 13.
    const int w = std::max(1, pen_.width);
    target_->changed(QRect(QPoint(std::min(from.x, p.x), std::min(from.y, p.y)),
                           QPoint(std::max(from.x, p.x), std::max(from.y, p.y)))
                         .adjusted(-w, -w, w, w));
  }
}

void QtDrawContext::paintText(const QRect& box, int x, int y, const QString& text) {
  QPainter* painter = preparedPainter();
  if (painter == nullptr) {
    return;
  }
  const QRect clip = box & effectiveClip();
  if (clip.isEmpty()) {
    return;
  }
  const QFontMetrics metrics = painter->fontMetrics();
  const QRect cells(x, y, metrics.horizontalAdvance(text), metrics.height());
  // This clip and the text pen below replace the painter's prepared ones, which is why
  // painterStateValid_ is cleared after drawing; otherwise a later wide line would use the text's
  // colour and clip.
  painter->setClipRect(clip);
  if (backgroundMode_ == BackgroundMode::Opaque) {
    painter->fillRect(cells, target_->paintColor(toQColor(backgroundColor_)));
  }
  painter->setPen(target_->paintColor(toQColor(textColor_)));
  // QPainter places text by its baseline, so the ascent is added to the top coordinate.
  painter->drawText(x, y + metrics.ascent(), text);
  painterStateValid_ = false;
  target_->changed(cells & clip);
}

void QtDrawContext::drawText(const Rect& r, std::string_view text, TextAlign align,
                             bool verticalCenter) {
  const QString s = toQString(text);
  // Measured for the target's device, so that the widths fit its resolution.
  const QFontMetrics metrics(qfont_, target_->device());
  const int width = metrics.horizontalAdvance(s);
  int x = r.left;
  if (align == TextAlign::Right) {
    x = r.right - width;
  } else if (align == TextAlign::Center) {
    // With left 10, width 100 and text 40 wide, x is 40. Wider text makes the offset negative and
    // overhangs both sides, where paintText() cuts it to r.
    x = r.left + (r.width() - width) / 2;
  }
  const int y = verticalCenter ? r.top + (r.height() - metrics.height()) / 2 : r.top;
  paintText(toQRect(r), x, y, s);
}

void QtDrawContext::textOut(Point p, std::string_view text) { paintTextAt(p, toQString(text)); }

void QtDrawContext::textOutUtf8(Point p, std::string_view text) {
  paintTextAt(p, utf8ToQString(text));
}

void QtDrawContext::paintTextAt(Point p, const QString& s) {
  const QFontMetrics metrics(qfont_, target_->device());
  // The box is exactly the measured text, so only the context's clip can cut it.
  paintText(QRect(p.x, p.y, metrics.horizontalAdvance(s), metrics.height()), p.x, p.y, s);
}

Size QtDrawContext::textExtent(std::string_view text) {
  const QFontMetrics metrics(qfont_, target_->device());
  return {metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

void QtDrawContext::intersectClip(const Rect& r) {
  const QRect box = toQRect(r);
  // The clip can only shrink during the context's life; no method widens or resets it.
  clip_ = clip_ ? (*clip_ & box) : box;
  if (clip_->isEmpty()) {
    // An empty clip is stored as an empty rectangle and not as an unset one, because
    // effectiveClip() takes unset to mean the whole device.
    clip_ = QRect(r.left, r.top, 0, 0);
  }
  painterStateValid_ = false;
}

void QtDrawContext::invertRect(const Rect& r) {
  QImage* image = target_->pixels();
  if (image == nullptr) {
    return;  // printers cannot invert what is on the paper
  }
  const QRect visible = normalized(r) & effectiveClip();
  if (visible.isEmpty()) {
    return;
  }
  for (int y = visible.top(); y <= visible.bottom(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(image->scanLine(y));
    for (int x = visible.left(); x <= visible.right(); ++x) {
      // Flips the colour bits and leaves alpha alone: 0xFFFF8000 becomes 0xFF007FFF, and inverting
      // the same area again restores it.
      row[x] ^= 0x00FFFFFFu;
    }
  }
  target_->changed(visible);
}

Resolution QtDrawContext::resolution() const { return target_->resolution(); }

Size QtDrawContext::deviceSize() const {
  // The whole device counts here, whatever clip is set.
  const QRect b = target_->bounds();
  return {b.width(), b.height()};
}

}  // namespace tarnivex
