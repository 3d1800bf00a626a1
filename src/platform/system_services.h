#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarnivex {

// Calendar date and time of day as the system clock gives them.
struct DateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The file system and clock services the program needs. The program uses
// one instance; tests replace it with a scripted one.
class SystemServices {
 public:
  virtual ~SystemServices() = default;

  virtual std::string currentDirectory() const = 0;
  virtual bool setCurrentDirectory(const std::string& path) = 0;
  // The directory the program was started in.
  virtual std::string startupDirectory() const = 0;
  // Free bytes on the drive that holds folder (relative names: from the
  // current directory); nullopt when unknown.
  virtual std::optional<std::uint64_t> freeSpace(const std::string& folder) const = 0;
  // True when a plain file of that name exists (relative names: in the
  // current directory); a directory does not count.
  virtual bool fileExists(const std::string& path) const = 0;
  virtual DateTime now() const = 0;
  // A free-running millisecond clock from a monotonic source.
  virtual std::int64_t milliseconds() const = 0;
};

}  // namespace tarnivex
