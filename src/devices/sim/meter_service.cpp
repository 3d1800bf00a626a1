/*
 * Answers each connection to an abstract Unix socket with one line from a background thread.
 * serve() takes the address and starts answer(), which polls the listener beside a pipe. publish()
 * replaces the state under the mutex; the thread copies it out before formatting and sending, so a
 * client never holds up a publisher. The destructor writes to the pipe, joins the thread and only
 * then closes the descriptors it polls.
 */
#include "devices/sim/meter_service.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace tarnivex::sim {

namespace {

int listenAbstract(const std::string& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The zero byte that marks an abstract address takes one place in sun_path, so a 108-byte field
  // leaves 107 for the name.
  if (name.size() + 1 > sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // Ends at the name's last byte: in an abstract address, trailing zeros would count as part of
  // the name.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
      ::listen(fd, 8) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

MeterService::MeterService(std::string_view instrument, SimClock& clock)
    : address_(meterAddress(instrument)), clock_(clock) {}

MeterService::~MeterService() {
  if (thread_.joinable()) {
    const char stop = 0;
    (void)!::write(wake_[1], &stop, 1);
    thread_.join();
  }
  for (int fd : {listener_, wake_[0], wake_[1]}) {
    if (fd >= 0) ::close(fd);
  }
}

bool MeterService::serve() {
  if (listener_ >= 0) return true;
  const int fd = listenAbstract(address_);
  if (fd < 0) return false;
  if (::pipe2(wake_, O_CLOEXEC) != 0) {
    ::close(fd);
    return false;
  }
  // Set only once the pipe exists too, so serving() stays false after a failure and serve() can be
  // tried again.
  listener_ = fd;
  thread_ = std::thread([this] { answer(); });
  return true;
}

void MeterService::publish(const MeterState& state) {
  const std::lock_guard<std::mutex> lock(mutex_);
  state_ = state;
}

void MeterService::answer() {
  for (;;) {
    pollfd watched[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(watched, 2, -1) < 0) continue;
    if (watched[1].revents != 0) return;
    if ((watched[0].revents & POLLIN) == 0) continue;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) continue;
    MeterState state;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      state = state_;
    }
    // The request carries nothing: the answer is the reading, one line.
    const std::string line = meterLine(readMeter(state, clock_.now())) + "\n";
    (void)!::send(client, line.data(), line.size(), MSG_NOSIGNAL);
    ::close(client);
  }
}

}  // namespace tarnivex::sim
