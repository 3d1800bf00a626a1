#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/system_services.h"
#include "support/temp_dir.h"

namespace tarnivex::testing {

// System services a test fixes: directories, free space, date and time and
// a millisecond clock that moves by `millisecondsStep` at every reading (so
// waits on it end). fileExists answers from `files` and, when
// `useRealFiles` is set, from the real file system (relative names against
// the current directory). The current and the start-up directory are a
// fresh folder of their own unless the test sets them, so that whatever the
// program writes there (its run journal) stays with the test.
class ScriptedSystemServices : public SystemServices {
 public:
  ScriptedSystemServices() = default;
  // Services on real folders the test made: these current and start-up
  // directories, fileExists answering from the file system.
  ScriptedSystemServices(std::string currentFolder, std::string startupFolder)
      : scratch(nullptr),
        current(std::move(currentFolder)),
        startup(std::move(startupFolder)),
        useRealFiles(true) {}

  std::string currentDirectory() const override { return current; }
  bool setCurrentDirectory(const std::string& path) override;
  std::string startupDirectory() const override { return startup; }
  std::optional<std::uint64_t> freeSpace(const std::string& folder) const override;
  bool fileExists(const std::string& path) const override;
  DateTime now() const override { return dateTime; }
  std::int64_t milliseconds() const override;

  std::shared_ptr<const TempDir> scratch = std::make_shared<TempDir>();
  std::string current = scratch->path();
  std::string startup = scratch->path();
  // Free space of every drive; a folder in `freeByFolder` has its own.
  std::optional<std::uint64_t> free = std::uint64_t{1} << 30;
  std::map<std::string, std::optional<std::uint64_t>> freeByFolder;
  std::set<std::string> files;
  bool useRealFiles = false;
  DateTime dateTime{2024, 3, 15, 14, 30, 5};
  mutable std::int64_t clock = 0;
  std::int64_t millisecondsStep = 1;
  // Directory changes asked for, in order; `refuseDirectoryChanges` makes
  // them fail.
  std::vector<std::string> directoryChanges;
  bool refuseDirectoryChanges = false;
};

}  // namespace tarnivex::testing
