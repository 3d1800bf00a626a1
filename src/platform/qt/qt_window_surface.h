#pragma once

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "platform/qt/qt_paint_target.h"

namespace tarnivex {

// The backing image of a window's client area. Every drawing context of the
// window draws into it; the widget's paint event only copies it to the
// screen. Changes are collected and shown with one widget update when the
// UI thread is next idle.
class WindowSurface : public PaintTarget {
 public:
  explicit WindowSurface(QWidget* widget);
  ~WindowSurface() override;

  QPainter* painter(const void* user, bool& fresh) override;
  QImage* pixels() override;
  void release(const void* user) override;
  void changed(const QRect& area) override;
  QRect bounds() const override { return image_.rect(); }
  Resolution resolution() const override;
  QPaintDevice* device() override { return &image_; }
  QFont defaultFont() const override;

  // A new size: the image is replaced by one of that size filled with
  // `background` (the old pixels are not kept: a full repaint follows).
  void resize(const QSize& size, const QColor& background);
  void fillAll(const QColor& background);
  // Ends the open painter so the image can be read.
  void endPainter();
  // Copies `area` of the image onto the widget (from its paint event).
  void paintOnto(QPainter& widgetPainter, const QRect& area);
  // The widget is gone: nothing more is shown.
  void detach() { widget_ = nullptr; }
  // A copy of the current pixels.
  QImage snapshot();

 private:
  void flushUpdate();

  QPointer<QWidget> widget_;
  QImage image_;
  QPainter painter_;
  const void* painterUser_ = nullptr;
  QRect pendingUpdate_;
  bool updatePosted_ = false;
};

}  // namespace tarnivex
