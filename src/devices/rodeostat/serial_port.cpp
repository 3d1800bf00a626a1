#include "devices/rodeostat/serial_port.h"

#include <dirent.h>
#include <fcntl.h>
#include <libserialport.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tarnivex::rodeostat {

namespace {

// A line longer than this is no answer of the device: it is handed on as
// it is, and fails to parse.
constexpr std::size_t kLongestLine = 4096;

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A terminal device: a pseudo-terminal's far end (majors 136 to 143) or a
// device of the tty subsystem, as /sys tells.
bool isTerminalDevice(dev_t device) {
  const unsigned number = major(device);
  if (number >= 136 && number <= 143) return true;
  const std::string link = "/sys/dev/char/" + std::to_string(number) + ":" +
                           std::to_string(minor(device)) + "/subsystem";
  char target[512];
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
  if (length <= 0) return false;
  const std::string_view subsystem(target, static_cast<std::size_t>(length));
  return subsystem.size() >= 4 && subsystem.substr(subsystem.size() - 4) == "/tty";
}

// Raw 115200 8N1 through termios, for every port: a USB serial device and a
// pseudo-terminal alike.
bool configureRaw(int fd) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return false;
  ::cfmakeraw(&settings);
  ::cfsetispeed(&settings, B115200);
  ::cfsetospeed(&settings, B115200);
  settings.c_cflag |= CLOCAL | CREAD;
  settings.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | CRTSCTS);
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

bool alive(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// "minicom (pid 4711)"; the process's name as it calls itself.
std::string describe(pid_t pid) {
  if (pid <= 0) return "another program";
  std::string name;
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::getline(comm, name);
  return (name.empty() ? std::string("another program") : name) + " (pid " + std::to_string(pid) +
         ")";
}

// The names a UUCP lock file of the device may have: the device's name
// under /dev/ with "/" as "_" ("LCK..ttyACM0", "LCK..pts_3") and its last
// part alone ("LCK..3"), for the device a link leads to as well.
std::vector<std::string> lockNames(const std::string& path) {
  std::vector<std::string> names;
  const auto add = [&](const std::string& device) {
    if (device.rfind("/dev/", 0) != 0) return;
    std::string flat = device.substr(5);
    for (char& c : flat) {
      if (c == '/') c = '_';
    }
    const std::string last = device.substr(device.rfind('/') + 1);
    for (const std::string& name : {flat, last}) {
      if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
      }
    }
  };
  add(path);
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    add(real);
    std::free(real);
  }
  return names;
}

// The live process of a UUCP lock file of the device; 0 when there is none,
// or only a stale one. The file holds the process number as ten ASCII
// digits and a line end, or, in the old binary form, as 4 bytes.
pid_t uucpLockOwner(const std::string& path, const std::string& lockDirectory) {
  for (const std::string& name : lockNames(path)) {
    std::ifstream file(lockDirectory + "/LCK.." + name, std::ios::binary);
    if (!file) continue;
    char bytes[64] = {};
    file.read(bytes, sizeof bytes - 1);
    const std::size_t length = static_cast<std::size_t>(file.gcount());
    std::string_view text(bytes, length);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    pid_t pid = 0;
    if (error == std::errc() && end != text.data()) {
      pid = static_cast<pid_t>(number);
    } else if (length == sizeof(std::int32_t)) {
      std::int32_t binary = 0;
      std::memcpy(&binary, bytes, sizeof binary);
      pid = binary;
    }
    if (pid != ::getpid() && alive(pid)) return pid;
  }
  return 0;
}

// Another process that has the device open: the one that set the exclusive
// mode is among them. With locked, only one whose descriptor holds a flock
// on it, as the descriptor's fdinfo tells ("lock: 1: FLOCK ..."). 0 when
// none can be seen.
bool holdsFlock(const std::string& pid, const char* descriptor) {
  std::ifstream info("/proc/" + pid + "/fdinfo/" + descriptor);
  std::string line;
  while (std::getline(info, line)) {
    if (line.rfind("lock:", 0) == 0 && line.find("FLOCK") != std::string::npos) return true;
  }
  return false;
}

pid_t openerOf(const std::string& path, bool locked = false) {
  struct stat device {};
  if (::stat(path.c_str(), &device) != 0) return 0;
  DIR* processes = ::opendir("/proc");
  if (processes == nullptr) return 0;
  pid_t found = 0;
  while (found == 0) {
    const dirent* process = ::readdir(processes);
    if (process == nullptr) break;
    const std::string pid = process->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos ||
        pid == std::to_string(::getpid())) {
      continue;
    }
    const std::string fdDirectory = "/proc/" + pid + "/fd";
    DIR* descriptors = ::opendir(fdDirectory.c_str());
    if (descriptors == nullptr) continue;
    while (const dirent* descriptor = ::readdir(descriptors)) {
      if (descriptor->d_name[0] == '.') continue;
      struct stat opened {};
      const std::string link = fdDirectory + "/" + descriptor->d_name;
      if (::stat(link.c_str(), &opened) == 0 && S_ISCHR(opened.st_mode) &&
          opened.st_rdev == device.st_rdev && (!locked || holdsFlock(pid, descriptor->d_name))) {
        found = static_cast<pid_t>(std::stol(pid));
        break;
      }
    }
    ::closedir(descriptors);
  }
  ::closedir(processes);
  return found;
}

