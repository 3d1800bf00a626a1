/*
 * Finds the driver modules' folder from the path of the running executable. When the kernel's link
 * cannot be read, executablePath gives an empty path, which moduleDirectoryFor answers with an
 * empty result.
 */
#include "devices/module_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace tarnivex {

namespace {

std::string executablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    // readlink cuts a long path without an error and adds no terminating zero. A result that fills
    // the whole buffer may be cut, so it is read again with twice the room.
    if (static_cast<std::size_t>(length) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string moduleDirectoryFor(const std::string& executable) {
  const std::filesystem::path program(executable);
  if (!program.is_absolute() || !program.has_filename()) return {};
  const std::filesystem::path folder = program.parent_path();
  const std::string beside = (folder / "modules").string();
  if (isDirectory(beside)) return beside;
  return (folder / TARNIVEX_MODULE_DIR_FROM_PROGRAM).lexically_normal().string();
}

std::string programModuleDirectory() { return moduleDirectoryFor(executablePath()); }

}  // namespace tarnivex
