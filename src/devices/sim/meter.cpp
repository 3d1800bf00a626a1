/*
 * Turns the state of the simulated instrument into a line of text, and fetches such a line from
 * the process that drives the instrument. readMeter() and meterLine() work purely on the values
 * passed in. askMeter() connects to the address from meterAddress(), checks the peer's user before
 * reading, and accepts the answer only once its closing newline has arrived.
 */
#include "devices/sim/meter.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "devices/sim/claim_registry.h"

namespace tarnivex::sim {

namespace {

struct CurrentUnit {
  double factor;
  const char* text;
};
constexpr std::array<CurrentUnit, 5> kCurrentUnits{{
    {1.0, "A"},
    {1e-3, "mA"},
    {1e-6, "uA"},
    {1e-9, "nA"},
    {1e-12, "pA"},
}};

// Waits for the answer at most this long: the driving program answers from
// a thread of its own at once.
constexpr int kAnswerTimeoutMs = 2000;

std::string formatted(const char* format, double value, const char* unit) {
  // snprintf cuts the text at 63 characters, so a huge value is shortened and cannot overrun the
  // buffer.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value, unit);
  return buffer;
}

}  // namespace

MeterReading readMeter(const MeterState& state, double t) {
  if (!state.cell.connected()) return {};
  // The volts come from the state, which includes the range's errors, and not from the potential
  // stored in the cell.
  return {true, state.potential, state.cell.current(t, state.matchedOhms)};
}

std::string meterLine(const MeterReading& reading) {
  std::string line = formatted("%.3f %s", reading.volts * 1000.0, "mV");
  const double magnitude = std::fabs(reading.amperes);
  // Currents too small for any threshold stay in pA: 5e-13 A reads "0.500 pA".
  const CurrentUnit* unit = &kCurrentUnits.back();
  // The units run from large to small and the first match wins. 999.9996 uA already passes the mA
  // threshold of 0.9999995 mA and reads "1.000 mA", not "1000.000 uA".
  for (const CurrentUnit& candidate : kCurrentUnits) {
    // Rounded to three decimals, the number stays below 1000.
    if (magnitude >= candidate.factor * (1 - 5e-7)) {
      unit = &candidate;
      break;
    }
  }
  // Zero matches no threshold and would otherwise read in pA; it is shown as "0.000 nA".
  if (magnitude == 0) unit = &kCurrentUnits[3];
  line += "  " + formatted("%.3f %s", reading.amperes / unit->factor, unit->text);
  if (!reading.connected) line += "  (electrodes off)";
  return line;
}

std::string meterAddress(std::string_view instrument, uid_t user) {
  return instrumentAddressPrefix(instrument, user) + "meter";
}

namespace {

// Whether the process at the other end of the connection runs as this
// process's user.
bool answeredByThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == ::geteuid();
}

}  // namespace

std::optional<std::string> askMeter(std::string_view instrument) {
  const std::string name = meterAddress(instrument);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (name.size() + 1 > sizeof address.sun_path) return std::nullopt;
  // Copied from the second byte on: the zero left in the first one marks the address as abstract.
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  std::optional<std::string> answer;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
      answeredByThisUser(fd)) {
    std::string text;
    char buffer[256];
    pollfd ready{fd, POLLIN, 0};
    // The answer may come in pieces, so reading goes on until the peer closes, a wait runs out or
    // an error occurs.
    while (::poll(&ready, 1, kAnswerTimeoutMs) > 0) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    // Text without a final newline was cut short and is dropped, which leaves the answer at
    // nullopt.
    if (!text.empty() && text.back() == '\n') {
      text.pop_back();
      answer = text;
    }
  }
  ::close(fd);
  return answer;
}

}  // namespace tarnivex::sim
