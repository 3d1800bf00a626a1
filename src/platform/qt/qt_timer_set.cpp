/*
 * Owns one QTimer per number in timers_ and turns its timeouts into onTick_ calls. A timer taken
 * out by kill() or clear() goes through discard(), which silences it at once and leaves its
 * deletion to the event loop.
 */
#include "platform/qt/qt_timer_set.h"

#include <utility>

namespace tarnivex {

namespace {

void discard(QTimer* timer) {
  timer->stop();
  timer->disconnect();
  timer->deleteLater();  // may be inside its own tick
}

}  // namespace

QtTimerSet::QtTimerSet(std::function<void(int)> onTick) : onTick_(std::move(onTick)) {}

QtTimerSet::~QtTimerSet() {
  for (auto& [id, timer] : timers_) {
    delete timer;
  }
}

bool QtTimerSet::start(int id, int milliseconds) {
  if (milliseconds < 0) {
    return false;
  }
  QTimer*& timer = timers_[id];
  if (timer == nullptr) {
    timer = new QTimer();
    timer->setTimerType(Qt::PreciseTimer);
    // Connected once, when the timer is created, so a restart under the same number changes the
    // interval without doubling the ticks.
    QObject::connect(timer, &QTimer::timeout, timer, [this, id] { onTick_(id); });
  }
  timer->start(milliseconds);
  return true;
}

bool QtTimerSet::kill(int id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) {
    return false;
  }
  discard(it->second);
  timers_.erase(it);
  return true;
}

void QtTimerSet::stopAll() {
  for (auto& [id, timer] : timers_) {
    timer->stop();
  }
}

void QtTimerSet::clear() {
  for (auto& [id, timer] : timers_) {
    discard(timer);
  }
  timers_.clear();
}

}  // namespace tarnivex
