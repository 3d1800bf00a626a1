/*
 * Answers directory, disk space, file and clock queries from fields that a test can set.
 */
#include "support/scripted_system_services.h"

#include <filesystem>

namespace tarnivex::testing {

bool ScriptedSystemServices::setCurrentDirectory(const std::string& path) {
  // Refused requests are recorded too.
  directoryChanges.push_back(path);
  if (refuseDirectoryChanges) {
    return false;
  }
  current = path;
  return true;
}

std::optional<std::uint64_t> ScriptedSystemServices::freeSpace(const std::string& folder) const {
  // An entry holding nullopt is returned as it is and does not fall back to `free`.
  const auto it = freeByFolder.find(folder);
  return it == freeByFolder.end() ? free : it->second;
}

bool ScriptedSystemServices::fileExists(const std::string& path) const {
  if (files.count(path) != 0) {
    return true;
  }
  if (!useRealFiles) {
    return false;
  }
  std::filesystem::path p(path);
  if (p.is_relative()) {
    p = std::filesystem::path(current) / p;
  }
  std::error_code ignored;
  return std::filesystem::is_regular_file(p, ignored);
}

std::int64_t ScriptedSystemServices::milliseconds() const {
  // Returns the time before the step: with clock 0 and step 1, successive readings give 0, 1, 2.
  const std::int64_t now = clock;
  clock += millisecondsStep;
  return now;
}

}  // namespace tarnivex::testing
