/*
 * Checks the 754-byte set-up record, alone and in files. setupFromSettings takes a subset of the
 * settings, encodeSetup and decodeSetup turn it into bytes and back, and applySetup puts it into
 * other settings. The file tests load in two ways: loadSetupFile asks only for enough bytes, while
 * loadSetupFileToRun also refuses extra bytes and values a run cannot use, and its message says
 * what is wrong.
 */
#include "files/setup_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <numeric>

#include "files/file_test_support.h"

namespace tarnivex {
namespace {

using testing::readBytes;
using testing::ScriptedSystemServices;
using testing::TempDir;
using testing::writeBytes;

TEST(SetupRecord, DefaultsGiveThe754ByteImage) {
  const std::vector<std::uint8_t> image = encodeSetup(setupFromSettings(defaultSettings()));
  // Five 21-byte texts fill 0 to 104, damping lies at 105, period at 107, the ten 64-byte
  // description lines at 113 to 752, and the last byte, 753, is reserved.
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
  // The record does not carry the fields set here, so a stray write to one of them by applySetup
  // shows in the final comparison.
  target.electrodes = 3;
  target.stopIfMaxTime = 0;
  target.adcInput = 1;
  target.backgroundColor = 0;
  target.pageLayout.marginTop = Real6::of(3.0L);
  // Copied before applySetup changes target; only the three fields assigned below may differ from
  // it.
  Settings expected = target;
  expected.timeAxis = source.timeAxis;
  expected.description = source.description;
  expected.period = source.period;
  applySetup(setupFromSettings(source), target);
  EXPECT_EQ(target, expected);
}

class SetupFileTest : public ::testing::Test {
 protected:
  // Declared first because system and file are initialized from it.
  TempDir dir;
  ScriptedSystemServices system{dir.path(), dir.path()};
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
  // One byte less than the record needs, so nothing may be created, not even a temporary file. At
  // 754 the save goes through: an exact fit is enough.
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

// A run takes a set-up file only as one whole record of values it can use;
// the window program's Open reads the same files as before.
TEST_F(SetupFileTest, ARunTakesOnlyOneRecordOfUsableValuesAndSaysWhichFieldIsNot) {
  // Encodes the defaults with one change applied, so the problems a case expects come from that
  // change alone.
  const auto record = [](const std::function<void(SetupRecord&)>& change) {
    SetupRecord setup = setupFromSettings(defaultSettings());
    change(setup);
    return encodeSetup(setup);
  };
  // Overwrites the whole field, its last byte included, so no zero is left. The auto parameter
  // lets it take 21-byte and 64-byte texts alike.
  const auto fill = [](auto& text) { text.bytes().fill('x'); };
  const std::string name = "Cannot run the set-up file \"" + file + "\": ";
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string problems;  // empty: taken
  } cases[] = {
      {"the defaults", record([](SetupRecord&) {}), ""},
      {"the bounds", record([](SetupRecord& s) {
         s.damping = 100;
         s.period = Real6::of(0.05L);
       }),
       ""},
      {"the other bounds", record([](SetupRecord& s) {
         s.damping = 0;
         s.period = Real6::of(100.0L);
       }),
       ""},
      {"a short file", std::vector<std::uint8_t>(700, 0),
       "it holds 700 bytes, fewer than the 754 of a set-up record"},
      {"a long file",
       [&] {
         // A valid record plus one byte, 755 in all: loadSetupFile still accepts it, a run does
         // not.
         std::vector<std::uint8_t> bytes = record([](SetupRecord&) {});
         bytes.push_back(0);
         return bytes;
       }(),
       "it is longer than the 754 bytes of one set-up record"},
      {"unterminated texts", record([&](SetupRecord& s) {
         fill(s.timeAxis.to);
         fill(s.description[9]);
       }),
       "its time axis end (bytes 21 to 41) has no terminating zero; its description line 10 "
       "(bytes 689 to 752) has no terminating zero"},
      {"damping and period out of range", record([](SetupRecord& s) {
         s.damping = 30214;
         s.period = Real6::of(-6.5e-39L);
       }),
       "its damping is 30214 %, not from 0 to 100 %; its period is -6.5e-39 s, not from 0.05 "
       "to 100 s"},
      {"just outside", record([](SetupRecord& s) {
         s.damping = -1;
         s.period = Real6::of(0.049L);
       }),
       "its damping is -1 %, not from 0 to 100 %; its period is 0.049 s, not from 0.05 to 100 s"},
      {"a period above", record([](SetupRecord& s) { s.period = Real6::of(100.5L); }),
       "its period is 100.5 s, not from 0.05 to 100 s"},
      {"texts that do not parse", record([](SetupRecord& s) {
         s.timeAxis.to.assign("100 qs");
         // The message shows this single byte as the UTF-8 pair 0xC2 0xB5, while the control byte
         // 0x01 in the potential appears escaped, as four printable characters.
         s.currentAxis.from.assign("\xB5");
         s.potentialText.assign("\x01V");
       }),
       "its time axis from \"0\" to \"100 qs\" is not a valid time axis; its current axis from "
       "\"\xC2\xB5\" to \"1 uA\" is not a valid current axis; its potential \"\\x01V\" is not a "
       "valid potential"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(file, c.bytes);
    const SetupLoad load = loadSetupFileToRun(file);
    if (c.problems.empty()) {
      ASSERT_TRUE(load.ok()) << load.message;
      EXPECT_EQ(load.setup, decodeSetup(c.bytes));
    } else {
      // The whole message is compared, so the order of the problems and the separator between them
      // matter. For loadSetupFile only the size decides: the record with damping 30214 still
      // opens, the 700-byte file does not.
      EXPECT_FALSE(load.ok());
      EXPECT_EQ(load.message, name + c.problems + ".");
      // Open in the window program reads what it always read.
      EXPECT_EQ(loadSetupFile(file).ok(), c.bytes.size() >= kSetupRecordSize);
    }
  }
  EXPECT_EQ(loadSetupFileToRun(dir.file("missing.$el")).message,
            "Cannot open the set-up file \"" + dir.file("missing.$el") +
                "\": No such file or directory.");
}

}  // namespace
}  // namespace tarnivex
