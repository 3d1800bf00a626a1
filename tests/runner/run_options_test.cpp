/*
 * Checks how command-line words become run options, and which uses are refused with which exact
 * message. Argument lists go through parseRunOptions, whose result carries the options or, when
 * refused, the problem text. The rules on figure extensions and on files that would be overwritten
 * are put to runUsageProblem instead, with a RunOptions filled by hand and paths in a temporary
 * folder.
 */
#include "runner/run_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/file_test_support.h"
#include "runner/measurement_run.h"

namespace tarnivex {
namespace {

TEST(RunOptions, ARunAndAConversionTakeTheirValues) {
  // The list mixes both ways of giving a value, as the next word and after an equals sign; the two
  // must come out alike.
  const RunOptionsParse run = parseRunOptions(
      {"--directory", "lab", "--setup=a.$el", "--seconds", "3.5", "--points", "16000", "--out",
       "r.els", "--text", "r.txt", "--csv=r.csv", "--pdf", "r.pdf", "--quiet"});
  // An ASSERT, because the lines below dereference the options; the problem text is printed to
  // tell why they are absent.
  ASSERT_TRUE(run.options) << run.problem;
  EXPECT_EQ(run.options->mode, RunOptions::Mode::Run);
  EXPECT_EQ(run.options->directory, "lab");
  EXPECT_EQ(run.options->setupFile, "a.$el");
  // 3.5 is exact in binary, so plain equality holds without a tolerance.
  EXPECT_EQ(run.options->seconds, 3.5L);
  // 16000 is the highest count accepted; 16001 is among the refused values in the next test.
  EXPECT_EQ(run.options->points, 16000u);
  EXPECT_EQ(run.options->dataFile, "r.els");
  EXPECT_EQ(run.options->textFile, "r.txt");
  EXPECT_EQ(run.options->csvFile, "r.csv");
  EXPECT_EQ(run.options->pdfFile, "r.pdf");
  EXPECT_TRUE(run.options->quiet);

  // Data files may stand before --convert, and after a bare -- even a word that begins with dashes
  // is a data file, so --b.els is an input and no unknown option.
  const RunOptionsParse convert =
      parseRunOptions({"a.els", "--convert", "--csv", "out", "--", "--b.els"});
  ASSERT_TRUE(convert.options) << convert.problem;
  EXPECT_EQ(convert.options->mode, RunOptions::Mode::Convert);
  EXPECT_EQ(convert.options->inputs, (std::vector<std::string>{"a.els", "--b.els"}));
  EXPECT_EQ(convert.options->csvFile, "out");
}

TEST(RunOptions, BadUsageIsRefusedWithWhatIsWrong) {
  // The lists hold no program name, so an empty one is a run without arguments. A value may begin
  // with a dash: -3 after --points is judged as a number, not as an option. Where two things are
  // wrong, the table fixes which is told: a conversion with --overlay but no output at all is
  // refused for the misplaced --overlay.
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{}, "a run needs --out FILE.els"},
      {{"--seconds", "2"}, "a run needs --out FILE.els"},
      {{"--out"}, "--out needs a data file"},
      {{"--out="}, "--out needs a data file, not \"\""},
      {{"--out", "r.els", "--bogus"}, "unknown option --bogus"},
      {{"--out", "r.els", "--seconds", "0"},
       "--seconds needs a number of seconds above 0, not \"0\""},
      {{"--out", "r.els", "--seconds", "1s"},
       "--seconds needs a number of seconds above 0, not \"1s\""},
      {{"--out", "r.els", "--seconds", "inf"},
       "--seconds needs a number of seconds above 0, not \"inf\""},
      {{"--out", "r.els", "--points", "16001"},
       "--points needs a number of points from 1 to 16000, not \"16001\""},
      {{"--out", "r.els", "--points", "-3"},
       "--points needs a number of points from 1 to 16000, not \"-3\""},
      {{"--out", "r.els", "a.els"},
       "unexpected argument \"a.els\" (data files to convert follow --convert)"},
      {{"--convert", "--csv", "c.csv"}, "--convert needs at least one data file"},
      {{"--convert", "a.els"}, "--convert needs --text, --csv, --pdf or --figure to write"},
      {{"--convert", "a.els", "--overlay", "b.els"}, "--overlay belongs to --figure"},
      {{"--out", "r.els", "--figure-size", "16x10"}, "--figure-size belongs to --figure"},
      {{"--out", "r.els", "--figure", "f.png", "--overlay="},
       "--overlay needs a data file, not \"\""},
      {{"--out",     "r.els", "--figure",  "f.png", "--overlay", "1.els", "--overlay", "2.els",
        "--overlay", "3.els", "--overlay", "4.els", "--overlay", "5.els", "--overlay", "6.els",
        "--overlay", "7.els", "--overlay", "8.els", "--overlay", "9.els"},
       "--overlay: a figure shows at most 8 overlays; \"9.els\" would be one more"},
      {{"--convert", "a.els", "--csv", "c.csv", "--seconds", "2"},
       "--seconds belongs to a run, not to --convert"},
      {{"--convert", "a.els", "--csv", "c.csv", "--out", "r.els"},
       "--out belongs to a run, not to --convert"},
  };
  for (const auto& c : cases) {
    const RunOptionsParse parsed = parseRunOptions(c.arguments);
    // Checked beside the message, so that a parse which reports a problem and still hands out
    // options fails.
    EXPECT_FALSE(parsed.options) << c.problem;
    EXPECT_EQ(parsed.problem, c.problem);
  }
  // A size is width x height in centimetres, each within the limits.
  for (const char* size : {"16", "16x", "x10", "3x10", "16x50.5", "0x0", "16x-10", "16x10x2",
                           "1e1x10", "16,5x10", "16 by 10", ".x10"}) {
    // --figure is given so that the size is not refused as out of place before it is read. 3x10
    // falls below 4 cm and 16x50.5 goes above 50, while 1e1x10 would pass as 10x10 if exponents
    // were read.
    const RunOptionsParse parsed =
        parseRunOptions({"--out", "r.els", "--figure", "f.png", "--figure-size", size});
    EXPECT_EQ(parsed.problem,
              "--figure-size needs WIDTHxHEIGHT in cm (as 16x10), each from 4 "
              "to 50 cm, not \"" +
                  std::string(size) + "\"");
  }
}

