#pragma once

#include <QImage>
#include <QPixmap>

#include "platform/icon_image.h"

namespace tarnivex {

// The pixels of an icon as a Qt image. The icon must be valid.
inline QImage iconImage(const IconImage& icon) {
  QImage image(icon.width, icon.height, QImage::Format_ARGB32);
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      image.setPixel(x, y, icon.pixels[static_cast<std::size_t>(y * icon.width + x)]);
    }
  }
  return image;
}

// The picture of an icon as Qt draws it. The icon must be valid.
inline QPixmap iconPixmap(const IconImage& icon) { return QPixmap::fromImage(iconImage(icon)); }

}  // namespace tarnivex
