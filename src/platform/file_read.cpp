#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/displayed_name.h"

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

// Where the symbolic link at path points, as it is written in the link.
std::string linkTarget(const std::string& path) {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < buffer.size()) {
      return std::string(buffer.data(), static_cast<std::size_t>(n));
    }
    buffer.resize(buffer.size() * 2);
  }
}

// Why the entry at path, whose own kind lstat gave, cannot be followed to a
// file: the link leads nowhere, or the system's reason.
std::string unreachableReason(const std::string& path, const struct stat& entry, int error) {
  if (S_ISLNK(entry.st_mode)) {
    // Said in a message, so shown as names are shown.
    const std::string target = displayedName(linkTarget(path));
    if (error == ENOENT) {
      return "it is a symbolic link to \"" + target + "\", which does not exist";
    }
    if (error == ELOOP) {
      return "it is a symbolic link to \"" + target + "\", which leads round in a loop";
    }
    return "it is a symbolic link to \"" + target +
           "\", which cannot be reached: " + std::strerror(error);
  }
  return std::strerror(error);
}

// Opens the plain file at path for reading only, after the checks that
// readFileStart describes, with what fstat says of it in info; -1 with
// absent and reason set when it is refused.
int openPlainFile(const std::string& path, struct stat& info, bool& absent, std::string& reason) {
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0) {
    absent = errno == ENOENT;
    reason = std::strerror(errno);
    return -1;
  }
  // What the name leads to, looked at before anything is opened: opening a
  // device can set it off (a serial port resets the instrument behind it).
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) {
    reason = unreachableReason(path, entry, errno);
    return -1;
  }
  if (!S_ISREG(target.st_mode)) {
    reason = notAFileReason(target.st_mode);
    return -1;
  }
  // Non-blocking, so that a named pipe put in the file's place meanwhile does
  // not wait for a writer; checked again on what was opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    reason = std::strerror(errno);
    return -1;
  }
  if (::fstat(fd, &info) != 0) {
    reason = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = notAFileReason(info.st_mode);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string notAFileReason(unsigned mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a plain file";
}

FileReadResult readFileStart(const std::string& path, std::size_t maxBytes) {
  FileReadResult result;
  struct stat info {};
  const int fd = openPlainFile(path, info, result.absent, result.reason);
  if (fd < 0) return result;
  const FdCloser closer(fd);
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

FileBlocksResult readFileBlocks(const std::string& path, std::size_t maxBytes,
                                const std::function<void(std::span<const std::uint8_t>)>& consume) {
  FileBlocksResult result;
  struct stat info {};
  const int fd = openPlainFile(path, info, result.absent, result.reason);
  if (fd < 0) return result;
  const FdCloser closer(fd);
  // The same reads as readFileStart's, up to one byte more than wanted, a
  // block at a time into memory that is used again for every block.
  std::array<std::uint8_t, kReadBlockSize> block;
  const std::size_t limit = maxBytes + 1;
  std::size_t done = 0;
  while (done < limit) {
    const std::size_t want = std::min(block.size(), limit - done);
    const ssize_t n = ::read(fd, block.data(), want);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.reason = std::strerror(errno);
      return result;
    }
    if (n == 0) break;
    const auto got = static_cast<std::size_t>(n);
    const std::size_t wanted = done < maxBytes ? std::min(got, maxBytes - done) : 0;
    if (wanted > 0) consume(std::span<const std::uint8_t>(block.data(), wanted));
    done += got;
  }
  result.longer = done > maxBytes;
  result.size = std::min(done, maxBytes);
  result.ok = true;
  return result;
}

std::string tooShortReason(std::size_t held, std::size_t needed, const std::string& record) {
  return "it holds " + std::to_string(held) + " bytes, fewer than the " + std::to_string(needed) +
         " of " + record;
}

}  // namespace tarnivex
