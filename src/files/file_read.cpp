#include "files/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tarnivex {

FileReadResult readFileStart(const std::string& path, std::size_t maxBytes) {
  FileReadResult result;
  // Non-blocking, so that opening a named pipe does not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.reason = std::strerror(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.reason = std::strerror(errno);
    ::close(fd);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.reason = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a plain file";
    ::close(fd);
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
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  result.longer = done > maxBytes;
  result.bytes.resize(done > maxBytes ? maxBytes : done);
  result.ok = true;
  return result;
}

}  // namespace tarnivex
