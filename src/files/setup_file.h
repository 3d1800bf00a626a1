#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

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

// Reads a set-up file for a run that no one watches start: besides being
// readable, the file must be exactly one record whose texts all end within
// their fields, whose damping lies in 0..100 % and period in 0.05..100 s,
// and whose axis and potential texts parse. Otherwise refused with every
// problem found, each naming its field; the message names the file.
SetupLoad loadSetupFileToRun(const std::string& path);

// Every problem loadSetupFileToRun finds in a file of these bytes, each
// naming its field, e.g. "its damping is 30214 %, not from 0 to 100 %"; a
// byte beyond the record's 754 only tells a longer file. Empty when a run
// may take the record.
std::vector<std::string> setupRunProblems(std::span<const std::uint8_t> bytes);

}  // namespace tarnivex
