/*
 * Opens both ends of a pseudo-terminal in the constructor and starts one thread that cuts the
 * incoming bytes into lines and answers each one. serve() reads, answer() parses a line and picks
 * its fault, respond() reads or changes the cell's state, and write() sends the reply. The public
 * methods reach that thread through mutex_, which guards the faults, the received lines and the
 * cell, and through two atomic flags for stopping and dropping. respond(), currentNow() and
 * rangeFullScale() run with mutex_ already held and take no lock themselves.
 */
#include "support/rodeostat_emulator/rodeostat_emulator.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace tarnivex::rodeostat {

namespace {

// The charging spike: a step of the potential drives this resistance at
// first, decaying with this time constant.
constexpr double kSpikeOhms = 1e3;
constexpr double kSpikeSeconds = 0.02;

// Full scales in volts. voltRange_ starts as "1V" and changes only to a name found here, so the
// at() calls below find their entry.
const std::map<std::string, double> kVoltRanges{
    {"1V", 1.0}, {"2V", 2.0}, {"5V", 5.0}, {"10V", 10.0}};
// Full scales in amperes. 1uA and 10uA stand in both current tables, the other names in one only,
// so a name has to be looked up in the table of the variant in use.
const std::map<std::string, double> kMicroAmpRanges{
    {"1uA", 1e-6}, {"10uA", 1e-5}, {"100uA", 1e-4}, {"1000uA", 1e-3}};
const std::map<std::string, double> kNanoAmpRanges{
    {"60nA", 6e-8}, {"100nA", 1e-7}, {"1uA", 1e-6}, {"10uA", 1e-5}};

}  // namespace

RodeostatEmulator::RodeostatEmulator(Options options)
    : options_(std::move(options)), stepTime_(std::chrono::steady_clock::now()) {
  // Starts in the widest range of the variant. A variant other than "nanoAmp" gets the microAmp
  // table everywhere.
  currRange_ = options_.variant == "nanoAmp" ? "10uA" : "1000uA";
  // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process, and
  // O_CLOEXEC keeps it out of the programs the test starts.
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  char name[128];
  if (::ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("no terminal name");
  path_ = name;
  // Raw from the start: no echo, no line editing, no translation of line
  // ends, as a USB serial device behaves. The far end stays open, as
  // openpty leaves it to socat.
  slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) throw std::runtime_error("the terminal does not open");
  termios settings{};
  // cfmakeraw only edits the structure; tcsetattr puts it into force. If the settings cannot be
  // read, the terminal keeps its defaults and the emulator starts all the same.
  if (::tcgetattr(slave_, &settings) == 0) {
    ::cfmakeraw(&settings);
    ::tcsetattr(slave_, TCSANOW, &settings);
  }
  // Started last, since serve() uses both descriptors at once and without a lock.
  thread_ = std::thread([this] { serve(); });
}

RodeostatEmulator::~RodeostatEmulator() {
  // The flag goes up before the join: serve() looks at it after each poll of at most 20 ms, and
  // write() gives up on it too. The descriptors are closed after the join, so the thread cannot
  // use a number that has been closed. One that is -1 was closed by a drop.
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

void RodeostatEmulator::misbehave(const std::string& command, Fault fault, int delayMs) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (fault == Fault::None) {
    // None removes the command's own entry, so a fault set for "" applies to it again.
    faults_.erase(command);
  } else {
    faults_[command] = {fault, delayMs};
  }
}

void RodeostatEmulator::dropLine() {
  // serve() clears the flag only after closing both ends, so the flag is also its acknowledgement.
  dropping_ = true;
  // The serving thread closes the terminal; wait until it has.
  while (dropping_ && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::vector<std::string> RodeostatEmulator::takeReceived() {
  const std::lock_guard<std::mutex> lock(mutex_);
  // Taken and emptied under one lock, so no line is lost or handed out twice.
  return std::exchange(received_, {});
}

// Plain Ohm's law: 0.5 V across the default 100e3 ohms gives 5e-6 A.
double RodeostatEmulator::steadyCurrent(double volts) const { return volts / options_.ohms; }

double RodeostatEmulator::volts() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return volts_;
}

bool RodeostatEmulator::connected() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return connected_;
}

