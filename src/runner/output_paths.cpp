/*
 * Checks where outputs would go before they are written, and gives each objection as message text,
 * or nothing when there is none. outputProblem follows a symbolic link to its file, then tests the
 * name lengths, the file already there and the folder, and stops at the first trouble. outputClash
 * compares files by identity rather than by spelling. outputFor asks namesFolder whether a target
 * is a folder and, if so, builds a file name in it. Only makeOutputFolder changes the file system.
 */
#include "runner/output_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "files/file_result.h"
#include "files/safe_file_write.h"

namespace tarnivex {

std::string absolutePath(const std::string& path, const std::string& base) {
  if (path.empty() || path.front() == '/') return path;
  // Worked out on the text alone, without looking at links: "../a.txt" on "/data/run" gives
  // "/data/a.txt".
  return (std::filesystem::path(base) / path).lexically_normal().string();
}

bool isFolder(const std::string& path) {
  struct stat info {};
  // stat() follows links, so a link to a folder counts as one; a path that cannot be looked up
  // does not.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

std::string byteCount(std::size_t bytes) { return std::to_string(bytes) + " bytes"; }

// The longest name the system allows in folder (the file system's own
// limit where it tells one).
std::size_t nameLimit(const std::string& folder) {
  errno = 0;
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  // pathconf() gives -1 both for an error and for no fixed limit, and either way NAME_MAX is used.
  return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// Why the names of path, or of the temporary file a save writes beside
// the file it replaces (target), are longer than the system allows.
std::optional<std::string> nameLengthProblem(const std::string& path, const std::string& target,
                                             const std::string& folder) {
  // PATH_MAX counts the closing null byte, so where it is 4096 a path of 4095 bytes passes and one
  // of 4096 is refused.
  if (path.size() >= PATH_MAX) {
    return "the name has " + byteCount(path.size()) + ", more than the " + byteCount(PATH_MAX - 1) +
           " the system allows for a path";
  }
  const std::filesystem::path whole(path);
  const std::string last = whole.filename().string();
  const std::size_t limit = nameLimit(folder);
  for (const std::filesystem::path& part : whole) {
    const std::string name = part.string();
    if (name.size() <= limit) continue;
    return std::string(name == last ? "its own name" : "the folder name " + quotedFileName(name)) +
           " has " + byteCount(name.size()) + ", more than the " + byteCount(limit) +
           " the system allows for one name";
  }
  // A path that fits by itself can still fail here, because the temporary name is measured as
  // well.
  if (longestTemporaryPath(target) >= PATH_MAX) {
    return "the name is too long for the temporary file written beside it (" +
           byteCount(longestTemporaryPath(target)) + ", more than the " + byteCount(PATH_MAX - 1) +
           " the system allows for a path)";
  }
  return std::nullopt;
}

// Why an existing file (its status in info, after any link) cannot be
// replaced by a save.
std::optional<std::string> existingFileProblem(const std::string& target, const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device, not a file";
  if (S_ISFIFO(info.st_mode)) return "it is a named pipe, not a file";
  if (S_ISSOCK(info.st_mode)) return "it is a socket, not a file";
  if (!S_ISREG(info.st_mode)) return "it is not a plain file";
  // A file nobody may write is read-only for the superuser too, whom
  // access() lets write anything.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return "it is read-only";
  if (::access(target.c_str(), W_OK) != 0) {
    // Other reasons, such as a file system mounted read-only, are given in the system's own words.
    return errno == EACCES ? std::string("it is read-only") : std::string(std::strerror(errno));
  }
  return std::nullopt;
}

}  // namespace

bool namesFolder(const std::string& target) {
  // "out/" names a folder even before it exists, while "out" does so only once a folder of that
  // name is there.
  return (!target.empty() && target.back() == '/') || isFolder(target);
}

std::optional<std::string> makeOutputFolder(std::string_view option, const std::string& target) {
  if (target.empty() || target.back() != '/' || isFolder(target)) return std::nullopt;
  // Only the last level is made, so a missing parent is reported as a failure. EEXIST with a
  // folder in place means that it appeared after the test above, which is as good as having made
  // it.
  if (::mkdir(target.c_str(), 0777) == 0 || (errno == EEXIST && isFolder(target))) {
    return std::nullopt;
  }
  return "Cannot make the folder " + quotedFileName(target) + " for " + std::string(option) + ": " +
         std::strerror(errno);
}

std::optional<std::string> outputProblem(std::string_view kind, const std::string& path) {
  const std::string start = "Cannot write the " + std::string(kind) + " " + quotedFileName(path);
  const auto refuse = [&start](const std::string& why) { return start + ": " + why; };

  // A save writes the file a symbolic link names, in that file's folder.
  std::string target = path;
  struct stat link {};
  // lstat() looks at the link itself, where stat() would already describe the file behind it.
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    struct stat named {};
    if (real && ::stat(real.get(), &named) == 0) {
      target = real.get();
      // Following a link that another user may have planted, or writing
      // another user's file through one, is refused.
      if (link.st_uid != ::geteuid()) {
        return refuse("it is a symbolic link of another user (to " + quotedFileName(target) + ")");
      }
      if (named.st_uid != ::geteuid()) {
        return refuse("it is a symbolic link to " + quotedFileName(target) +
                      ", a file of another user");
      }
    }
  }
  std::string folder = std::filesystem::path(target).parent_path().string();
  // A bare "a.txt" has an empty parent path, which stat() would reject; it stands for the current
  // directory.
  if (folder.empty()) folder = ".";
  if (std::optional<std::string> tooLong = nameLengthProblem(path, target, folder)) {
    return refuse(*tooLong);
  }

  struct stat info {};
  // Failing here is no objection: the file may simply be new, and a folder that cannot be reached
  // is reported below.
  if (::stat(target.c_str(), &info) == 0) {
    if (std::optional<std::string> problem = existingFileProblem(target, info)) {
      return refuse(*problem);
    }
  }
  if (::stat(folder.c_str(), &info) != 0) {
    return refuse("the folder " + quotedFileName(folder) +
                  " cannot be used: " + std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) {
    return refuse(quotedFileName(folder) + " is not a folder");
  }
  // Needed even when the file exists and is writable, since a save makes its temporary file in
  // this folder before replacing the old one.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return refuse("the folder " + quotedFileName(folder) +
                  " is not writable: " + std::strerror(errno));
  }
  return std::nullopt;
}

