/*
 * Holds the client area's pixels in image_ and lends out one QPainter on it, to one user at a
 * time. Drawing reports its area through changed(), which gathers the areas until flushUpdate()
 * asks the widget for one repaint; paintOnto() then copies the pixels. Reading, filling or
 * replacing the image ends the open painter first.
 */
#include "platform/qt/qt_window_surface.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace tarnivex {

WindowSurface::WindowSurface(QWidget* widget) : widget_(widget) {
  image_ = QImage(1, 1, QImage::Format_RGB32);
  image_.fill(Qt::white);
}

WindowSurface::~WindowSurface() { endPainter(); }

QPainter* WindowSurface::painter(const void* user, bool& fresh) {
  // `fresh` tells the caller that the painter was just begun and has default pen, font and clip,
  // so it must set its own again. This happens whenever another user drew in between.
  fresh = false;
  if (painter_.isActive() && painterUser_ == user) {
    return &painter_;
  }
  endPainter();
  if (!painter_.begin(&image_)) {
    return nullptr;
  }
  painterUser_ = user;
  fresh = true;
  return &painter_;
}

QImage* WindowSurface::pixels() {
  endPainter();
  return &image_;
}

void WindowSurface::release(const void* user) {
  // A user whose painter was already taken over must not end its successor's.
  if (painterUser_ == user) {
    endPainter();
  }
}

void WindowSurface::endPainter() {
  if (painter_.isActive()) {
    painter_.end();
  }
  painterUser_ = nullptr;
}

void WindowSurface::changed(const QRect& area) {
  if (widget_ == nullptr || area.isEmpty()) {
    return;
  }
  // The union is the bounding rectangle: 10 x 10 areas at (0, 0) and (90, 90) give one of 100 x
  // 100.
  pendingUpdate_ |= area;
  if (!updatePosted_) {
    updatePosted_ = true;
    QTimer::singleShot(0, widget_, [this] { flushUpdate(); });
  }
}

void WindowSurface::flushUpdate() {
  updatePosted_ = false;
  if (widget_ != nullptr && !pendingUpdate_.isEmpty()) {
    widget_->update(pendingUpdate_);
  }
  pendingUpdate_ = QRect();
}

Resolution WindowSurface::resolution() const {
  const QScreen* screen = widget_ != nullptr ? widget_->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return {};
  }
  return {static_cast<int>(std::lround(screen->logicalDotsPerInchX())),
          static_cast<int>(std::lround(screen->logicalDotsPerInchY()))};
}

QFont WindowSurface::defaultFont() const { return QApplication::font(); }

void WindowSurface::resize(const QSize& size, const QColor& background) {
  endPainter();
  // An empty QImage cannot be painted on, so an empty client area still gets one pixel.
  image_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  const Resolution dpi = resolution();
  // Dots per inch to dots per metre: 96 / 0.0254 is 3779.5, rounded to 3780. Font sizes in points
  // then come out as on the screen.
  image_.setDotsPerMeterX(static_cast<int>(std::lround(dpi.x / 0.0254)));
  image_.setDotsPerMeterY(static_cast<int>(std::lround(dpi.y / 0.0254)));
  image_.fill(background);
  changed(image_.rect());
}

void WindowSurface::fillAll(const QColor& background) {
  endPainter();
  image_.fill(background);
  changed(image_.rect());
}

void WindowSurface::paintOnto(QPainter& widgetPainter, const QRect& area) {
  endPainter();
  widgetPainter.drawImage(area.topLeft(), image_, area);
}

QImage WindowSurface::snapshot() {
  endPainter();
  return image_.copy();
}

}  // namespace tarnivex
