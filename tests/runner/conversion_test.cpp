#include "runner/conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/measurement_setup.h"
#include "files/csv_export.h"
#include "files/file_test_support.h"
#include "files/measurement_file.h"
#include "files/measurement_header.h"
#include "files/settings.h"
#include "files/text_export.h"
#include "platform/posix_system_services.h"
#include "runner/command_line.h"
#include "support/recording_figure.h"
#include "support/scripted_system_services.h"

namespace tarnivex {
namespace {

TEST(Conversion, OutputsFitTheInputsOrTheCommandLineIsRefused) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.file("csv"));
  const std::string folder = dir.file("csv");
  // Existing files: a data file, a link to it, and a data file whose name is
  // what a text file converted into the folder would be called.
  const std::string data = dir.file("a.els");
  std::ofstream(data) << "data";
  std::filesystem::create_symlink(data, dir.file("link.txt"));
  std::ofstream(dir.file("csv/b.txt")) << "data";
  const struct {
    std::vector<std::string> inputs;
    std::string text;
    std::string csv;
    std::string problem;  // empty: accepted
  } cases[] = {
      {{"/d/a.els"}, "", dir.file("a.csv"), ""},
      {{"/d/a.els", "/d/b.els"}, "", folder, ""},
      {{"/d/a.els", "/d/b.els"},
       "",
       dir.file("all.csv"),
       "with several data files, --csv names a folder (one that exists, or one to make, ending "
       "in \"/\"), not \"" +
           dir.file("all.csv") + "\""},
      // A folder to make, named with a trailing "/", receives a file for each.
      {{"/d/a.els", "/d/b.els"}, "", dir.file("tables/"), ""},
      {{"/d/a.els", "/e/a.els"},
       "",
       dir.file("tables/"),
       "two data files would both be converted to \"" + dir.file("tables/") + "a.csv\""},
      {{"/d/a.els", "/e/a.els"},
       "",
       folder,
       "two data files would both be converted to \"" + folder + "/a.csv\""},
      // An output that is an input, by its own name, another spelling, a
      // link, or as the file named after an input in a folder.
      {{data}, data, "", "--text would overwrite the data file \"" + data + "\""},
      {{data},
       "",
       dir.file("csv/../a.els"),
       "--csv would overwrite the data file \"" + data + "\""},
      {{data}, dir.file("link.txt"), "", "--text would overwrite the data file \"" + data + "\""},
      {{data, dir.file("csv/b.txt")},
       folder,
       "",
       "--text would overwrite the data file \"" + dir.file("csv/b.txt") + "\""},
      // Two outputs that are one file, existing or not yet.
      {{data},
       dir.file("out"),
       dir.file("out"),
       "--text and --csv would both write \"" + dir.file("out") + "\""},
      {{data},
       dir.file("csv/../x"),
       dir.file("./x"),
       "--text and --csv would both write \"" + dir.file("./x") + "\""},
      {{data}, dir.file("csv/b.txt"), dir.file("csv/b.csv"), ""},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.mode = RunOptions::Mode::Convert;
    options.inputs = c.inputs;
    options.textFile = c.text;
    options.csvFile = c.csv;
    EXPECT_EQ(conversionUsageProblem(options).value_or(""), c.problem) << c.text << " " << c.csv;
  }

  // The command line refuses such a conversion as bad usage, and the data
  // file stays as it was.
  EXPECT_EQ(runCommandLine({"--convert", data, "--text", data, "--quiet"}, "test", nullptr),
            kExitUsage);
  std::ifstream kept(data);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "data");
}

std::string fileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs the conversion of options; its status and what it said.
std::pair<int, std::string> convert(const RunOptions& options, SystemServices& system) {
  std::FILE* stream = std::tmpfile();
  if (stream == nullptr) return {-1, "no temporary file for the messages"};
  int status = -1;
  {
    Console console(stream, false, true);
    status = convertDataFiles(options, system, console, nullptr);
  }
  std::rewind(stream);
  std::string messages;
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream))
    messages += static_cast<char>(c);
  std::fclose(stream);
  return {status, messages};
}

