#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

#include "platform/qt/qt_platform.h"

namespace tarnivex::qttest {

// The one Qt platform of the test program (offscreen unless told
// otherwise).
QtPlatform& platform();

// Processes events until `done` holds or `ms` pass; returns `done()`.
inline bool waitFor(const std::function<bool()>& done, int ms = 3000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return done();
}

}  // namespace tarnivex::qttest