TEST(RunOptions, AFigureTakesUpToEightOverlaysAndItsSize) {
  // The size may be written with spaces and a capital X, and the overlays keep the order in which
  // they were given.
  const RunOptionsParse run =
      parseRunOptions({"--out", "r.els", "--figure", "r.svg", "--overlay", "a.els",
                       "--overlay=b.els", "--figure-size", "8.5 X 6"});
  ASSERT_TRUE(run.options) << run.problem;
  EXPECT_EQ(run.options->figureFile, "r.svg");
  EXPECT_EQ(run.options->overlayFiles, (std::vector<std::string>{"a.els", "b.els"}));
  EXPECT_EQ(run.options->figureSize, (FigureSize{8.5, 6}));
  std::vector<std::string> eight = {"--convert", "x.els", "--figure", "out/"};
  // Eight is the most allowed, so this list sits right on the limit; the ninth is refused in the
  // test above.
  for (int k = 1; k <= 8; ++k) {
    eight.insert(eight.end(), {"--overlay", std::to_string(k) + ".els"});
  }
  const RunOptionsParse convert = parseRunOptions(eight);
  ASSERT_TRUE(convert.options) << convert.problem;
  EXPECT_EQ(convert.options->overlayFiles.size(), 8u);
  // Without --figure-size the size stays unset instead of being filled with a default.
  EXPECT_FALSE(convert.options->figureSize);
}

// A run's figure is a file of one of the three formats, and no output may
// overwrite an overlay.
TEST(RunOptions, ARunsFigureNeedsItsExtensionAndNoOutputOverwritesAnOverlay) {
  testing::TempDir dir;
  const std::string overlay = dir.file("old.els");
  std::ofstream(overlay) << "data";
  // The extension counts whatever its case, so r.PNG passes, and a name without one is refused for
  // a run, although a conversion above takes the folder out/.
  const struct {
    std::string figure;
    std::string csv;
    std::string problem;  // empty: accepted
  } cases[] = {
      {dir.file("r.svg"), "", ""},
      {dir.file("r.PNG"), "", ""},
      {dir.file("r.pdf"), dir.file("r.csv"), ""},
      {dir.file("r.jpg"), "",
       "--figure needs a file ending in .svg, .png or .pdf, not \"" + dir.file("r.jpg") + "\""},
      {dir.file("figures"), "",
       "--figure needs a file ending in .svg, .png or .pdf, not \"" + dir.file("figures") + "\""},
      {dir.file("r.png"), overlay, "--csv would overwrite the overlay \"" + overlay + "\""},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.dataFile = dir.file("r.els");
    options.figureFile = c.figure;
    options.csvFile = c.csv;
    // The overlay is set in the accepted cases too, so its mere presence must raise no problem.
    options.overlayFiles = {overlay};
    EXPECT_EQ(runUsageProblem(options).value_or(""), c.problem) << c.figure << " " << c.csv;
  }
}

TEST(RunOptions, ARunWhoseOutputsNameTheSetUpFileOrEachOtherIsRefused) {
  testing::TempDir dir;
  const std::string setup = dir.file("a.$el");
  std::ofstream(setup) << "set-up";
  // The folder has to exist for the system to follow sub/../a.$el back to the set-up file.
  std::filesystem::create_directory(dir.file("sub"));
  // r.els is never created here, so two outputs of the same name must clash before either file
  // exists. The last case reaches the set-up file by another spelling, and the message quotes the
  // path given as the set-up file.
  const struct {
    std::string data;
    std::string csv;
    std::string problem;  // empty: accepted
  } cases[] = {
      {dir.file("r.els"), dir.file("r.csv"), ""},
      {dir.file("r.els"), dir.file("r.els"),
       "--out and --csv would both write \"" + dir.file("r.els") + "\""},
      {dir.file("r.els"), setup, "--csv would overwrite the set-up file \"" + setup + "\""},
      {dir.file("sub/../a.$el"), "", "--out would overwrite the set-up file \"" + setup + "\""},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.setupFile = setup;
    options.dataFile = c.data;
    options.csvFile = c.csv;
    EXPECT_EQ(runUsageProblem(options).value_or(""), c.problem) << c.data << " " << c.csv;
  }
}

}  // namespace
}  // namespace tarnivex
