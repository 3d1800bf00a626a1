#include "files/safe_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tarnivex {

namespace {

std::string errorText(int error) { return std::strerror(error); }

SafeWriteStatus failure(std::string reason) { return {false, std::move(reason)}; }

// Resolves a symbolic link so that the file it names is replaced, not the
// link; any other path is used as given.
std::string targetOf(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new, empty temporary file beside target; fd < 0 on failure
// with errno set.
int createTemporary(const std::string& target, std::string& name) {
  static unsigned counter = 0;
  std::string dir = directoryOf(target);
  if (dir != "/") dir += '/';
  // Keep the name within the file-name limit whatever the target's length.
  const std::string base = baseNameOf(target).substr(0, 200);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name =
        dir + "." + base + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void syncDirectory(const std::string& target) {
  const int fd = ::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename has taken place; a directory that cannot be synced leaves it
  // to the system's own write-back, which is all that can be done here.
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

SafeWriteStatus replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                            FileSync sync) {
  if (path.empty()) return failure("no file name was given");
  const std::string target = targetOf(path);

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode)) return failure("a folder of that name is in the way");
    if (!S_ISREG(old.st_mode)) return failure("it is not a plain file");
    if (::access(target.c_str(), W_OK) != 0) {
      return failure(errno == EACCES ? std::string("the file is read-only") : errorText(errno));
    }
  }

  std::string temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) return failure("cannot create a file in its folder: " + errorText(errno));

  // Removes the temporary file after a failure, naming the failure and the
  // error it set; abandon() first closes the still open temporary file.
  auto discard = [&](std::string reason) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    return failure(std::move(reason) + ": " + errorText(saved));
  };
  auto abandon = [&](std::string reason) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return discard(std::move(reason));
  };
  if (exists) (void)::fchmod(fd, old.st_mode & 07777);
  if (!writeAll(fd, bytes)) return abandon("writing failed");
  if (sync == FileSync::Durable && ::fsync(fd) != 0) return abandon("writing to the disk failed");
  if (::close(fd) != 0) return discard("writing failed");
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    return discard("the new file could not take the old one's place");
  }
  if (sync == FileSync::Durable) syncDirectory(target);
  return {};
}

}  // namespace tarnivex
