/*
 * Checks where the settings file goes and what it holds. writeSettings puts the encoded settings
 * as tarnivex.ini into the start directory of the system services it is given, and loadSettings
 * with a second services object, as after a restart, must give equal settings back. Temporary
 * folders and scripted services take the place of the real system.
 */
#include "files/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_path.h"
#include "files/file_test_support.h"

namespace tarnivex {
namespace {

using testing::readBytes;
using testing::ScriptedSystemServices;
using testing::TempDir;
using testing::writeBytes;

TEST(JoinPath, UsesExactlyOneSeparator) {
  EXPECT_EQ(joinPath("/home/lab", "tarnivex.ini"), "/home/lab/tarnivex.ini");
  EXPECT_EQ(joinPath("/home/lab/", "tarnivex.ini"), "/home/lab/tarnivex.ini");
  EXPECT_EQ(joinPath("/", "tarnivex.ini"), "/tarnivex.ini");
  // An empty directory adds no separator, so the name stays relative instead of pointing at the
  // root.
  EXPECT_EQ(joinPath("", "tarnivex.ini"), "tarnivex.ini");
}

TEST(SettingsFile, TheRootStartDirectoryGivesOneSeparator) {
  ScriptedSystemServices system("/", "/");
  EXPECT_EQ(settingsFilePath(system), "/tarnivex.ini");
}

class SettingsFileTest : public ::testing::Test {
 protected:
  // Both folders are declared before system because members are built in declaration order and its
  // initializer reads their paths.
  TempDir current;
  TempDir startup;
  ScriptedSystemServices system{current.path(), startup.path()};
  std::string file() const { return current.file("tarnivex.ini"); }
};

TEST_F(SettingsFileTest, WriteGoesToTheStartDirectoryAndReadsBackByteForByte) {
  Settings s = defaultSettings();
  s.fileDirectory.assign("/home/lab/measurements");
  s.customColors[3] = 0x00ABCDEF;
  s.lineColor = 0x0000FF00;
  s.description[2].assign("name");
  s.description[2].bytes()[40] = 0x77;
  s.potentialText.bytes()[20] = 0x11;

  const WriteResult result = writeSettings(s, system);
  ASSERT_TRUE(result.ok()) << result.message;
  // The current and start folders differ, so a file written to the wrong one would show here.
  EXPECT_FALSE(std::filesystem::exists(file()));
  const std::vector<std::uint8_t> written = readBytes(startup.file("tarnivex.ini"));
  EXPECT_EQ(written, encodeSettings(s));
  EXPECT_EQ(startup.entries().size(), 1U);  // no temporary left behind

  ScriptedSystemServices restarted(startup.path(), startup.path());
  EXPECT_EQ(loadSettings(restarted).settings, s);
}

TEST_F(SettingsFileTest, AFailedWriteNamesTheFile) {
  // This start folder does not exist, so the write must fail and its message give the full path.
  ScriptedSystemServices gone(current.path(), startup.file("missing"));
  const WriteResult result = writeSettings(defaultSettings(), gone);
  EXPECT_EQ(result.outcome, WriteOutcome::Failed);
  EXPECT_NE(result.message.find(startup.file("missing/tarnivex.ini")), std::string::npos)
      << result.message;
}

}  // namespace
}  // namespace tarnivex
