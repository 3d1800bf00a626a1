#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "files/file_result.h"
#include "platform/file_read.h"
#include "platform/startup_problem.h"

namespace tarnivex {

// A file the program reads at its start as one fixed-size record (the
// settings, the calibration): what it is called in messages.
struct StoredRecordFile {
  std::string_view kind;      // "settings file"
  std::size_t size;           // bytes of the record
  std::string_view record;    // "a settings record", for a file too short
  std::string_view fallback;  // "The default settings are used."
};

template <class Record>
struct StoredRecordLoad {
  Record record;
  // Set when something of that name is there but could not be used: which
  // file and why, and that the fallback is in use.
  std::optional<StartupProblem> problem;
};

// The record from the first file.size bytes of the plain file at path, used
// as they are (decode gives nullopt for fewer bytes). Without anything of
// that name: the fallback and no problem. Anything else that is not a
// readable plain file of a whole record (too short, unreadable, a folder, a
// named pipe, a device, a symbolic link that leads nowhere): the fallback and
// the problem.
template <class Record, class Decode>
StoredRecordLoad<Record> loadStoredRecord(const std::string& path, const StoredRecordFile& file,
                                          Record fallback, Decode decode) {
  const FileReadResult read = readFileStart(path, file.size);
  if (read.absent) return {std::move(fallback), std::nullopt};
  std::string why = read.reason;
  if (read.ok) {
    std::optional<Record> record = decode(std::span<const std::uint8_t>(read.bytes));
    if (record) return {std::move(*record), std::nullopt};
    why = tooShortReason(read.bytes.size(), file.size, std::string(file.record));
  }
  return {std::move(fallback),
          StartupProblem{"The " + std::string(file.kind) + " " + quotedFileName(path) +
                             " cannot be used: " + why + ".",
                         std::string(file.fallback)}};
}

}  // namespace tarnivex
