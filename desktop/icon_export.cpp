// Writes the program's own icon ("ICON_1") as the PNG files of the desktop's
// icon theme: icon_export DIR SIZE... writes DIR/SIZE.png for each size.
// Multiples of the icon's side keep its pixels sharp; other sizes are scaled
// smoothly.
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/qt_icon.h"
#include "resources/icons.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIR SIZE...\n", argv[0]);
    return 2;
  }
  const QImage icon = tarnivex::iconImage(tarnivex::programIcon());
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0) {
      std::fprintf(stderr, "%s: not a size: %s\n", argv[0], argv[i]);
      return 2;
    }
    const Qt::TransformationMode mode =
        size % icon.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    const QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, mode);
    const QString path = folder + QStringLiteral("/%1.png").arg(size);
    if (!scaled.save(path, "PNG")) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(path));
      return 1;
    }
  }
  return 0;
}
