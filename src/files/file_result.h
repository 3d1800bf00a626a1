#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "files/safe_file_write.h"
#include "platform/system_services.h"

namespace tarnivex {

// The text of message 4, shown when the free-space check refuses a write.
inline constexpr std::string_view kFullDiskText = "Cannot write. Full disk.";

enum class WriteOutcome {
  Written,
  DiskFull,  // refused by the free-space check before anything was written: message 4
  Failed,    // the write itself failed; message holds the reason, naming the file
};

// How a save ended. On anything but Written the file on disk is unchanged.
struct WriteResult {
  WriteOutcome outcome = WriteOutcome::Written;
  std::string message;  // empty when written; kFullDiskText for DiskFull
  bool ok() const { return outcome == WriteOutcome::Written; }
};

// DiskFull when the drive that the file at path goes to (the drive of its
// folder) has fewer than needed bytes free or its free space cannot be
// determined; Written (nothing done) otherwise.
WriteResult checkFreeSpace(const SystemServices& system, const std::string& path,
                           std::uint64_t needed);

// Replaces the file at path with bytes through replaceFile; on failure the
// message says which file (kind, e.g. "measurement file", and path), why,
// and that any earlier file of that name is unchanged.
WriteResult saveFileBytes(std::string_view kind, const std::string& path,
                          std::span<const std::uint8_t> bytes, FileSync sync);

// "NAME" in double quotes, as messages name files: the name as the program
// shows names (displayed_name.h), whatever its bytes.
std::string quotedFileName(std::string_view path);

}  // namespace tarnivex