// The text table and the CSV file of one data file are written side by
// side: both whole and told in the order of the options; on a disk that
// fills up, the one that does not fit is told with its reason and keeps its
// old file, while the other is still written whole, and no temporary file
// stays behind.
TEST(Conversion, OutputsWrittenSideBySideAreEachWholeOrTheOldFile) {
  testing::TempDir dir;
  testing::ScriptedSystemServices system(dir.path(), dir.path());
  std::vector<MeasuredPoint> points;
  for (int k = 0; k < 2000; ++k) {
    const long double t = 0.05L * k;
    points.push_back({Real6::of(t), Real6::of(3e-6L * std::exp(-t / 30) + 1e-8L)});
  }
  const MeasurementHeader header = headerFromSettings(defaultSettings());
  ASSERT_TRUE(saveMeasurementFile(dir.file("a.els"), points, header, system, FileSync::Skip).ok());
  // What Open and the exports make of the file.
  MeasurementSetup setup(defaultSettings());
  setup.startTimeAxisAtZero();
  setup.applyHeader(header);
  const std::string text =
      formatTextExport(points, setup.settings(), setup.timeAxis(), setup.currentAxis());
  const std::string csv = formatCsvExport(points, setup.settings(), std::nullopt);
  ASSERT_GT(csv.size(), text.size() + 1000);

  RunOptions options;
  options.mode = RunOptions::Mode::Convert;
  options.inputs = {dir.file("a.els")};
  options.textFile = dir.file("a.txt");
  options.csvFile = dir.file("a.csv");
  ASSERT_FALSE(conversionUsageProblem(options));
  const auto [status, messages] = convert(options, system);
  EXPECT_EQ(status, kExitDone) << messages;
  EXPECT_EQ(fileText(dir.file("a.txt")), text);
  EXPECT_EQ(fileText(dir.file("a.csv")), csv);
  EXPECT_EQ(messages, "tarnivex-run: " + dir.file("a.els") + " -> " + dir.file("a.txt") +
                          "\ntarnivex-run: " + dir.file("a.els") + " -> " + dir.file("a.csv") +
                          "\n");

  // Old files in the way; room for the text table, not for the CSV file.
  std::ofstream(dir.file("a.txt"), std::ios::binary) << "old table";
  std::ofstream(dir.file("a.csv"), std::ios::binary) << "old csv";
  std::pair<int, std::string> full;
  {
    testing::FileSizeLimit disk((text.size() + csv.size()) / 2);
    ASSERT_TRUE(disk.ok());
    full = convert(options, system);
  }
  EXPECT_EQ(full.first, kExitFailed);
  EXPECT_EQ(full.second, "tarnivex-run: " + dir.file("a.els") + " -> " + dir.file("a.txt") +
                             "\ntarnivex-run: Cannot save the CSV file \"" + dir.file("a.csv") +
                             "\": writing failed: File too large. Any earlier file of that name "
                             "is unchanged.\n");
  EXPECT_EQ(fileText(dir.file("a.txt")), text);
  EXPECT_EQ(fileText(dir.file("a.csv")), "old csv");
  std::vector<std::string> entries = dir.entries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"a.csv", "a.els", "a.txt"}));
}

// Several data files and --analysis DIR/: one JSON file for each, named
// after it, of the window and cell given; why values are null is said.
TEST(Conversion, TheAnalysisOfEachDataFileGoesToAFileOfItsOwn) {
  testing::TempDir dir;
  testing::ScriptedSystemServices system(dir.path(), dir.path());
  // a.els: a decay from 1 s to 40 s; b.els: two points in the window.
  std::vector<MeasuredPoint> decay;
  for (int k = 1; k <= 40; ++k) {
    decay.push_back({Real6::of(k), Real6::of(2e-6L / std::sqrt(static_cast<long double>(k)))});
  }
  const std::vector<MeasuredPoint> two = {{Real6::of(5), Real6::of(1e-6L)},
                                          {Real6::of(6), Real6::of(1e-6L)}};
  const MeasurementHeader header = headerFromSettings(defaultSettings());
  ASSERT_TRUE(saveMeasurementFile(dir.file("a.els"), decay, header, system, FileSync::Skip).ok());
  ASSERT_TRUE(saveMeasurementFile(dir.file("b.els"), two, header, system, FileSync::Skip).ok());

  RunOptions options;
  options.mode = RunOptions::Mode::Convert;
  options.inputs = {dir.file("a.els"), dir.file("b.els")};
  options.analysisFile = dir.file("analyses/");
  options.analysis = {{2.0, 30.0}, {1.0, 0.0707, 1.0, std::nullopt}};
  options.quiet = true;
  ASSERT_FALSE(conversionUsageProblem(options));
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  int status = -1;
  {
    Console console(stream, false, true);
    status = convertDataFiles(options, system, console, nullptr);
  }
  std::rewind(stream);
  std::string messages;
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream))
    messages += static_cast<char>(c);
  std::fclose(stream);

  EXPECT_EQ(status, kExitDone) << messages;
  EXPECT_EQ(fileText(dir.file("analyses/a.json")),
            formatAnalysisJson(
                analyseChronoamperogram(decay, options.analysis.window, options.analysis.cell),
                options.analysis.cell));
  EXPECT_NE(fileText(dir.file("analyses/b.json")).find("\"points\": 2,"), std::string::npos);
  EXPECT_EQ(messages, "tarnivex-run: " + dir.file("analyses/b.json") +
                          ": The window holds 2 points; a fit needs at least 3.\n");
}

