#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/file_result.h"
#include "files/setup_record.h"
#include "platform/system_services.h"

namespace tarnivex {

// A set-up file is not written with fewer bytes free than this.
inline constexpr std::uint64_t kMinFreeSpaceForSetup = kSetupRecordSize;

// Saves the 754-byte set-up record at path: the free-space check first
// (DiskFull), then a safe replace (Failed with the reason; the old file stays).
WriteResult saveSetupFile(const std::string& path, const SetupRecord& setup,
                          const SystemServices& system, FileSync sync = FileSync::Durable);

struct SetupLoad {
  std::optional<SetupRecord> setup;
  std::string message;  // when setup is empty: why, naming the file
  bool ok() const { return setup.has_value(); }
};

// Reads the first 754 bytes of a set-up file (opened for reading only); a
// shorter or unreadable file is refused.
SetupLoad loadSetupFile(const std::string& path);

}  // namespace tarnivex
