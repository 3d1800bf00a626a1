// The program entry: the command line, the start-up folder, the Qt platform,
// the driver modules from the program's own module directory, and the main
// window's message loop.
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "app/program.h"
#include "devices/bound_modules.h"
#include "devices/instrument_binding.h"
#include "platform/qt/qt_platform.h"

namespace {

// Exit status of a command line the program does not understand.
constexpr int kUsageError = 2;

// The data folder the desktop menu starts the program in.
QString dataFolder() { return QDir::homePath() + QStringLiteral("/Tarnivex"); }

int usageError(const QString& text) {
  std::fprintf(stderr, "tarnivex: %s\nTry 'tarnivex --help' for the options.\n", qPrintable(text));
  return kUsageError;
}

// Makes `folder` the current directory, making the folder first when it is
// missing (its parent must exist). False, with the reason on standard error,
// when it cannot be used.
bool enterFolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "tarnivex: cannot make the folder %s: %s\n", path.constData(),
                 std::strerror(errno));
    return false;
  }
  if (::chdir(path.constData()) != 0) {
    std::fprintf(stderr, "tarnivex: cannot start in the folder %s: %s\n", path.constData(),
                 std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments << QString::fromLocal8Bit(argv[i]);
  }

  // The options are read before the display is opened, so --help and
  // --version work without one.
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Tarnivex: the control and acquisition program of a potentiostat.\n"
                     "It reads its settings (tarnivex.ini) and calibration (kivo.cal) in the\n"
                     "folder it starts in, and writes them there: the current directory,\n"
                     "unless an option names another."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Print these options and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Print the version and exit."));
  const QCommandLineOption directory(
      {QStringLiteral("d"), QStringLiteral("directory")},
      QStringLiteral("Start in the folder <folder> (made when it is missing)."),
      QStringLiteral("folder"));
  const QCommandLineOption data(
      QStringLiteral("data-folder"),
      QStringLiteral("Start in the data folder ~/Tarnivex (made when it is missing), "
                     "as the desktop menu does."));
  parser.addOptions({help, version, directory, data});
  parser.addPositionalArgument(
      QStringLiteral("file"),
      QStringLiteral("A measurement file (*.els) to open or a set-up file (*.$el) to read, "
                     "as File, Open does."),
      QStringLiteral("[file]"));

  if (!parser.parse(arguments)) {
    return usageError(parser.errorText());
  }
  if (parser.isSet(help)) {
    // Without an application object the parser does not know the
    // program's name.
    QString text = parser.helpText();
    text.replace(QStringLiteral("<executable_name>"), QStringLiteral("tarnivex"));
    std::fputs(qPrintable(text), stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("Tarnivex %s\n", TARNIVEX_VERSION);
    return 0;
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    return usageError(QStringLiteral("one file at most, not %1.").arg(files.size()));
  }
  if (parser.isSet(directory) && parser.isSet(data)) {
    return usageError(QStringLiteral("--directory and --data-folder name two start-up folders."));
  }

  // A file named relative to the folder the command was given in, whatever
  // folder the program then starts in.
  const std::string file =
      files.isEmpty()
          ? std::string()
          : QFile::encodeName(QFileInfo(files.front()).absoluteFilePath()).toStdString();
  if (parser.isSet(directory) && !enterFolder(parser.value(directory))) {
    return 1;
  }
  if (parser.isSet(data) && !enterFolder(dataFolder())) {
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
  const std::unique_ptr<tarnivex::BoundModules> modules =
      tarnivex::bindReportingModules("Tarnivex");
  return tarnivex::runProgram(*platform, modules->modules(), file);
}
