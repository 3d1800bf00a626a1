#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnivex::testing {

// A small file system of its own (tmpfs) mounted on a fresh folder under
// the temporary folder, as a user's small or nearly full disk; unmounted and
// removed afterwards. Mounting needs the privilege to mount: where it is
// not granted, mounted() is false and the test skips.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(std::size_t bytes = 256 * 1024) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarnivex-fs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = ::mount("tarnivex-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                       options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) ::rmdir(path_.c_str());
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  // Fills the room that is left with a file "filler" until the file system
  // answers that no space is left; true when it did.
  bool fill() const {
    const int fd = ::open(file("filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return false;
    const std::vector<char> block(4096, 'x');
    for (std::size_t size = block.size(); size > 0; size /= 2) {
      while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
      }
    }
    const bool full = ::write(fd, block.data(), 1) < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
  }
  // Mounts the file system again read-only; true when it is.
  bool makeReadOnly() const {
    return ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                   nullptr) == 0;
  }

 private:
  std::string path_;
  bool mounted_ = false;
};

}  // namespace tarnivex::testing
