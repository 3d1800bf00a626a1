// The program entry: the command line, the start-up folder, the Qt platform,
// the driver modules from the program's own module directory, and the main
// window's message loop.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "app/program.h"
#include "app/program_options.h"
#include "devices/bound_modules.h"
#include "devices/instrument_binding.h"
#include "platform/displayed_name.h"
#include "platform/qt/qt_figure_files.h"
#include "platform/qt/qt_platform.h"

namespace {

// Exit status of a command line the program does not understand.
constexpr int kUsageError = 2;

// The data folder the desktop menu starts the program in.
std::string dataFolder() {
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && *home != '\0' ? home : "/") + "/Tarnivex";
}

// The folder the command was given in, as the system's bytes.
std::string currentFolder() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// Makes `folder` (its bytes as given) the current directory, making the
// folder first when it is missing (its parent must exist). False, with the
// reason on standard error, when it cannot be used.
bool enterFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "tarnivex: cannot make the folder \"%s\": %s\n",
                 tarnivex::displayedName(folder).c_str(), std::strerror(errno));
    return false;
  }
  if (::chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "tarnivex: cannot start in the folder \"%s\": %s\n",
                 tarnivex::displayedName(folder).c_str(), std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The options are read before the display is opened, so --help and
  // --version work without one; names stay the bytes the system gave.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const tarnivex::ProgramOptionsParse parsed = tarnivex::parseProgramOptions(arguments);
  if (!parsed.options) {
    for (const std::string& line : parsed.problem)
      std::fprintf(stderr, "tarnivex: %s\n", line.c_str());
    std::fputs("Try 'tarnivex --help' for the options.\n", stderr);
    return kUsageError;
  }
  const tarnivex::ProgramOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(tarnivex::programUsage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("Tarnivex %s\n", TARNIVEX_VERSION);
    return 0;
  }

  // A file named relative to the folder the command was given in, whatever
  // folder the program then starts in.
  std::string file;
  if (options.file) {
    file = (std::filesystem::path(currentFolder()) / *options.file).lexically_normal().string();
  }
  if (options.directory && !enterFolder(*options.directory)) {
    return 1;
  }
  if (options.dataFolder && !enterFolder(dataFolder())) {
    return 1;
  }

  // Qt takes no options of its own from this command line.
  static int qtArgc = 1;
  static char* qtArgv[] = {argv[0], nullptr};
  std::string problem;
  std::unique_ptr<tarnivex::QtPlatform> platform =
      tarnivex::QtPlatform::create(qtArgc, qtArgv, problem);
  if (!platform) {
    // The reason says what is missing and how to run the program without a
    // display.
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  tarnivex::InstrumentModules modules = tarnivex::bindReportingModules("Tarnivex");
  std::vector<tarnivex::StartupProblem> problems;
  if (modules.instrumentFile) problems.push_back(*modules.instrumentFile);
  // Qt's painters for figures, made at the first figure.
  std::unique_ptr<tarnivex::QtFigureFiles> figures;
  const tarnivex::FigureFilesSource figureFiles = [&]() -> tarnivex::FigureFiles& {
    if (!figures) figures = std::make_unique<tarnivex::QtFigureFiles>();
    return *figures;
  };
  return tarnivex::runProgram(*platform, modules.bound->modules(), file, problems, figureFiles);
}
