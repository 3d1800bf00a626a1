#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include "platform/draw_context.h"

namespace tarnivex {

// A device that drawing contexts draw on. One QPainter may be active on a
// device at a time: the target keeps it and hands it to one context after
// the other, ending it for the previous one.
class PaintTarget {
 public:
  virtual ~PaintTarget() = default;

  // A painter on the device for `user`. `fresh` is set when the painter was
  // (re)opened and carries none of the user's state. nullptr when the device
  // cannot be painted (gone, or a print job not started).
  virtual QPainter* painter(const void* user, bool& fresh) = 0;
  // The device's image for direct pixel access, after ending any painter;
  // nullptr for devices without one (printers).
  virtual QImage* pixels() = 0;
  // The user is going away: its painter, if open, is ended.
  virtual void release(const void* user) = 0;
  // Pixels in `area` changed: the screen is to show them.
  virtual void changed(const QRect& area) = 0;
  // The drawable area in device pixels.
  virtual QRect bounds() const = 0;
  virtual Resolution resolution() const = 0;
  // The device fonts are measured on.
  virtual QPaintDevice* device() = 0;
  // The font a new context starts with.
  virtual QFont defaultFont() const = 0;
  // The colour a painter on the device paints for `color` (a grey for a
  // job printed in grey).
  virtual QColor paintColor(QColor color) const { return color; }
};

}  // namespace tarnivex
