#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace tarnivex::rodeostat {

// A Rodeostat on a pseudo-terminal, for tests and benchmarks: it speaks the
// device's protocol (one JSON object a line each way) from a thread of its
// own, drives a simple cell, a resistor with a charging spike after every
// step of the potential, and misbehaves on demand. Like socat's pty and most
// device emulators it keeps both ends of the pseudo-terminal open for its
// whole life (openpty), so the port never hangs up between two programs.
class RodeostatEmulator {
 public:
  struct Options {
    std::string variant = "microAmp";  // or "nanoAmp"
    std::string hardwareVersion = "0.2";
    std::string firmwareVersion = "1.0.3";
    double ohms = 100e3;  // the cell's resistance
  };

  // What the device does with a command named in misbehave().
  enum class Fault {
    None,     // answers it
    Silent,   // never answers
    Late,     // answers after the delay
    Garbage,  // answers with a line that is no JSON
    Refuse,   // answers {"success": false, "message": ...}
    Wrong,    // answers as if it were another command
  };

  explicit RodeostatEmulator(Options options);
  RodeostatEmulator() : RodeostatEmulator(Options{}) {}
  ~RodeostatEmulator();
  RodeostatEmulator(const RodeostatEmulator&) = delete;
  RodeostatEmulator& operator=(const RodeostatEmulator&) = delete;

  // The port the program opens, /dev/pts/N.
  const std::string& path() const { return path_; }

  // From now on the command (every command for "") meets the fault.
  void misbehave(const std::string& command, Fault fault, int delayMs = 0);
  // Pulls the cable: the port hangs up for good.
  void dropLine();

  // The command lines received since the last call, oldest first.
  std::vector<std::string> takeReceived();

  // The cell current the device reads at the potential, in amperes, once
  // the charging spike has died away; 0 with the electrodes off.
  double steadyCurrent(double volts) const;
  double volts() const;
  bool connected() const;

 private:
  void serve();
  void answer(const std::string& line);
  nlohmann::json respond(const std::string& command, const nlohmann::json& request, bool& ok,
                         std::string& why);
  double currentNow() const;
  double rangeFullScale() const;
  void write(const std::string& line);

  Options options_;
  int master_ = -1;
  int slave_ = -1;  // the far end, kept open as socat keeps it
  std::string path_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> dropping_{false};

  mutable std::mutex mutex_;
  std::map<std::string, std::pair<Fault, int>> faults_;
  std::vector<std::string> received_;
  std::string voltRange_ = "1V";
  std::string currRange_;
  double volts_ = 0;
  double stepVolts_ = 0;  // the size of the last step of the potential
  std::chrono::steady_clock::time_point stepTime_;
  bool connected_ = false;
  bool testRunning_ = false;

  std::thread thread_;
};

}  // namespace tarnivex::rodeostat
