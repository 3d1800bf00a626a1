#pragma once

#include "platform/system_services.h"

namespace tarnivex {

// SystemServices on the POSIX file system and clocks.
class PosixSystemServices : public SystemServices {
 public:
  // Records the current directory as the start-up directory.
  PosixSystemServices();

  std::string currentDirectory() const override;
  bool setCurrentDirectory(const std::string& path) override;
  std::string startupDirectory() const override { return startup_; }
  std::optional<std::uint64_t> freeSpace(const std::string& folder) const override;
  bool fileExists(const std::string& path) const override;
  DateTime now() const override;
  std::int64_t milliseconds() const override;

 private:
  std::string startup_;
};

}  // namespace tarnivex
