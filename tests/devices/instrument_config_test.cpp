// The instrument file: which instrument, which port, and what a bad line
// leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devices/instrument_config.h"
#include "support/temp_dir.h"

namespace tarnivex {
namespace {

// One text and what parsing it must give. The problems are listed in the order of their lines, and
// the list is empty when every line is accepted.
struct ConfigCase {
  const char* text;
  Instrument instrument;
  const char* port;
  std::vector<std::string> problems;
};

TEST(InstrumentConfig, LinesPickTheInstrumentAndThePortAndABadLineChangesNothing) {
  const ConfigCase cases[] = {
      {"", Instrument::Simulated, "auto", {}},
      {"instrument = rodeostat\nport = /dev/ttyACM0\n", Instrument::Rodeostat, "/dev/ttyACM0", {}},
      {"# a lab\n  Instrument=RODEOSTAT  # the real one\nport = AUTO",
       Instrument::Rodeostat,
       "auto",
       {}},
      {"instrument = sim\n", Instrument::Simulated, "auto", {}},
      {"instrument = rodeostat\ninstrument = ../../tmp\nport = /tmp/evil\nport = /dev/../etc/x\n"
       "colour = red\njust words",
       Instrument::Rodeostat,
       "auto",
       {"line 2: unknown instrument \"../../tmp\"",
        "line 3: the port must be auto or a device under /dev/",
        "line 4: the port must be auto or a device under /dev/", "line 5: unknown key \"colour\"",
        "line 6: no \"key = value\""}},
  };
  for (const ConfigCase& c : cases) {
    const InstrumentConfigResult result = parseInstrumentConfig(c.text);
    EXPECT_EQ(result.config.instrument, c.instrument) << c.text;
    EXPECT_EQ(result.config.port, c.port) << c.text;
    EXPECT_EQ(result.problems, c.problems) << c.text;
  }
}

TEST(InstrumentConfig, TheFileOfTheFolderPicksOneOfTheProgramsOwnModuleFolders) {
  testing::TempDir dir;
  // The folder is still empty here, and a missing file means the simulated instrument.
  EXPECT_EQ(loadInstrumentConfig(dir.path()).config.instrument, Instrument::Simulated);
  dir.write("tarnivex-instrument.conf", "instrument = rodeostat\n");
  const InstrumentConfig config = loadInstrumentConfig(dir.path()).config;
  EXPECT_EQ(config.instrument, Instrument::Rodeostat);
  // The Rodeostat modules have a subfolder of their own, while the simulated ones lie in the base
  // folder itself.
  EXPECT_EQ(instrumentModuleDirectory("/opt/t/lib/tarnivex", config.instrument),
            "/opt/t/lib/tarnivex/rodeostat");
  EXPECT_EQ(instrumentModuleDirectory("/opt/t/lib/tarnivex", Instrument::Simulated),
            "/opt/t/lib/tarnivex");
}

// A named pipe, a folder or a symbolic link that leads nowhere under the
// file's name is reported and the start goes on at once with the simulated
// instrument.
TEST(InstrumentConfig, SomethingElseThanAPlainFileIsReportedAndIgnored) {
  testing::TempDir pipeDir;
  // Opening a pipe for reading normally waits for a writer. None ever comes here, so a loader that
  // simply opened the file would hang this test.
  ASSERT_EQ(::mkfifo(pipeDir.file("tarnivex-instrument.conf").c_str(), 0644), 0);
  testing::TempDir folderDir;
  std::filesystem::create_directory(folderDir.file("tarnivex-instrument.conf"));
  testing::TempDir linkDir;
  std::filesystem::create_symlink("/mnt/gone/instrument.conf",
                                  linkDir.file("tarnivex-instrument.conf"));
  for (const testing::TempDir* dir : {&pipeDir, &folderDir, &linkDir}) {
    const InstrumentConfigResult result = loadInstrumentConfig(dir->path());
    EXPECT_EQ(result.config.instrument, Instrument::Simulated);
    // problems is for lines that were read and refused; a file that cannot be used at all is
    // reported in unreadable instead.
    EXPECT_TRUE(result.problems.empty());
    EXPECT_FALSE(result.unreadable.empty());
  }
}

}  // namespace
}  // namespace tarnivex
