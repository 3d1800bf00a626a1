/*
 * Reads and sleeps on CLOCK_MONOTONIC, so setting the wall clock disturbs neither.
 */
#include "devices/sim/sim_clock.h"

#include <time.h>

#include <cerrno>
#include <cmath>

namespace tarnivex::sim {

double MonotonicClock::now() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void MonotonicClock::sleep(double seconds) {
  // Written this way round so that NaN returns at once too.
  if (!(seconds > 0)) return;
  timespec deadline{};
  ::clock_gettime(CLOCK_MONOTONIC, &deadline);
  const double whole = std::floor(seconds);
  deadline.tv_sec += static_cast<time_t>(whole);
  deadline.tv_nsec += static_cast<long>((seconds - whole) * 1e9);
  // One carry is enough: 0.6 s plus 0.7 s gives 1.3e9 ns, hence one more second and 3e8 ns.
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  // The deadline is absolute, so resuming after a signal does not lengthen the wait.
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace tarnivex::sim