double RodeostatEmulator::rangeFullScale() const {
  const auto& ranges = options_.variant == "nanoAmp" ? kNanoAmpRanges : kMicroAmpRanges;
  const auto found = ranges.find(currRange_);
  return found != ranges.end() ? found->second : 0.0;
}

double RodeostatEmulator::currentNow() const {
  // Hardware before 0.2 has no switch: its electrodes are always on.
  const bool switched = options_.hardwareVersion >= "0.2";
  // With the electrodes switched off no current flows, whatever potential is set.
  if (switched && !connected_) return 0;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - stepTime_).count();
  // A step from 0 to 1 V across 100e3 ohms reads 10 uA steady plus 1 mA of spike at first. After
  // 20 ms the spike is down to about 368 uA, after 100 ms to about 7 uA.
  const double amperes =
      volts_ / options_.ohms + stepVolts_ / kSpikeOhms * std::exp(-seconds / kSpikeSeconds);
  // The amplifier saturates at the end of its range.
  const double limit = rangeFullScale();
  // Cut on both sides: in the 100uA range the first reading after that step is 1e-4 A.
  return std::fmax(-limit, std::fmin(limit, amperes));
}

void RodeostatEmulator::write(const std::string& line) {
  std::string_view rest(line);
  while (!rest.empty() && !stopping_) {
    // The terminal may take only part of the line, so the rest is offered again. EAGAIN and EINTR
    // are retried; another error drops what is left.
    const ssize_t n = ::write(master_, rest.data(), rest.size());
    if (n > 0) {
      rest.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return;
    }
  }
}

// ok comes in true; a refusal sets it to false with the reason in why, and the returned value is
// then ignored. The set and get forms of a command share a branch, so the reply to a set shows the
// value really in force.
nlohmann::json RodeostatEmulator::respond(const std::string& command, const nlohmann::json& request,
                                          bool& ok, std::string& why) {
  nlohmann::json response{{"command", command}};
  const auto textArgument = [&](const char* field) {
    const auto found = request.find(field);
    // A missing field or one that is not a string becomes empty text, which no range table holds,
    // so it is refused as an unknown range.
    return found != request.end() && found->is_string() ? found->get<std::string>() : std::string();
  };
  if (command == "getVariant") {
    response["variant"] = options_.variant;
  } else if (command == "getVersion") {
    response["version"] = options_.firmwareVersion;
  } else if (command == "getHardwareVersion") {
    response["version"] = options_.hardwareVersion;
  } else if (command == "setVoltRange" || command == "getVoltRange") {
    if (command == "setVoltRange") {
      const std::string range = textArgument("voltRange");
      if (kVoltRanges.count(range) == 0) {
        ok = false;
        why = "unknown voltRange";
        return {};
      }
      voltRange_ = range;
      const double limit = kVoltRanges.at(range);
      // A narrower range cuts the potential already set: 3 V becomes 2 V on going to "2V".
      volts_ = std::fmax(-limit, std::fmin(limit, volts_));
    }
    response["voltRange"] = voltRange_;
  } else if (command == "setVolt" || command == "getVolt") {
    if (command == "setVolt") {
      const auto v = request.find("v");
      if (v == request.end() || !v->is_number()) {
        ok = false;
        why = "v missing";
        return {};
      }
      const double limit = kVoltRanges.at(voltRange_);
      // Too large a potential is clamped, not refused: 1.5 in the "1V" range sets and reports 1.
      const double set = std::fmax(-limit, std::fmin(limit, v->get<double>()));
      // Must be taken before volts_ is overwritten: from 0.2 to 0.5 V the step is 0.3 V, and the
      // spike starts from that size.
      stepVolts_ = set - volts_;
      stepTime_ = std::chrono::steady_clock::now();
      volts_ = set;
    }
    response["v"] = volts_;
  } else if (command == "setCurrRange" || command == "getCurrRange") {
    if (command == "setCurrRange") {
      const std::string range = textArgument("currRange");
      const auto& ranges = options_.variant == "nanoAmp" ? kNanoAmpRanges : kMicroAmpRanges;
      if (ranges.count(range) == 0) {
        ok = false;
        why = "unknown currRange";
        return {};
      }
      currRange_ = range;
    }
    response["currRange"] = currRange_;
  } else if (command == "getCurr") {
    // The reply is in microamperes: 1e-5 A is sent as 10.
    response["i"] = currentNow() * 1e6;
  } else if (command == "getRefVolt") {
    response["r"] = connected_ || options_.hardwareVersion < "0.2" ? volts_ : 0.0;
  } else if ((command == "setAllElectConnected" || command == "getAllElectConnected") &&
             options_.hardwareVersion >= "0.2") {
    // Older hardware does not get here; both commands end as unknown there.
    if (command == "setAllElectConnected") {
      const auto value = request.find("connected");
      if (value == request.end() || !value->is_boolean()) {
        ok = false;
        why = "connected missing";
        return {};
      }
      connected_ = value->get<bool>();
    }
    response["connected"] = connected_;
  } else if (command == "stopTest") {
    testRunning_ = false;
  } else {
    ok = false;
    why = "unknown command";
    return {};
  }
  return response;
}

