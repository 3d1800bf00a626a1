#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnivex {

// path made absolute against base (an absolute folder); an absolute path
// stays as it is.
std::string absolutePath(const std::string& path, const std::string& base);

// True when path names an existing folder.
bool isFolder(const std::string& path);

// True when a conversion target names a folder: one that exists, or one that
// ends in "/", made by makeOutputFolder when it is missing.
bool namesFolder(const std::string& target);

// Makes the folder that target names when it ends in "/" and is missing (its
// parent must exist). Why it cannot be made, e.g. "Cannot make the folder
// "/d/tables/" for --csv: No such file or directory"; empty when the folder
// is there or target names no folder to make.
std::optional<std::string> makeOutputFolder(std::string_view option, const std::string& target);

// Why a file cannot be written at path, checked before anything is measured
// or converted: a name in it is longer than the system allows; it is a
// folder, a device, a named pipe or another thing that is not a plain file;
// it is an existing file that is read-only; it is a symbolic link of another
// user or to another user's file; or the folder it goes to (that of the file
// a link names) is missing, not a folder or not writable. Empty when it can
// be written.
std::optional<std::string> outputProblem(std::string_view kind, const std::string& path);

// A file of the command line: what it is for messages ("--csv", "the data
// file") and its absolute path.
struct NamedFile {
  std::string what;
  std::string path;
};

// Why the outputs cannot be written as given: one is the same file as an
// input (writing it would destroy the input) or as another output (one
// would replace the other). Files that exist are compared by device and
// inode, so that another spelling or a link is found too; the others by
// their normalised absolute paths, the links of their folders resolved.
// Empty when every output is a file of its own.
std::optional<std::string> outputClash(const std::vector<NamedFile>& inputs,
                                       const std::vector<NamedFile>& outputs);

// The output of a conversion for one input: inside folder when target names
// a folder (the input's name with its extension replaced by extension, e.g.
// ".csv"), otherwise target itself.
std::string outputFor(const std::string& input, const std::string& target,
                      std::string_view extension);

}  // namespace tarnivex
