#pragma once

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/system_services.h"

namespace tarnivex::testing {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnivex-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Names of everything in the folder.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_)) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }

 private:
  std::string path_;
};

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// File services on real folders with a free space the test sets.
class FakeSystem : public SystemServices {
 public:
  FakeSystem(std::string current, std::string startup)
      : current_(std::move(current)), startup_(std::move(startup)) {}

  std::string currentDirectory() const override { return current_; }
  bool setCurrentDirectory(const std::string& path) override {
    current_ = path;
    return true;
  }
  std::string startupDirectory() const override { return startup_; }
  std::optional<std::uint64_t> freeSpace(const std::string&) const override { return free; }
  bool fileExists(const std::string& path) const override {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }
  DateTime now() const override { return {}; }
  std::int64_t milliseconds() const override { return 0; }

  std::optional<std::uint64_t> free = std::uint64_t{1} << 30;

 private:
  std::string current_;
  std::string startup_;
};

// A disk that fills at a size: while it lives, no file of the process grows
// past `bytes` (the kernel's file size limit, RLIMIT_FSIZE). A write that
// crosses it writes what fits and the next one fails, as on a disk that
// runs full. Gone, the room is back.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes) {
    // The limit's signal would end the process; ignored, the write fails.
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() { lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool ok() const { return ok_; }
  void lift() {
    if (!ok_) return;
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
    ok_ = false;
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = SIG_DFL;
  bool ok_ = false;
};

}  // namespace tarnivex::testing
