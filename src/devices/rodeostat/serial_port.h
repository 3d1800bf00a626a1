#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivex::rodeostat {

// Where serial programs leave their UUCP lock files ("LCK..ttyACM0").
inline constexpr const char* kUucpLockDirectory = "/var/lock";

// One serial port claimed from open to close with a flock on the device, the
// lock every serial program of Linux honours: it goes with the descriptor,
// so it dies with the process, and it is never the terminal's exclusive
// mode, which would outlive a killed program on a pseudo-terminal. Reads and
// writes never wait past the time they are given.
class SerialPort {
 public:
  enum class Opened { Yes, Busy, Failed };
  enum class Io { Done, TimedOut, Lost };

  // Opens path (a character device under /dev/) at 115200 baud, 8 data
  // bits, no parity, one stop bit, no flow control, raw. Busy, with
  // problem "port held by minicom (pid 4711)", when another program holds
  // it as serial programs do (see portHolder); Failed with the reason in
  // problem otherwise. A port that is held is left exactly as it is.
  static std::unique_ptr<SerialPort> open(const std::string& path, Opened& opened,
                                          std::string& problem,
                                          const std::string& lockDirectory = kUucpLockDirectory);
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
  SerialPort(std::string path, int fd);

  std::string path_;
  int fd_;
  std::string pending_;
};

// The checks a port name passes before it is opened: an absolute path under
// /dev/ that names a character device. Empty when it passes, else why not.
std::string portNameProblem(const std::string& path);

// The USB serial ports of the machine, as the serial-port library lists them.
std::vector<std::string> usbSerialPorts();

// Who holds the port the way serial programs hold one, as "minicom (pid
// 4711)": a flock on the device, the terminal's exclusive mode set by
// another program, or a UUCP lock file in lockDirectory of a process that
// is alive. Empty when the port is free. A program that merely has the
// device open (an emulator on its own end of a pseudo-terminal) holds
// nothing.
std::string portHolder(const std::string& path,
                       const std::string& lockDirectory = kUucpLockDirectory);

}  // namespace tarnivex::rodeostat
