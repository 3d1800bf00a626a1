/*
 * Answers questions about folders, disk space, files and time with direct POSIX calls and the
 * standard clocks; its one piece of state is the directory read at construction.
 */
#include "platform/posix_system_services.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <vector>

namespace tarnivex {

PosixSystemServices::PosixSystemServices() : startup_(currentDirectory()) {}

std::string PosixSystemServices::currentDirectory() const {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // ERANGE means the path did not fit, so the buffer doubles from 4096 to 8192 and so on; other
    // errors give an empty string.
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool PosixSystemServices::setCurrentDirectory(const std::string& path) {
  return ::chdir(path.c_str()) == 0;
}

std::optional<std::uint64_t> PosixSystemServices::freeSpace(const std::string& folder) const {
  struct statvfs info {};
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &info) != 0) return std::nullopt;
  // Widened before multiplying, so the product is computed in 64 bits.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

bool PosixSystemServices::fileExists(const std::string& path) const {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

DateTime PosixSystemServices::now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::int64_t PosixSystemServices::milliseconds() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace tarnivex
