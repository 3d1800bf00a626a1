/*
 * Turns the argument list into options or a refusal in two stages. The loop sorts arguments into
 * options and file names, and stops at the first one it cannot accept. Checks that need the whole
 * line, such as the number of files or two start-up folders, come after it. A result holds either
 * options with no problem text, or no options and the reasons.
 */
#include "app/program_options.h"

#include "platform/displayed_name.h"

namespace tarnivex {

namespace {

// For messages only; the options keep the raw bytes.
std::string quoted(const std::string& bytes) { return "\"" + displayedName(bytes) + "\""; }

ProgramOptionsParse refused(std::vector<std::string> problem) {
  return {std::nullopt, std::move(problem)};
}

}  // namespace

ProgramOptionsParse parseProgramOptions(const std::vector<std::string>& arguments) {
  ProgramOptions options;
  std::vector<std::string> files;
  bool onlyFiles = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" and an empty argument are too short to be options, so both count as files; the
    // empty one is refused after the loop.
    if (onlyFiles || argument.size() < 2 || argument[0] != '-') {
      files.push_back(argument);
    } else if (argument == "--") {
      onlyFiles = true;
    } else if (argument == "-h" || argument == "--help") {
      options.help = true;
    } else if (argument == "-v" || argument == "--version") {
      options.version = true;
    } else if (argument == "--data-folder") {
      options.dataFolder = true;
    } else if (argument == "-d" || argument == "--directory") {
      // Checked before the index moves on, so the read below stays inside the list.
      if (i + 1 == arguments.size()) {
        return refused({argument + " needs the name of a folder after it."});
      }
      // The next argument is taken whatever it looks like: "-d --help" names a folder "--help" and
      // shows no help. When the option is repeated, the last folder wins.
      options.directory = arguments[++i];
    } else if (argument.rfind("--directory=", 0) == 0) {
      // "--directory=data" gives "data"; "--directory=" gives an empty name, which is refused
      // after the loop.
      options.directory = argument.substr(std::string_view("--directory=").size());
    } else {
      std::vector<std::string> problem = {"unknown option " + quoted(argument) + "."};
      // "-dash.els" is not "-d ash.els": a file whose name starts with "-"
      // comes after "--".
      problem.push_back("A file whose name starts with \"-\" goes after \"--\": tarnivex -- " +
                        displayedName(argument));
      return refused(std::move(problem));
    }
  }
  // Help and version skip the checks below, so "--help a b" is accepted, but an unknown option
  // anywhere has already been refused in the loop.
  if (options.help || options.version) return {options, {}};
  if (files.size() > 1) {
    return refused({"one file at most, not " + std::to_string(files.size()) + "."});
  }
  if (options.directory && options.dataFolder) {
    return refused({"--directory and --data-folder name two start-up folders."});
  }
  // Covers both spellings, since "-d" followed by an empty argument also ends up here.
  if (options.directory && options.directory->empty()) {
    return refused({"--directory needs the name of a folder, not the empty text."});
  }
  if (!files.empty()) {
    if (files.front().empty()) return refused({"the file name is empty."});
    options.file = files.front();
  }
  return {options, {}};
}

std::string programUsage() {
  return "Usage: tarnivex [options] [file]\n"
         "Tarnivex: the control and acquisition program of a potentiostat.\n"
         "It reads its settings (tarnivex.ini) and calibration (kivo.cal) in the\n"
         "folder it starts in, and writes them there: the current directory,\n"
         "unless an option names another.\n"
         "\n"
         "Options:\n"
         "  -h, --help              Print these options and exit.\n"
         "  -v, --version           Print the version and exit.\n"
         "  -d, --directory <folder>  Start in the folder <folder> (made when it is\n"
         "                          missing); the folder is the next argument.\n"
         "  --data-folder           Start in the data folder ~/Tarnivex (made when it\n"
         "                          is missing), as the desktop menu does.\n"
         "  --                      What follows is the file, even when it starts\n"
         "                          with \"-\".\n"
         "\n"
         "Arguments:\n"
         "  file                    A measurement file (*.els) to open or a set-up file\n"
         "                          (*.$el) to read, as File, Open does.\n";
}

}  // namespace tarnivex
