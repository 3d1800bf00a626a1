#include "runner/output_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/file_result.h"

namespace tarnivex {

std::string absolutePath(const std::string& path, const std::string& base) {
  if (path.empty() || path.front() == '/') return path;
  return (std::filesystem::path(base) / path).lexically_normal().string();
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool namesFolder(const std::string& target) {
  return (!target.empty() && target.back() == '/') || isFolder(target);
}

std::optional<std::string> makeOutputFolder(std::string_view option, const std::string& target) {
  if (target.empty() || target.back() != '/' || isFolder(target)) return std::nullopt;
  if (::mkdir(target.c_str(), 0777) == 0 || (errno == EEXIST && isFolder(target))) {
    return std::nullopt;
  }
  return "Cannot make the folder " + quotedFileName(target) + " for " + std::string(option) + ": " +
         std::strerror(errno);
}

std::optional<std::string> outputProblem(std::string_view kind, const std::string& path) {
  const std::string start = "Cannot write the " + std::string(kind) + " " + quotedFileName(path);
  if (isFolder(path)) return start + ": it is a folder";
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    return start + ": the folder " + quotedFileName(folder) +
           " cannot be used: " + std::strerror(errno);
  }
  if (!S_ISDIR(info.st_mode)) {
    return start + ": " + quotedFileName(folder) + " is not a folder";
  }
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return start + ": the folder " + quotedFileName(folder) +
           " is not writable: " + std::strerror(errno);
  }
  return std::nullopt;
}

namespace {

// What names one file: "i" with device and inode for a file that exists,
// otherwise "p" with the normalised path.
std::string fileIdentity(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    return "i" + std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
  }
  std::error_code failed;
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
      if (inputIds[i] == id) {
        return output.what + " would overwrite " + inputs[i].what + " " +
               quotedFileName(inputs[i].path);
      }
    }
    for (std::size_t i = 0; i < outputIds.size(); ++i) {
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
  if (!namesFolder(target)) return target;
  std::filesystem::path name = std::filesystem::path(input).filename();
  name.replace_extension(extension);
  return (std::filesystem::path(target) / name).string();
}

}  // namespace tarnivex
