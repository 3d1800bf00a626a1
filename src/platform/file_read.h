#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tarnivex {

struct FileReadResult {
  bool ok = false;
  // Nothing at all of that name, not even a symbolic link: the file is not
  // there (the reason then says so too).
  bool absent = false;
  std::vector<std::uint8_t> bytes;  // at most the bytes asked for
  bool longer = false;              // the file holds more than that
  std::string reason;               // why it could not be read, e.g. "Permission denied"
};

// Reads up to maxBytes from the start of a plain file, opened for reading
// only (a read-only file reads as well as any other); a symbolic link to a
// plain file reads as that file. Anything else of that name is refused with
// what it is ("it is a named pipe, not a file", "it is a symbolic link to
// "/mnt/share/kivo.cal", which does not exist"), and a device, a folder or
// a pipe is never opened, so that nothing waits on it or is set off by it.
FileReadResult readFileStart(const std::string& path, std::size_t maxBytes);

// The size of the blocks readFileBlocks hands over (the last may be shorter).
inline constexpr std::size_t kReadBlockSize = 64 * 1024;

struct FileBlocksResult {
  bool ok = false;
  bool absent = false;   // as in FileReadResult
  std::size_t size = 0;  // the bytes handed over, at most the bytes asked for
  bool longer = false;   // the file holds more than that
  std::string reason;    // why it could not be read
};

// Reads the file at path as readFileStart does, with the same checks and
// reasons, but hands its first maxBytes to consume a block at a time, in
// memory used again for each block, instead of holding them all: a reader
// that decodes records as they come needs no room for the whole file. When
// the result is not ok, what consume got is not the file.
FileBlocksResult readFileBlocks(const std::string& path, std::size_t maxBytes,
                                const std::function<void(std::span<const std::uint8_t>)>& consume);

// What a file system entry that is not a plain file is, as the reason a file
// of that name cannot be read: "it is a folder, not a file".
std::string notAFileReason(unsigned mode);

// Why a file of held bytes is too short for a record of needed bytes, e.g.
// "it holds 10 bytes, fewer than the 754 of a set-up record".
std::string tooShortReason(std::size_t held, std::size_t needed, const std::string& record);

}  // namespace tarnivex
