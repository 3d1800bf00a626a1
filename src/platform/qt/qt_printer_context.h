#pragma once

#include <QPainter>
#include <QPrinter>
#include <memory>

#include "platform/qt/qt_draw_context.h"

namespace tarnivex {

// The pages of a print job on a QPrinter as a paint target: the painter
// opens with the job, and a page ended is followed by a new one only when
// something is drawn after it.
class PrinterTarget : public PaintTarget {
 public:
  explicit PrinterTarget(QPrinter& printer) : printer_(printer) {}
  ~PrinterTarget() override;

  QPainter* painter(const void* user, bool& fresh) override;
  QImage* pixels() override { return nullptr; }
  void release(const void*) override {}
  void changed(const QRect&) override {}
  QRect bounds() const override;
  Resolution resolution() const override;
  QPaintDevice* device() override { return &printer_; }
  QFont defaultFont() const override;

  bool start(const QString& documentName);
  bool endPage();
  bool end();

 private:
  // Between a start that opened the painter and the end.
  bool printing() const { return started_ && painter_.isActive(); }

  QPrinter& printer_;
  QPainter painter_;
  bool started_ = false;
  bool pageEnded_ = false;
  bool fresh_ = false;
};

// PrinterContext on a QPrinter.
class QtPrinterContext : public PrinterContext {
 public:
  explicit QtPrinterContext(QPrinter& printer);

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
