#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarnivex {

// The window program's command line, its arguments as the bytes the system
// gave them: a folder or file name is never decoded, so that one that is not
// valid UTF-8 still names exactly its own file.
//   tarnivex [--directory FOLDER | --data-folder] [--] [FILE]
//   tarnivex --help | --version
// "-d" and "--directory" take the folder from the next argument only
// ("--directory=FOLDER" too); anything else that starts with "-" is an
// unknown option, so "-dash.els" is refused and "-- -dash.els" names the
// file.
struct ProgramOptions {
  bool help = false;
  bool version = false;
  std::optional<std::string> directory;
  bool dataFolder = false;
  std::optional<std::string> file;
};

struct ProgramOptionsParse {
  std::optional<ProgramOptions> options;
  // Why the command line was refused, with a hint where one helps; one text
  // per line, names shown as the program shows names.
  std::vector<std::string> problem;
};

// arguments: the command line without the program's own name.
ProgramOptionsParse parseProgramOptions(const std::vector<std::string>& arguments);

// The text of --help.
std::string programUsage();

}  // namespace tarnivex
