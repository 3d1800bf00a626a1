#include "files/file_result.h"

#include <filesystem>

#include "platform/displayed_name.h"

namespace tarnivex {

WriteResult checkFreeSpace(const SystemServices& system, const std::string& path,
                           std::uint64_t needed) {
  // The folder the new file is written in, not the current directory: a
  // save may go to another drive than the one the program works on.
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const std::optional<std::uint64_t> free = system.freeSpace(folder.empty() ? "." : folder);
  if (!free || *free < needed) return {WriteOutcome::DiskFull, std::string(kFullDiskText)};
  return {};
}

WriteResult saveFileBytes(std::string_view kind, const std::string& path,
                          std::span<const std::uint8_t> bytes, FileSync sync) {
  const SafeWriteStatus status = replaceFile(path, bytes, sync);
  if (status.ok) return {};
  return {WriteOutcome::Failed, "Cannot save the " + std::string(kind) + " " +
                                    quotedFileName(path) + ": " + status.reason +
                                    ". Any earlier file of that name is unchanged."};
}

std::string quotedFileName(std::string_view path) {
  std::string quoted;
  quoted.reserve(path.size() + 2);
  quoted += '"';
  quoted += displayedName(path);
  quoted += '"';
  return quoted;
}

}  // namespace tarnivex
