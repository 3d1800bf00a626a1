#include "runner/conversion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_test_support.h"

namespace tarnivex {
namespace {

TEST(Conversion, OutputsFitTheInputsOrTheCommandLineIsRefused) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir.file("csv"));
  const std::string folder = dir.file("csv");
  const struct {
    std::vector<std::string> inputs;
    std::string csv;
    std::string problem;  // empty: accepted
  } cases[] = {
      {{"/d/a.els"}, dir.file("a.csv"), ""},
      {{"/d/a.els", "/d/b.els"}, folder, ""},
      {{"/d/a.els", "/d/b.els"},
       dir.file("all.csv"),
       "with several data files, --csv names an existing folder, not \"" + dir.file("all.csv") +
           "\""},
      {{"/d/a.els", "/e/a.els"},
       folder,
       "two data files would both be converted to \"" + folder + "/a.csv\""},
  };
  for (const auto& c : cases) {
    RunOptions options;
    options.mode = RunOptions::Mode::Convert;
    options.inputs = c.inputs;
    options.csvFile = c.csv;
    EXPECT_EQ(conversionUsageProblem(options).value_or(""), c.problem) << c.csv;
  }
}

}  // namespace
}  // namespace tarnivex
