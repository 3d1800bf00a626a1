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

#include "support/scripted_system_services.h"
#include "support/temp_dir.h"

namespace tarnivex::testing {

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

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
