#include "devices/module_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace tarnivex {

namespace {

std::string executablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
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

std::string installedModuleDirectory() { return TARNIVEX_INSTALLED_MODULE_DIR; }

std::string programModuleDirectory() {
  const std::string executable = executablePath();
  const std::size_t slash = executable.rfind('/');
  if (!executable.empty() && executable.front() == '/' && slash != std::string::npos) {
    const std::string beside = executable.substr(0, slash) + "/modules";
    if (isDirectory(beside)) return beside;
  }
  return installedModuleDirectory();
}

}  // namespace tarnivex
