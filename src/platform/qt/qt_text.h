#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "platform/color.h"
#include "platform/displayed_name.h"
#include "platform/geometry.h"

namespace tarnivex {

// The program's texts are 8-bit, one byte per character (Latin-1); the
// window title, message texts and paths are UTF-8, a byte that is not part
// of well-formed UTF-8 shown as U+FFFD (displayed_name.h), so that a file
// name is shown as the system's other programs show it.
inline QString utf8ToQString(std::string_view text) {
  const std::string shown = displayedName(text);
  return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}
inline std::string utf8FromQString(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}
inline QString toQString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string fromQString(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}
// A path that is not well-formed UTF-8 cannot be handed to Qt as it is: it
// comes back with U+FFFD in place of the bytes, another name.
inline QString pathToQString(std::string_view path) { return utf8ToQString(path); }
inline std::string pathFromQString(const QString& path) { return utf8FromQString(path); }

inline QColor toQColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
inline Color fromQColor(const QColor& c) {
  return rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
             static_cast<std::uint8_t>(c.blue()));
}

inline QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }
inline Rect fromQRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace tarnivex
