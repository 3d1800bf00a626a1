/*
 * Keeps the run timer and the one sleep of a run without a window. startRunTimer sets the first
 * tick, and wait() polls towards it, a deadline or a readable descriptor.
 */
#include "runner/headless_host.h"

#include <poll.h>

#include <cerrno>
#include <optional>

#include "resources/program_messages.h"

namespace tarnivex {

void HeadlessHost::startRunTimer(std::int32_t intervalMs) {
  interval_ = std::chrono::milliseconds(intervalMs < 1 ? 1 : intervalMs);
  nextTick_ = Clock::now() + interval_;
}

void HeadlessHost::showMessage(int code) {
  if (const std::optional<MessageSpec> spec = messageSpec(code)) {
    console_.message(spec->text);
  }
}

HeadlessHost::Wake HeadlessHost::wait(std::optional<Clock::time_point> deadline, int signalFd) {
  for (;;) {
    const Clock::time_point now = Clock::now();
    const bool tickFirst = nextTick_ && (!deadline || *nextTick_ <= *deadline);
    const std::optional<Clock::time_point> until = tickFirst ? nextTick_ : deadline;
    if (until && *until <= now) {
      if (!tickFirst) return Wake::Deadline;
      *nextTick_ += interval_;
      // With a 100 ms interval and a tick due at 1000, waking at 1030 keeps 1100 as the next;
      // waking at 1250 starts afresh at 1350.
      if (*nextTick_ < now) *nextTick_ = now + interval_;
      return Wake::Tick;
    }
    int timeoutMs = -1;
    if (until) {
      // Rounded up, so that the loop never wakes just short of the moment.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - now).count();
      // Longer sleeps are cut to a minute, which keeps the value within int; the loop then goes
      // round again.
      timeoutMs = left > 60000 ? 60000 : static_cast<int>(left);
    }
    pollfd signal{signalFd, POLLIN, 0};
    const int ready = ::poll(&signal, signalFd >= 0 ? 1 : 0, timeoutMs);
    if (ready > 0) return Wake::Signal;
    if (ready < 0 && errno != EINTR) return Wake::Signal;
  }
}

}  // namespace tarnivex
