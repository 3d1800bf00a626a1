#pragma once

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <memory>

#include "platform/qt/qt_draw_context.h"

namespace tarnivex {

// The pages of a print job on a paged device (a printer, or a PDF writer)
// as a paint target: the painter opens with the job, and a page ended is
// followed by a new one only when something is drawn after it.
class PrinterTarget : public PaintTarget {
 public:
  explicit PrinterTarget(QPagedPaintDevice& device) : device_(device) {}
  ~PrinterTarget() override;

  QPainter* painter(const void* user, bool& fresh) override;
  QImage* pixels() override { return nullptr; }
  void release(const void*) override {}
  void changed(const QRect&) override {}
  QRect bounds() const override;
  Resolution resolution() const override;
  QPaintDevice* device() override { return &device_; }
  QFont defaultFont() const override;

  bool start(const QString& documentName);
  bool endPage();
  bool end();
  // The job was started and ended, and the device took its end.
  bool finished() const { return finished_; }

 protected:
  // The job's name as the device keeps it.
  virtual void nameDocument(const QString& name) = 0;
  // The printable area of a page in device pixels.
  virtual QRectF pageArea() const = 0;

 private:
  // Between a start that opened the painter and the end.
  bool printing() const { return started_ && painter_.isActive(); }

  QPagedPaintDevice& device_;
  QPainter painter_;
  bool started_ = false;
  bool pageEnded_ = false;
  bool fresh_ = false;
  bool finished_ = false;
};

// A job on a printer of the printing system.
class QPrinterTarget final : public PrinterTarget {
 public:
  explicit QPrinterTarget(QPrinter& printer) : PrinterTarget(printer), printer_(printer) {}

 private:
  void nameDocument(const QString& name) override { printer_.setDocName(name); }
  QRectF pageArea() const override { return printer_.pageRect(QPrinter::DevicePixel); }
  QPrinter& printer_;
};

// A job written as a PDF document by a PDF writer, in colour or, as a
// printer's PDF engine prints a job in grey, every colour as its grey.
class PdfWriterTarget final : public PrinterTarget {
 public:
  PdfWriterTarget(QPdfWriter& writer, bool grey)
      : PrinterTarget(writer), writer_(writer), grey_(grey) {}
  QColor paintColor(QColor color) const override {
    if (!grey_) return color;
    const int level = qGray(color.rgb());
    return QColor(level, level, level);
  }

 private:
  void nameDocument(const QString& name) override { writer_.setTitle(name); }
  QRectF pageArea() const override {
    return writer_.pageLayout().paintRectPixels(writer_.resolution());
  }
  QPdfWriter& writer_;
  bool grey_;
};

// PrinterContext on a print job's target.
class QtPrinterContext : public PrinterContext {
 public:
  explicit QtPrinterContext(QPrinter& printer);
  explicit QtPrinterContext(std::shared_ptr<PrinterTarget> target);

  void setPen(const Pen& pen) override { context_.setPen(pen); }
  void setBrush(const Brush& brush) override { context_.setBrush(brush); }
  void setFont(const FontDescription& font) override { context_.setFont(font); }
  void setDefaultFont() override { context_.setDefaultFont(); }
  void setTextColor(Color color) override { context_.setTextColor(color); }
  void setBackgroundColor(Color color) override { context_.setBackgroundColor(color); }
  void setBackgroundMode(BackgroundMode mode) override { context_.setBackgroundMode(mode); }
  void rectangle(const Rect& r) override { context_.rectangle(r); }
  void moveTo(Point p) override { context_.moveTo(p); }
  void lineTo(Point p) override { context_.lineTo(p); }
  void drawText(const Rect& r, std::string_view text, TextAlign align,
                bool verticalCenter) override {
    context_.drawText(r, text, align, verticalCenter);
  }
  void textOut(Point p, std::string_view text) override { context_.textOut(p, text); }
  void textOutUtf8(Point p, std::string_view text) override { context_.textOutUtf8(p, text); }
  Size textExtent(std::string_view text) override { return context_.textExtent(text); }
  void intersectClip(const Rect& r) override { context_.intersectClip(r); }
  void invertRect(const Rect& r) override { context_.invertRect(r); }
  Resolution resolution() const override { return context_.resolution(); }
  Size deviceSize() const override { return context_.deviceSize(); }

  bool startDocument(std::string_view documentName) override;
  bool endPage() override { return target_->endPage(); }
  bool endDocument() override { return target_->end(); }

 private:
  std::shared_ptr<PrinterTarget> target_;
  QtDrawContext context_;
};

}  // namespace tarnivex
