#include "app/program_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tarnivex {
namespace {

// The command line as the system's bytes: a name that is not UTF-8 is kept
// byte for byte, "-d" takes its folder only from the next argument, and a
// file whose name starts with "-" comes after "--".
TEST(ProgramOptions, NamesStayTheirBytesAndAnOptionNeverSwallowsAFileName) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::string> directory;
    std::optional<std::string> file;
    bool dataFolder;
    const char* refusal;  // the first line of the refusal; nullptr: accepted
  } cases[] = {
      {{"Messung_\xE4\xFF.els"}, std::nullopt, "Messung_\xE4\xFF.els", false, nullptr},
      {{"--directory", "dir_\xE4"}, "dir_\xE4", std::nullopt, false, nullptr},
      {{"-d", "dir_\xE4", "run.els"}, "dir_\xE4", "run.els", false, nullptr},
      {{"--directory=/lab/runs", "run.els"}, "/lab/runs", "run.els", false, nullptr},
      {{"--data-folder", "-"}, std::nullopt, "-", true, nullptr},
      {{"--", "-dash.els"}, std::nullopt, "-dash.els", false, nullptr},
      {{"-d", "--", "--", "-d"}, "--", "-d", false, nullptr},
      {{"-dash.els"}, std::nullopt, std::nullopt, false, "unknown option \"-dash.els\"."},
      {{"--dash\xE4.els"},
       std::nullopt,
       std::nullopt,
       false,
       "unknown option \"--dash\xEF\xBF\xBD.els\"."},
      {{"-d"}, std::nullopt, std::nullopt, false, "-d needs the name of a folder after it."},
      {{"a.els", "b.els"}, std::nullopt, std::nullopt, false, "one file at most, not 2."},
      {{"-d", "x", "--data-folder"},
       std::nullopt,
       std::nullopt,
       false,
       "--directory and --data-folder name two start-up folders."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const ProgramOptionsParse parsed = parseProgramOptions(c.arguments);
    if (c.refusal != nullptr) {
      ASSERT_FALSE(parsed.options);
      ASSERT_FALSE(parsed.problem.empty());
      EXPECT_EQ(parsed.problem.front(), c.refusal);
      continue;
    }
    ASSERT_TRUE(parsed.options) << parsed.problem.front();
    EXPECT_EQ(parsed.options->directory, c.directory);
    EXPECT_EQ(parsed.options->file, c.file);
    EXPECT_EQ(parsed.options->dataFolder, c.dataFolder);
  }
  // The refusal of "-dash.els" says how to open that file.
  const ProgramOptionsParse dash = parseProgramOptions({"-dash.els"});
  ASSERT_EQ(dash.problem.size(), 2u);
  EXPECT_EQ(dash.problem[1],
            "A file whose name starts with \"-\" goes after \"--\": tarnivex -- -dash.els");
}

}  // namespace
}  // namespace tarnivex
