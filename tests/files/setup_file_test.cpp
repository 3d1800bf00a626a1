#include "files/setup_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "files/file_test_support.h"

namespace tarnivex {
namespace {

using testing::FakeSystem;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

TEST(SetupRecord, DefaultsGiveThe754ByteImage) {
  const std::vector<std::uint8_t> image = encodeSetup(setupFromSettings(defaultSettings()));
  ASSERT_EQ(image.size(), kSetupRecordSize);
  std::vector<std::uint8_t> expected(kSetupRecordSize, 0);
  std::memcpy(expected.data() + 0, "0", 1);
  std::memcpy(expected.data() + 21, "100 s", 5);
  std::memcpy(expected.data() + 42, "-1", 2);
  std::memcpy(expected.data() + 63, "1 uA", 4);
  std::memcpy(expected.data() + 84, "100 mV", 6);
  expected[105] = 50;
  expected[107] = 0x81;  // period 1.0
  EXPECT_EQ(image, expected);
}

TEST(SetupRecord, AnyImageRoundTripsExceptTheReservedByte) {
  std::vector<std::uint8_t> image(kSetupRecordSize + 30);
  std::iota(image.begin(), image.end(), std::uint8_t{1});
  const std::optional<SetupRecord> setup = decodeSetup(image);
  ASSERT_TRUE(setup);
  EXPECT_EQ(setup->description[9].bytes()[63], static_cast<std::uint8_t>(1 + 113 + 64 * 9 + 63));
  std::vector<std::uint8_t> expected(image.begin(), image.begin() + kSetupRecordSize);
  expected.back() = 0;  // reserved: written as 0
  EXPECT_EQ(encodeSetup(*setup), expected);
  EXPECT_FALSE(decodeSetup(std::span(image).first(kSetupRecordSize - 1)));
}

TEST(SetupRecord, ApplyingItChangesOnlyItsFields) {
  Settings source = defaultSettings();
  source.timeAxis.from.assign("5 s");
  source.description[7].assign("seven");
  source.period = Real6::of(2.0L);
  Settings target = defaultSettings();
  target.electrodes = 3;
  target.stopIfMaxTime = 0;
  target.adcInput = 1;
  target.backgroundColor = 0;
  target.pageLayout.marginTop = Real6::of(3.0L);
  Settings expected = target;
  expected.timeAxis = source.timeAxis;
  expected.description = source.description;
  expected.period = source.period;
  applySetup(setupFromSettings(source), target);
  EXPECT_EQ(target, expected);
}

class SetupFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  FakeSystem system{dir.path(), dir.path()};
  std::string file = dir.file("exp.$el");
};

TEST_F(SetupFileTest, SavedFileLoadsBackByteForByte) {
  Settings s = defaultSettings();
  s.description[9].assign("tenth line");
  s.description[9].bytes()[62] = 0xF0;
  s.currentAxis.from.bytes()[15] = 0x09;
  const SetupRecord setup = setupFromSettings(s);
  ASSERT_TRUE(saveSetupFile(file, setup, system).ok());
  EXPECT_EQ(readBytes(file).size(), kSetupRecordSize);
  const SetupLoad load = loadSetupFile(file);
  ASSERT_TRUE(load.ok()) << load.message;
  EXPECT_EQ(load.setup, setup);
}

TEST_F(SetupFileTest, TooLittleSpaceWritesNothing) {
  system.free = 753;
  const WriteResult result = saveSetupFile(file, setupFromSettings(defaultSettings()), system);
  EXPECT_EQ(result.outcome, WriteOutcome::DiskFull);
  EXPECT_EQ(result.message, "Cannot write. Full disk.");
  EXPECT_TRUE(dir.entries().empty());
  system.free = 754;
  EXPECT_TRUE(saveSetupFile(file, setupFromSettings(defaultSettings()), system).ok());
}

TEST_F(SetupFileTest, AShortFileIsRefusedNamingIt) {
  writeBytes(file, std::vector<std::uint8_t>(700, 0x30));
  const SetupLoad load = loadSetupFile(file);
  EXPECT_FALSE(load.ok());
  EXPECT_NE(load.message.find("\"" + file + "\""), std::string::npos) << load.message;
  EXPECT_NE(load.message.find("700 bytes"), std::string::npos) << load.message;
  EXPECT_FALSE(loadSetupFile(dir.file("missing.$el")).ok());
}

}  // namespace
}  // namespace tarnivex
