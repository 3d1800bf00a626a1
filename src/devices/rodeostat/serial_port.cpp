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

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>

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

bool isPseudoTerminal(const std::string& path) { return path.rfind("/dev/pts/", 0) == 0; }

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

// Raw 115200 8N1 through termios, for the pseudo-terminals the serial-port
// library cannot open (it knows a port only by its entry in /sys).
bool configureRaw(int fd) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return false;
  ::cfmakeraw(&settings);
  ::cfsetispeed(&settings, B115200);
  ::cfsetospeed(&settings, B115200);
  settings.c_cflag |= CLOCAL | CREAD;
  return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

std::string libraryError() {
  char* message = sp_last_error_message();
  std::string text = message != nullptr ? message : "unknown error";
  sp_free_error_message(message);
  return text;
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

SerialPort::SerialPort(std::string path, sp_port* port, int fd)
    : path_(std::move(path)), port_(port), fd_(fd) {}

SerialPort::~SerialPort() {
  // A pseudo-terminal keeps its state past the last close: the exclusive
  // mode goes with the claim.
  if (exclusive_) ::ioctl(fd_, TIOCNXCL);
  if (port_ != nullptr) {
    sp_close(port_);
    sp_free_port(port_);
  } else if (fd_ >= 0) {
    ::close(fd_);
  }
}

std::unique_ptr<SerialPort> SerialPort::open(const std::string& path, Opened& opened,
                                             std::string& problem) {
  opened = Opened::Failed;
  problem = portNameProblem(path);
  if (!problem.empty()) return nullptr;
  sp_port* port = nullptr;
  int fd = -1;
  if (isPseudoTerminal(path)) {
    fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      problem = path + ": " + std::strerror(errno);
      return nullptr;
    }
  } else {
    if (sp_get_port_by_name(path.c_str(), &port) != SP_OK) {
      problem = path + ": " + libraryError();
      return nullptr;
    }
    if (sp_open(port, SP_MODE_READ_WRITE) != SP_OK) {
      problem = path + ": " + libraryError();
      sp_free_port(port);
      return nullptr;
    }
    sp_get_port_handle(port, &fd);
  }
  std::unique_ptr<SerialPort> result(new SerialPort(path, port, fd));
  // The lock first: a port another program of ours holds is left as it is.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    opened = errno == EWOULDBLOCK ? Opened::Busy : Opened::Failed;
    problem = path + " is held by another program";
    return nullptr;
  }
  bool configured = false;
  if (port != nullptr) {
    configured = sp_set_baudrate(port, 115200) == SP_OK && sp_set_bits(port, 8) == SP_OK &&
                 sp_set_parity(port, SP_PARITY_NONE) == SP_OK &&
                 sp_set_stopbits(port, 1) == SP_OK &&
                 sp_set_flowcontrol(port, SP_FLOWCONTROL_NONE) == SP_OK;
    if (!configured) problem = path + ": " + libraryError();
  } else {
    configured = configureRaw(fd);
    if (!configured) problem = path + ": " + std::strerror(errno);
  }
  if (!configured) return nullptr;
  result->exclusive_ = ::ioctl(fd, TIOCEXCL) == 0;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  ::tcflush(fd, TCIOFLUSH);
  opened = Opened::Yes;
  problem.clear();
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

std::string otherHolderOf(const std::string& path) {
  struct stat device {};
  if (!portNameProblem(path).empty() || ::stat(path.c_str(), &device) != 0) return {};
  const std::string self = std::to_string(::getpid());
  DIR* processes = ::opendir("/proc");
  if (processes == nullptr) return {};
  std::string holder;
  while (holder.empty()) {
    const dirent* process = ::readdir(processes);
    if (process == nullptr) break;
    const std::string pid = process->d_name;
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos || pid == self) {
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
          opened.st_rdev == device.st_rdev) {
        std::ifstream comm("/proc/" + pid + "/comm");
        std::getline(comm, holder);
        if (holder.empty()) holder = "another program";
        break;
      }
    }
    ::closedir(descriptors);
  }
  ::closedir(processes);
  return holder;
}

}  // namespace tarnivex::rodeostat
