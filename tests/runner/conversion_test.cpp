#include "runner/conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/file_test_support.h"
#include "runner/command_line.h"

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

}  // namespace
}  // namespace tarnivex
