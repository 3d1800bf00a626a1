#include "files/measurement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/file_test_support.h"

namespace tarnivex {
namespace {

using testing::readBytes;
using testing::ScriptedSystemServices;
using testing::TempDir;
using testing::writeBytes;

class MeasurementFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  ScriptedSystemServices system{dir.path(), dir.path()};
  std::string file = dir.file("run1.els");
  MeasurementHeader header = headerFromSettings(defaultSettings());
  std::vector<MeasuredPoint> points{{Real6::of(1.0L), Real6::of(2e-7L)},
                                    {Real6::of(2.0L), Real6::of(-3e-7L)}};
};

TEST_F(MeasurementFileTest, SavedFileLoadsBack) {
  header.description[3].assign("operator");
  ASSERT_TRUE(saveMeasurementFile(file, points, header, system).ok());
  EXPECT_EQ(readBytes(file).size(), measurementFileSize(2));
  const MeasurementLoad load = loadMeasurementFile(file);
  ASSERT_TRUE(load.ok()) << load.message;
  EXPECT_EQ(load.data->points, points);
  EXPECT_EQ(load.data->header, header);
}

TEST_F(MeasurementFileTest, AFileWithBytesAfterItsStreamLoads) {
  ASSERT_TRUE(saveMeasurementFile(file, points, header, system).ok());
  std::vector<std::uint8_t> bytes = readBytes(file);
  bytes.resize(kMaxMeasurementFileSize + 100, 0xEE);  // longer than any stream
  writeBytes(file, bytes);
  const MeasurementLoad load = loadMeasurementFile(file);
  ASSERT_TRUE(load.ok()) << load.message;
  EXPECT_EQ(load.data->points, points);
  EXPECT_EQ(load.data->header, header);
}

TEST_F(MeasurementFileTest, AReadOnlyFileOpens) {
  ASSERT_TRUE(saveMeasurementFile(file, points, header, system).ok());
  ::chmod(file.c_str(), 0444);
  EXPECT_TRUE(loadMeasurementFile(file).ok());
}

TEST_F(MeasurementFileTest, TheFreeSpaceCheckComesFirst) {
  writeBytes(file, {1, 2, 3});
  for (const std::optional<std::uint64_t> free :
       {std::optional<std::uint64_t>(982), std::optional<std::uint64_t>(0),
        std::optional<std::uint64_t>()}) {
    system.free = free;
    const WriteResult result = saveMeasurementFile(file, points, header, system);
    EXPECT_EQ(result.outcome, WriteOutcome::DiskFull);
    EXPECT_EQ(result.message, "Cannot write. Full disk.");
    EXPECT_EQ(readBytes(file), (std::vector<std::uint8_t>{1, 2, 3}));
  }
  system.free = 983;  // the check does not depend on the number of points
  EXPECT_TRUE(saveMeasurementFile(file, points, header, system).ok());
}

TEST_F(MeasurementFileTest, AFailedSaveNamesTheFileAndKeepsTheOldOne) {
  const std::string folder = dir.file("run2.els");
  std::filesystem::create_directory(folder);
  const WriteResult result = saveMeasurementFile(folder, points, header, system);
  EXPECT_EQ(result.outcome, WriteOutcome::Failed);
  EXPECT_NE(result.message.find("\"" + folder + "\""), std::string::npos) << result.message;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(MeasurementFileTest, RefusedFilesNameTheFileAndGiveNothing) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"short.els", {50, 0, 1}, "too short"},
      {"text.els", {'T', 'a', 'r', 'n', 'i', 'v', 'e', 'x', '\r', '\n'}, "unknown type id"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file(c.name);
    writeBytes(path, c.bytes);
    const MeasurementLoad load = loadMeasurementFile(path);
    EXPECT_FALSE(load.ok()) << c.name;
    EXPECT_NE(load.message.find("\"" + path + "\""), std::string::npos) << load.message;
    EXPECT_NE(load.message.find(c.reason), std::string::npos) << load.message;
  }
  const MeasurementLoad missing = loadMeasurementFile(dir.file("none.els"));
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.message.find("No such file"), std::string::npos) << missing.message;
  const MeasurementLoad folder = loadMeasurementFile(dir.path());
  EXPECT_FALSE(folder.ok());
  EXPECT_NE(folder.message.find("folder"), std::string::npos) << folder.message;
}

}  // namespace
}  // namespace tarnivex
