#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sp_port;

namespace tarnivex::rodeostat {

// One serial port held exclusively from open to close: an advisory lock
// that every program of ours takes, and the terminal's exclusive mode for
// the others. The lock goes with the descriptor, so it dies with the
// process. Reads and writes never wait past the time they are given.
class SerialPort {
 public:
  enum class Opened { Yes, Busy, Failed };
  enum class Io { Done, TimedOut, Lost };

  // Opens path (a character device under /dev/) at 115200 baud, 8 data
  // bits, no parity, one stop bit, no flow control, raw. Busy when another
  // program holds it; Failed with the reason in problem otherwise.
  static std::unique_ptr<SerialPort> open(const std::string& path, Opened& opened,
                                          std::string& problem);
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  Io write(std::string_view bytes, int timeoutMs);
  // One line without its line end ("\n" or "\r\n").
  Io readLine(std::string& line, int timeoutMs);
  // Drops whatever has arrived and not been read.
  void discardInput();

  const std::string& path() const { return path_; }

 private:
  SerialPort(std::string path, sp_port* port, int fd);

  std::string path_;
  sp_port* port_;  // null for a pseudo-terminal, which the library does not know
  int fd_;
  bool exclusive_ = false;  // this port set the terminal's exclusive mode
  std::string pending_;
};

// The checks a port name passes before it is opened: an absolute path under
// /dev/ that names a character device. Empty when it passes, else why not.
std::string portNameProblem(const std::string& path);

// The USB serial ports of the machine, as the serial-port library lists them.
std::vector<std::string> usbSerialPorts();

// The name of another process that has the device open ("minicom"), empty
// when no other process has. This process is never named.
std::string otherHolderOf(const std::string& path);

}  // namespace tarnivex::rodeostat