// The process that holds the flock on the device: one whose descriptor of
// it holds the lock, else the one /proc/locks names (by the file system and
// inode of the device's node), which is the process that took the lock and
// may have handed it on to a child and ended; 0 when none is known.
pid_t flockOwner(const std::string& path) {
  if (const pid_t holder = openerOf(path, true); holder != 0) return holder;
  struct stat node {};
  if (::stat(path.c_str(), &node) != 0) return 0;
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    // "1: FLOCK  ADVISORY  WRITE 4711 00:05:1234 0 EOF"; a waiter's line
    // has "->" after the number.
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, where;
    fields >> number >> kind >> mode >> access >> pid >> where;
    if (kind != "FLOCK") continue;
    unsigned devMajor = 0, devMinor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(where.c_str(), "%x:%x:%llu", &devMajor, &devMinor, &inode) != 3) continue;
    if (devMajor == major(node.st_dev) && devMinor == minor(node.st_dev) && inode == node.st_ino) {
      const auto locker = static_cast<pid_t>(std::strtol(pid.c_str(), nullptr, 10));
      return alive(locker) ? locker : 0;
    }
  }
  return 0;
}

// The port opened as a claim opens it, and every way another program can
// hold it checked, in an order that leaves a held port untouched: its lock
// file, the exclusive mode (refused open, or, for root, whose open passes
// it, TIOCGEXCL), the flock. On success fd is open and holds the flock.
struct Access {
  int fd = -1;
  std::string holder;   // "minicom (pid 4711)" when held
  std::string problem;  // why the port could not be opened otherwise
};

Access openChecked(const std::string& path, const std::string& lockDirectory) {
  Access access;
  access.problem = portNameProblem(path);
  if (!access.problem.empty()) return access;
  if (const pid_t owner = uucpLockOwner(path, lockDirectory); owner != 0) {
    access.holder = describe(owner);
    return access;
  }
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == EBUSY) {
      access.holder = describe(openerOf(path));
    } else {
      access.problem = path + ": " + std::strerror(errno);
    }
    return access;
  }
  // Root's open passes the exclusive mode; the mode shows who set it only
  // by who has the port open. A mode no other process is left to hold (a
  // pseudo-terminal keeps it past its setter's end) holds nothing.
  int exclusive = 0;
  if (::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) {
    if (const pid_t setter = openerOf(path); setter != 0) {
      ::close(fd);
      access.holder = describe(setter);
      return access;
    }
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      access.holder = describe(flockOwner(path));
    } else {
      access.problem = path + ": " + std::strerror(error);
    }
    return access;
  }
  access.fd = fd;
  return access;
}

}  // namespace

std::string portNameProblem(const std::string& path) {
  if (path.rfind("/dev/", 0) != 0 || path.find("/../") != std::string::npos) {
    return "the port \"" + path + "\" is not a device under /dev/";
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "there is no port " + path;
  if (!S_ISCHR(info.st_mode) || !isTerminalDevice(info.st_rdev)) {
    return path + " is not a serial port";
  }
  return {};
}

SerialPort::SerialPort(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

// Closing the descriptor gives back the flock.
SerialPort::~SerialPort() { ::close(fd_); }

std::unique_ptr<SerialPort> SerialPort::open(const std::string& path, Opened& opened,
                                             std::string& problem,
                                             const std::string& lockDirectory) {
  opened = Opened::Failed;
  problem.clear();
  Access access = openChecked(path, lockDirectory);
  if (!access.holder.empty()) {
    opened = Opened::Busy;
    problem = "port held by " + access.holder;
    return nullptr;
  }
  if (access.fd < 0) {
    problem = std::move(access.problem);
    return nullptr;
  }
  std::unique_ptr<SerialPort> result(new SerialPort(path, access.fd));
  if (!configureRaw(access.fd)) {
    problem = path + ": " + std::strerror(errno);
    return nullptr;
  }
  ::tcflush(access.fd, TCIOFLUSH);
  opened = Opened::Yes;
  return result;
}

SerialPort::Io SerialPort::write(std::string_view bytes, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) return Io::Lost;
    pollfd waiting{fd_, POLLOUT, 0};
    const int ready = ::poll(&waiting, 1, remainingMs(deadline));
    if (ready == 0) return Io::TimedOut;
    if (ready < 0 && errno != EINTR) return Io::Lost;
    if ((waiting.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return Io::Lost;
  }
  return Io::Done;
}

SerialPort::Io SerialPort::readLine(std::string& line, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const std::size_t end = pending_.find('\n');
    if (end != std::string::npos || pending_.size() >= kLongestLine) {
      const std::size_t length = end != std::string::npos ? end : pending_.size();
      line.assign(pending_, 0, length);
      pending_.erase(0, end != std::string::npos ? end + 1 : length);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return Io::Done;
    }
    pollfd waiting{fd_, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, remainingMs(deadline));
    if (ready == 0) return Io::TimedOut;
    if (ready < 0) {
      if (errno == EINTR) continue;
      return Io::Lost;
    }
    if ((waiting.revents & POLLIN) == 0) return Io::Lost;  // hung up
    char buffer[512];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      pending_.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      return Io::Lost;  // end of file on a terminal: the line was hung up
    }
  }
}

void SerialPort::discardInput() {
  pending_.clear();
  ::tcflush(fd_, TCIFLUSH);
}

std::vector<std::string> usbSerialPorts() {
  std::vector<std::string> names;
  sp_port** ports = nullptr;
  if (sp_list_ports(&ports) != SP_OK) return names;
  for (sp_port** p = ports; *p != nullptr; ++p) {
    if (sp_get_port_transport(*p) == SP_TRANSPORT_USB) names.emplace_back(sp_get_port_name(*p));
  }
  sp_free_port_list(ports);
  return names;
}

std::string portHolder(const std::string& path, const std::string& lockDirectory) {
  Access access = openChecked(path, lockDirectory);
  // The check took the flock for a moment; closing gives it back.
  if (access.fd >= 0) ::close(access.fd);
  return access.holder;
}

}  // namespace tarnivex::rodeostat
