#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tarnivex {

// Whether a replaced file is forced to the disk before it takes the old
// file's place, and its folder, which holds the new name, after. Only a
// benchmark leaves it out.
enum class FileSync {
  Durable,
  // The file forced to the disk, its folder not yet: the writer calls
  // syncFolders() for it before it says the file is written, once for
  // several files replaced in one folder.
  FolderLater,
  Skip
};

struct SafeWriteStatus {
  bool ok = true;
  std::string reason;  // what went wrong, e.g. "writing failed: No space left on device"
};

// Replaces the file at path by bytes so that it is at every moment either the
// old file or the complete new one: the bytes go to a temporary file in the
// same directory, which is flushed and synced and then renamed over path
// (through a symbolic link, the file it names is replaced). On any failure the
// old file keeps its bytes and the temporary file is removed; temporary files
// that earlier saves into that directory left when their process was killed
// are removed first, at the first save into that directory in this run. A
// new file gets the usual permissions; a replaced file keeps its permission
// bits, and its owner and group as far as the user may set them. A file that
// the user may not write is refused, as an ordinary open would refuse it.
// The longest name replaceFile may give the temporary file it writes
// before it replaces target (target being the file itself, a link
// resolved), as a path: it lies in target's folder and its own name is
// longer than target's, up to a cut.
std::size_t longestTemporaryPath(const std::string& target);

// Writes every byte to fd, again after an interrupted or partial write;
// false with errno set when a write fails or writes nothing.
bool writeAllBytes(int fd, std::span<const std::uint8_t> bytes);

SafeWriteStatus replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                            FileSync sync = FileSync::Durable);

// Forces to the disk the folders that hold the files at paths (through a
// symbolic link, the folder of the file it names, where replaceFile put
// it), each folder once: after replacing them with FileSync::FolderLater,
// the renames are then on the disk as well.
void syncFolders(std::span<const std::string> paths);

}  // namespace tarnivex