namespace {

// What names one file: "i" with device and inode for a file that exists,
// otherwise "p" with the normalised path.
std::string fileIdentity(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    // Device and inode are the same for "a.txt", "./a.txt" and a hard link to it, so different
    // spellings of one existing file still match.
    return "i" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
  }
  std::error_code failed;
  // Links in the part of the path that exists are resolved, and the rest is only tidied as text.
  std::filesystem::path normal = std::filesystem::weakly_canonical(path, failed);
  if (failed) normal = std::filesystem::path(path).lexically_normal();
  return "p" + normal.string();
}

}  // namespace

std::optional<std::string> outputClash(const std::vector<NamedFile>& inputs,
                                       const std::vector<NamedFile>& outputs) {
  std::vector<std::string> inputIds;
  for (const NamedFile& input : inputs) inputIds.push_back(fileIdentity(input.path));
  std::vector<std::string> outputIds;
  for (const NamedFile& output : outputs) {
    const std::string id = fileIdentity(output.path);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      // Inputs are compared before the other outputs, so an output that matches both is reported
      // as overwriting the input.
      if (inputIds[i] == id) {
        return output.what + " would overwrite " + inputs[i].what + " " +
               quotedFileName(inputs[i].path);
      }
    }
    for (std::size_t i = 0; i < outputIds.size(); ++i) {
      // outputIds holds only the outputs already passed, in the order of outputs, so the index
      // fits both lists and no output is compared with itself.
      if (outputIds[i] == id) {
        return outputs[i].what + " and " + output.what + " would both write " +
               quotedFileName(output.path);
      }
    }
    outputIds.push_back(id);
  }
  return std::nullopt;
}

std::string outputFor(const std::string& input, const std::string& target,
                      std::string_view extension) {
  // A target that is not a folder is used exactly as given, without the extension being applied.
  if (!namesFolder(target)) return target;
  std::filesystem::path name = std::filesystem::path(input).filename();
  // Only the last extension is exchanged: "in/run.a.dat" with ".csv" and the folder "out" gives
  // "out/run.a.csv". The input's own folder is dropped, so inputs of the same name from two
  // folders get the same output path.
  name.replace_extension(extension);
  return (std::filesystem::path(target) / name).string();
}

}  // namespace tarnivex
