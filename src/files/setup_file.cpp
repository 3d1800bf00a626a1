#include "files/setup_file.h"

#include "platform/file_read.h"

namespace tarnivex {

WriteResult saveSetupFile(const std::string& path, const SetupRecord& setup,
                          const SystemServices& system, FileSync sync) {
  if (WriteResult space = checkFreeSpace(system, path, kMinFreeSpaceForSetup); !space.ok())
    return space;
  return saveFileBytes("set-up file", path, encodeSetup(setup), sync);
}

SetupLoad loadSetupFile(const std::string& path) {
  auto refuse = [&](const std::string& why) {
    return SetupLoad{std::nullopt, "Cannot open the set-up file " + quotedFileName(path) + ": " +
                                       why + ". Nothing was loaded."};
  };
  const FileReadResult file = readFileStart(path, kSetupRecordSize);
  if (!file.ok) return refuse(file.reason);
  std::optional<SetupRecord> setup = decodeSetup(file.bytes);
  if (!setup) {
    return refuse(tooShortReason(file.bytes.size(), kSetupRecordSize, "a set-up record"));
  }
  return {std::move(setup), {}};
}

}  // namespace tarnivex