void RodeostatEmulator::answer(const std::string& line) {
  // The last argument turns parse exceptions off: broken text gives a discarded value, which is no
  // object, so command stays empty.
  const nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
  std::string command;
  if (request.is_object() && request.contains("command") && request["command"].is_string()) {
    command = request["command"].get<std::string>();
  }
  std::pair<Fault, int> fault{Fault::None, 0};
  nlohmann::json reply;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Recorded before any fault is applied, so unanswered and malformed lines show up in
    // takeReceived() too.
    received_.push_back(line);
    // A fault for this very command goes before the one set for every command.
    if (const auto found = faults_.find(command); found != faults_.end()) {
      fault = found->second;
    } else if (const auto every = faults_.find(""); every != faults_.end()) {
      fault = every->second;
    }
    bool ok = !command.empty();
    std::string why = ok ? "" : "bad command";
    // The command is carried out before the fault shapes the reply: a refused or silent setVolt
    // still moves the potential.
    nlohmann::json response = ok ? respond(command, request, ok, why) : nlohmann::json();
    if (fault.first == Fault::Refuse) {
      ok = false;
      why = "refused on demand";
    }
    if (ok) {
      if (fault.first == Fault::Wrong) response["command"] = "getVolt";
      reply = {{"success", true}, {"response", response}};
    } else {
      reply = {{"success", false}, {"message", why}, {"response", nlohmann::json::object()}};
    }
  }
  // The lock is released by now, so a late answer does not hold up volts() or takeReceived(). It
  // does hold up the serving thread, and later commands wait their turn.
  switch (fault.first) {
    case Fault::Silent:
      return;
    case Fault::Late:
      std::this_thread::sleep_for(std::chrono::milliseconds(fault.second));
      break;
    case Fault::Garbage:
      write("\x01#garbage{\"success\n");
      return;
    default:
      break;
  }
  // dump() without an indent stays on one line and escapes line ends inside strings, so the
  // newline marks the end of the reply.
  write(reply.dump() + "\n");
}

void RodeostatEmulator::serve() {
  std::string pending;
  while (!stopping_) {
    if (dropping_) {
      // Both ends go: the program's end of the line hangs up.
      ::close(master_);
      master_ = -1;
      ::close(slave_);
      slave_ = -1;
      // Cleared last, as this releases dropLine().
      dropping_ = false;
      return;
    }
    pollfd waiting{master_, POLLIN, 0};
    // The timeout bounds how long a stop or a drop goes unnoticed while the line is idle.
    const int ready = ::poll(&waiting, 1, 20);
    if (ready <= 0) continue;
    if ((waiting.revents & POLLIN) == 0) {
      // No one has the port open.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    char buffer[512];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    pending.append(buffer, static_cast<std::size_t>(n));
    // One read may bring several lines or only part of one; an unfinished tail stays in pending
    // until its newline arrives.
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) answer(line);
    }
  }
}

}  // namespace tarnivex::rodeostat
