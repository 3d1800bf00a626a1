#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnivex {

struct FileReadResult {
  bool ok = false;
  std::vector<std::uint8_t> bytes;  // at most the bytes asked for
  bool longer = false;              // the file holds more than that
  std::string reason;               // why it could not be read, e.g. "Permission denied"
};

// Reads up to maxBytes from the start of a plain file, opened for reading
// only (a read-only file reads as well as any other). Anything that is not a
// plain file (a folder, a device, a pipe) is refused without waiting on it.
FileReadResult readFileStart(const std::string& path, std::size_t maxBytes);

// Why a file of held bytes is too short for a record of needed bytes, e.g.
// "it holds 10 bytes, fewer than the 754 of a set-up record".
std::string tooShortReason(std::size_t held, std::size_t needed, const std::string& record);

}  // namespace tarnivex
