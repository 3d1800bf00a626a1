#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tarnivex {

namespace {

// Closes the descriptor on every way out of the read.
class FdCloser {
 public:
  explicit FdCloser(int fd) : fd_(fd) {}
  ~FdCloser() { ::close(fd_); }
  FdCloser(const FdCloser&) = delete;
  FdCloser& operator=(const FdCloser&) = delete;

 private:
  int fd_;
};

}  // namespace

FileReadResult readFileStart(const std::string& path, std::size_t maxBytes) {
  FileReadResult result;
  // Non-blocking, so that opening a named pipe does not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.reason = std::strerror(errno);
    return result;
  }
  const FdCloser closer(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.reason = std::strerror(errno);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.reason = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a plain file";
    return result;
  }
  // One byte more than wanted tells whether the file is longer. The buffer
  // starts at the file's size and grows should the file grow meanwhile.
  const std::size_t limit = maxBytes + 1;
  const auto size = static_cast<std::size_t>(info.st_size);
  result.bytes.resize(std::min(limit, size + 1));
  std::size_t done = 0;
  for (;;) {
    if (done == result.bytes.size()) {
      if (done == limit) break;
      result.bytes.resize(std::min(limit, done * 2));
    }
    const ssize_t n = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.reason = std::strerror(errno);
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  result.longer = done > maxBytes;
  result.bytes.resize(done > maxBytes ? maxBytes : done);
  result.ok = true;
  return result;
}

std::string tooShortReason(std::size_t held, std::size_t needed, const std::string& record) {
  return "it holds " + std::to_string(held) + " bytes, fewer than the " + std::to_string(needed) +
         " of " + record;
}

}  // namespace tarnivex