// A data file of a few points at t seconds and t nanoamperes.
void writeDataFile(const std::string& path, int points) {
  std::vector<MeasuredPoint> measured;
  for (int t = 1; t <= points; ++t) measured.push_back({Real6::of(t), Real6::of(t * 1e-9L)});
  const PosixSystemServices system;
  ASSERT_TRUE(saveMeasurementFile(path, measured, headerFromSettings(defaultSettings()), system,
                                  FileSync::Skip)
                  .ok());
}

// What a conversion said and how it ended, with the figures drawn on
// recording canvases (each file is the texts drawn, a line each).
struct CapturedConversion {
  int status = -1;
  std::string messages;
  int figuresMade = 0;
};

// The figures a conversion had made, counted by the recording maker.
int figuresMadeSoFar = 0;

CapturedConversion convertCaptured(const RunOptions& options, SystemServices& system) {
  CapturedConversion run;
  WindowSystemMakers makers;
  makers.makeFigureFiles = []() -> std::unique_ptr<FigureFiles> {
    ++figuresMadeSoFar;
    return std::make_unique<testing::RecordingFigureFiles>();
  };
  figuresMadeSoFar = 0;
  std::FILE* stream = std::tmpfile();
  if (stream == nullptr) {
    ADD_FAILURE() << "no temporary file for the console";
    return run;
  }
  {
    Console console(stream, false, true);
    run.status = convertDataFiles(options, system, console, &makers);
  }
  run.figuresMade = figuresMadeSoFar;
  std::rewind(stream);
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
    run.messages += static_cast<char>(c);
  }
  std::fclose(stream);
  return run;
}

// Each data file's figure in the folder, named after it, its legend naming
// it and then the overlays in their order; one maker of figures for all.
TEST(Conversion, AFolderReceivesAFigureOfEachDataFileWithTheOverlays) {
  testing::TempDir dir;
  testing::ScriptedSystemServices system(dir.path(), dir.path());
  for (const char* name : {"a.els", "b.els", "old1.els", "old2.els"}) {
    writeDataFile(dir.file(name), 5);
  }
  RunOptions options;
  options.mode = RunOptions::Mode::Convert;
  options.inputs = {dir.file("a.els"), dir.file("b.els")};
  options.figureFile = dir.file("figures/");
  options.overlayFiles = {dir.file("old1.els"), dir.file("old2.els")};
  options.quiet = true;
  const CapturedConversion run = convertCaptured(options, system);
  EXPECT_EQ(run.status, kExitDone) << run.messages;
  EXPECT_EQ(run.messages, "");
  EXPECT_EQ(run.figuresMade, 1);
  for (const char* name : {"a", "b"}) {
    const std::string figure = fileText(dir.file("figures/" + std::string(name) + ".png"));
    const std::size_t own = figure.find("\n" + std::string(name) + ".els\n");
    const std::size_t first = figure.find("\nold1.els\n");
    const std::size_t second = figure.find("\nold2.els\n");
    EXPECT_NE(figure.find("Time / s\n"), std::string::npos) << figure;
    EXPECT_NE(figure.find("Current / uA\n"), std::string::npos) << figure;
    ASSERT_NE(own, std::string::npos) << figure;
    EXPECT_LT(own, first);
    EXPECT_LT(first, second);
    EXPECT_NE(second, std::string::npos);
  }
}

// An overlay that cannot be read is named, and no output is written.
TEST(Conversion, AnOverlayThatCannotBeReadStopsTheConversion) {
  testing::TempDir dir;
  testing::ScriptedSystemServices system(dir.path(), dir.path());
  writeDataFile(dir.file("a.els"), 5);
  writeDataFile(dir.file("old.els"), 5);
  std::ofstream(dir.file("text.els")) << "not a data file";
  const struct {
    std::string overlay;
    std::string message;
  } cases[] = {
      {dir.file("gone.els"), "tarnivex-run: --overlay: Cannot open the measurement file \"" +
                                 dir.file("gone.els") +
                                 "\": No such file or directory. Nothing was loaded.\n"},
      {dir.file("text.els"),
       "tarnivex-run: --overlay: Cannot open the measurement file \"" + dir.file("text.els")},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.mode = RunOptions::Mode::Convert;
    options.inputs = {dir.file("a.els")};
    options.figureFile = dir.file("a.svg");
    options.csvFile = dir.file("a.csv");
    options.overlayFiles = {dir.file("old.els"), c.overlay};
    const CapturedConversion run = convertCaptured(options, system);
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.messages.substr(0, c.message.size()), c.message) << run.messages;
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.svg")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.csv")));
  }
}

// A build without figures refuses --figure as bad usage, as one without
// printing refuses --pdf.
TEST(Conversion, WithoutFiguresAFigureIsBadUsage) {
  testing::TempDir dir;
  writeDataFile(dir.file("a.els"), 5);
  EXPECT_EQ(
      runCommandLine({"--convert", dir.file("a.els"), "--figure", dir.file("a.svg"), "--quiet"},
                     "test", nullptr),
      kExitUsage);
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.svg")));
}

}  // namespace
}  // namespace tarnivex
