#include "runner/conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/file_test_support.h"
#include "files/measurement_file.h"
#include "files/settings.h"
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

// A data file of a few points at t seconds and t nanoamperes.
void writeDataFile(const std::string& path, int points) {
  std::vector<MeasuredPoint> measured;
  for (int t = 1; t <= points; ++t) measured.push_back({Real6::of(t), Real6::of(t * 1e-9L)});
  const PosixSystemServices system;
  ASSERT_TRUE(saveMeasurementFile(path, measured, headerFromSettings(defaultSettings()), system,
                                  FileSync::Skip)
                  .ok());
}

std::string fileText(const std::string& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

// What a conversion said and how it ended, with the figures drawn on
// recording canvases (each file is the texts drawn, a line each).
struct CapturedConversion {
  int status = -1;
  std::string messages;
  int figuresMade = 0;
};

CapturedConversion convertCaptured(const RunOptions& options, SystemServices& system) {
  CapturedConversion run;
  std::FILE* stream = std::tmpfile();
  if (stream == nullptr) {
    ADD_FAILURE() << "no temporary file for the console";
    return run;
  }
  {
    Console console(stream, false, true);
    run.status = convertDataFiles(options, system, console, nullptr, [&run] {
      ++run.figuresMade;
      return std::make_unique<testing::RecordingFigureFiles>();
    });
  }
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
