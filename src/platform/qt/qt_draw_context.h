#pragma once

#include <QFont>
#include <memory>
#include <optional>

#include "platform/draw_context.h"
#include "platform/qt/qt_paint_target.h"

namespace tarnivex {

// A drawing context on a PaintTarget. On devices with an image (windows),
// one-pixel lines, rectangles and inversions are written straight into the
// pixels with the classic rules (end point not drawn, right and bottom edges
// outside); text and wide pens go through a QPainter that is opened only
// when needed. On printers everything goes through the painter.
class QtDrawContext : public DrawContext {
 public:
  explicit QtDrawContext(std::shared_ptr<PaintTarget> target);
  ~QtDrawContext() override;
  QtDrawContext(const QtDrawContext&) = delete;
  QtDrawContext& operator=(const QtDrawContext&) = delete;

  void setPen(const Pen& pen) override;
  void setBrush(const Brush& brush) override;
  void setFont(const FontDescription& font) override;
  void setDefaultFont() override;
  void setTextColor(Color color) override;
  void setBackgroundColor(Color color) override;
  void setBackgroundMode(BackgroundMode mode) override;

  void rectangle(const Rect& r) override;
  void moveTo(Point p) override;
  void lineTo(Point p) override;
  void drawText(const Rect& r, std::string_view text, TextAlign align,
                bool verticalCenter) override;
  void textOut(Point p, std::string_view text) override;
  void textOutUtf8(Point p, std::string_view text) override;
  Size textExtent(std::string_view text) override;
  void intersectClip(const Rect& r) override;
  void invertRect(const Rect& r) override;

  Resolution resolution() const override;
  Size deviceSize() const override;

  PaintTarget& target() { return *target_; }

 private:
  // The painter with this context's state applied; nullptr when the device
  // cannot be painted now.
  QPainter* preparedPainter();
  // The clip in device pixels: the device bounds narrowed by intersectClip.
  QRect effectiveClip() const;
  // Fills area (within the clip) with a colour.
  void fill(const QRect& area, Color color);
  void rasterLine(QImage& image, Point from, Point to);
  // Text with its top left at (x, y), clipped to box and the clip.
  void paintText(const QRect& box, int x, int y, const QString& text);
  // The text with its top left corner at p, its box as wide as it is.
  void paintTextAt(Point p, const QString& text);

  std::shared_ptr<PaintTarget> target_;
  Pen pen_;
  Brush brush_;
  std::optional<FontDescription> font_;
  QFont qfont_;
  Color textColor_ = kBlack;
  Color backgroundColor_ = kWhite;
  BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
  std::optional<QRect> clip_;
  Point position_;
  bool painterStateValid_ = false;
};

}  // namespace tarnivex
