/*
 * Turns SIGINT and SIGTERM into a flag and a byte in a pipe, both file-wide because a signal
 * handler is given no object to work on.
 */
#include "runner/stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace tarnivex {

namespace {

int pipeEnds[2] = {-1, -1};
volatile sig_atomic_t signalled = 0;
struct sigaction previousInt {};
struct sigaction previousTerm {};

// Uses only write, which is allowed in a signal handler, and puts errno back because the
// interrupted code may be about to read it.
extern "C" void onStopSignal(int) {
  const int saved = errno;
  signalled = 1;
  const char byte = 1;
  // The pipe is non-blocking: once it holds a byte, more add nothing.
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
  errno = saved;
}

}  // namespace

StopSignals::StopSignals() {
  signalled = 0;
  // Made before the handlers are installed, so that onStopSignal has a pipe to write to from its
  // first call.
  if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
    pipeEnds[0] = pipeEnds[1] = -1;
    return;
  }
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ok_ = ::sigaction(SIGINT, &action, &previousInt) == 0 &&
        ::sigaction(SIGTERM, &action, &previousTerm) == 0;
}

StopSignals::~StopSignals() {
  ::sigaction(SIGINT, &previousInt, nullptr);
  ::sigaction(SIGTERM, &previousTerm, nullptr);
  for (int& end : pipeEnds) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

int StopSignals::fd() const { return pipeEnds[0]; }

bool StopSignals::received() const { return signalled != 0; }

}  // namespace tarnivex
