#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/file_result.h"
#include "platform/startup_problem.h"
#include "platform/system_services.h"

namespace tarnivex {

// The program's own settings that the instrument's settings record has no
// room for (the analysis, the overlays, the figure size): lines
// "key = value" in "tarnivex-workspace.conf" of the start-up folder, beside
// "tarnivex.ini".
inline constexpr std::string_view kWorkspaceFileName = "tarnivex-workspace.conf";

// The workspace settings of one program run and their file: the only
// writer of that file. Each value is a text; the parts of the program that
// keep a setting here parse and check their own values. Keys are lower
// case ("analysis.electrons", "overlay.1"). Keys the program does not know
// are kept and written back, so that a file that a later version wrote
// keeps its settings.
class WorkspaceFile {
 public:
  // A workspace that writes to path and starts empty.
  explicit WorkspaceFile(std::string path);

  // The workspace of the start-up folder, with what its file holds. Without
  // anything of that name: empty and no problem. Something of that name that
  // cannot be read (a folder, a named pipe, no permission): empty, and the
  // problem. A file with lines that cannot be read: the other lines, and the
  // problem naming the lines (they are left out when the file is next
  // written).
  struct Load;
  static Load load(const SystemServices& system);
  static Load loadFile(std::string path);

  const std::string& path() const { return path_; }

  std::optional<std::string> value(std::string_view key) const;
  // The values of "key.1", "key.2", ... up to the first that is missing.
  std::vector<std::string> list(std::string_view key) const;

  // Sets key to value (an empty value removes the key) and, when that
  // changes what the file holds, replaces the file safely. A failed write
  // keeps the new value in this workspace (a later change writes it again)
  // and says why, naming the file.
  WriteResult set(std::string_view key, std::string value);
  // Sets "key.1" ... "key.N" to values and removes the other "key.I";
  // written as set() writes.
  WriteResult setList(std::string_view key, const std::vector<std::string>& values);

  // The file's text for the values held now: one line "key = value" each,
  // in the order they were first set or read; bytes that the line format
  // cannot carry as they are ('%', '#', control bytes, white space at the
  // ends of a value) are written as "%XX".
  std::string text() const;

  // A sentence on a value that this workspace holds but the program cannot
  // use, for the start-up messages: "The workspace file "PATH" cannot be
  // used for analysis.electrons: ... The default is used." (reason without
  // a full stop).
  StartupProblem unusableValue(std::string_view key, std::string_view reason) const;

 private:
  WriteResult write() const;
  void assign(std::string_view key, std::string value);

  std::string path_;
  std::vector<std::pair<std::string, std::string>> entries_;
};

struct WorkspaceFile::Load {
  WorkspaceFile workspace;
  std::optional<StartupProblem> problem;
};

// The value text as a workspace line holds it, and back; decode leaves a
// '%' that is not followed by two hexadecimal digits as it is.
std::string encodeWorkspaceValue(std::string_view value);
std::string decodeWorkspaceValue(std::string_view text);

}  // namespace tarnivex
