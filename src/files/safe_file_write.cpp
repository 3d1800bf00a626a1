#include "files/safe_file_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_set>
#include <vector>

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

constexpr std::string_view kTemporaryMark = ".tmp-";
// The temporary name holds at most this much of the target's name.
constexpr std::size_t kLongestTemporaryBase = 200;
// The most digits a process id and the counter take.
constexpr std::size_t kLongestNumber = 10;

// The temporary files of a save are named "." + the target's name + ".tmp-"
// + the writing process's id + "-" + a counter.
std::string temporaryName(const std::string& dir, const std::string& base, unsigned counter) {
  return dir + "." + base + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
         std::to_string(counter);
}

bool allDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in a temporary file name of the program's own making; 0
// for any other name.
pid_t writerOf(std::string_view name) {
  if (name.size() < 2 || name.front() != '.') return 0;
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark < 2) return 0;
  const std::string_view rest = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || !allDigits(rest.substr(0, dash)) ||
      !allDigits(rest.substr(dash + 1)) || dash > 9) {
    return 0;
  }
  return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

// The folders whose stale temporaries this process has removed, by their
// full path with every link resolved, so that one folder reached by two
// names counts once. A folder is listed once a run, so that a save into a
// folder of many files does not read the whole folder every time; what a
// writer killed after that listing leaves stays until the next run's first
// save there. A leftover is stale only when its writing process no longer
// exists, so another program run saving into the same folder at the same
// time never loses its temporary file.
class CleanedFolders {
 public:
  // True when dir was not cleaned yet in this run; it counts as cleaned
  // from then on. A folder whose full path cannot be found is cleaned at
  // every save.
  bool claim(const std::string& dir) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(dir.c_str(), nullptr), &std::free);
    if (!real) return true;
    const std::lock_guard<std::mutex> lock(mutex_);
    return folders_.insert(real.get()).second;
  }
  // Forgets dir again, after a listing that could not be made.
  void release(const std::string& dir) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(dir.c_str(), nullptr), &std::free);
    if (!real) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    folders_.erase(real.get());
  }

 private:
  std::mutex mutex_;
  std::unordered_set<std::string> folders_;
};

CleanedFolders& cleanedFolders() {
  static CleanedFolders* folders = new CleanedFolders;
  return *folders;
}

// Removes the temporary files that a save killed before it could clean up
// left in dir, the first time this run saves into dir: only plain files of
// the program's own naming whose writing process no longer exists. A live
// process (this one included) may still be writing its own.
void removeStaleTemporaries(const std::string& dir) {
  struct CloseDir {
    void operator()(DIR* d) const { ::closedir(d); }
  };
  if (!cleanedFolders().claim(dir)) return;
  const std::unique_ptr<DIR, CloseDir> folder(::opendir(dir.c_str()));
  if (!folder) {
    cleanedFolders().release(dir);
    return;
  }
  while (const dirent* entry = ::readdir(folder.get())) {
    const std::string_view name = entry->d_name;
    const pid_t writer = writerOf(name);
    if (writer <= 0 || writer == ::getpid()) continue;
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
    struct stat info {};
    if (::fstatat(::dirfd(folder.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode)) {
      continue;
    }
    // A leftover that cannot be removed stays; the save goes on.
    (void)::unlinkat(::dirfd(folder.get()), entry->d_name, 0);
  }
}

// Gives the new file the old one's owner and group, as far as the user may
// set them: the superuser both, the owner a group of its own.
void keepOwner(int fd, const struct stat& old) {
  if (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) return;
  if (::fchown(fd, old.st_uid, old.st_gid) == 0) return;
  (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// Creates a new, empty temporary file beside target; fd < 0 on failure
// with errno set.
int createTemporary(const std::string& target, std::string& name) {
  // Shared by the saves of every thread (outputs are written side by side).
  static std::atomic<unsigned> counter = 0;
  std::string dir = directoryOf(target);
  if (dir != "/") dir += '/';
  // Keep the name within the file-name limit whatever the target's length.
  const std::string base = baseNameOf(target).substr(0, kLongestTemporaryBase);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = temporaryName(dir, base, counter++);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void syncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename has taken place; a directory that cannot be synced leaves it
  // to the system's own write-back, which is all that can be done here.
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeAllBytes(int fd, std::span<const std::uint8_t> bytes) {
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

std::size_t longestTemporaryPath(const std::string& target) {
  const std::string dir = directoryOf(target);
  return dir.size() + 1 + 1 + std::min(baseNameOf(target).size(), kLongestTemporaryBase) +
         kTemporaryMark.size() + kLongestNumber + 1 + kLongestNumber;
}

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

  removeStaleTemporaries(directoryOf(target));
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
  if (exists) {
    // The owner first: a change of owner clears the set-id bits, which the
    // mode then restores.
    keepOwner(fd, old);
    (void)::fchmod(fd, old.st_mode & 07777);
  }
  if (!writeAllBytes(fd, bytes)) return abandon("writing failed");
  if (sync != FileSync::Skip && ::fsync(fd) != 0) return abandon("writing to the disk failed");
  if (::close(fd) != 0) return discard("writing failed");
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    return discard("the new file could not take the old one's place");
  }
  if (sync == FileSync::Durable) syncDirectory(directoryOf(target));
  return {};
}

void syncFolders(std::span<const std::string> paths) {
  std::vector<std::string> folders;
  for (const std::string& path : paths) {
    std::string dir = directoryOf(targetOf(path));
    if (std::find(folders.begin(), folders.end(), dir) == folders.end()) {
      folders.push_back(std::move(dir));
    }
  }
  for (const std::string& dir : folders) syncDirectory(dir);
}

}  // namespace tarnivex
