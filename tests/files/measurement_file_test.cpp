/*
 * Saves and loads measurement files on a real disk folder and checks what a caller gets back: the
 * same points and header, or a message that names the file. Free space comes from a scripted
 * system, so a full disk can be played without filling one. Damaged files are made by saving a
 * good one and changing its bytes, which ties the tests to the layout: 8 bytes, then items of 14
 * bytes, then the header as the last item.
 */
#include "files/measurement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "files/file_test_support.h"
#include "platform/file_read.h"

namespace tarnivex {
namespace {

using testing::readBytes;
using testing::ScriptedSystemServices;
using testing::TempDir;
using testing::writeBytes;

class MeasurementFileTest : public ::testing::Test {
 protected:
  // Declared first because system and file are initialised from it, and members are set up in the
  // order of their declaration.
  TempDir dir;
  ScriptedSystemServices system{dir.path(), dir.path()};
  std::string file = dir.file("run1.els");
  MeasurementHeader header = headerFromSettings(defaultSettings());
  std::vector<MeasuredPoint> points{{Real6::of(1.0L), Real6::of(2e-7L)},
                                    {Real6::of(2.0L), Real6::of(-3e-7L)}};
};

TEST_F(MeasurementFileTest, SavedFileLoadsBack) {
  // Differs from the default header, so the comparison below cannot pass with a header that was
  // merely filled with defaults.
  header.description[3].assign("operator");
  ASSERT_TRUE(saveMeasurementFile(file, points, header, system).ok());
  // Two points make 763 + 28 = 791 bytes.
  EXPECT_EQ(readBytes(file).size(), measurementFileSize(2));
  const MeasurementLoad load = loadMeasurementFile(file);
  ASSERT_TRUE(load.ok()) << load.message;
  EXPECT_EQ(load.data->points, points);
  EXPECT_EQ(load.data->header, header);
}

TEST_F(MeasurementFileTest, AFileWithBytesAfterItsStreamLoads) {
  ASSERT_TRUE(saveMeasurementFile(file, points, header, system).ok());
  std::vector<std::uint8_t> bytes = readBytes(file);
  // The reader must stop where the stream ends by its own item count and must not refuse the file
  // for its length.
  bytes.resize(kMaxMeasurementFileSize + 100, 0xEE);  // longer than any stream
  writeBytes(file, bytes);
  const MeasurementLoad load = loadMeasurementFile(file);
  ASSERT_TRUE(load.ok()) << load.message;
  EXPECT_EQ(load.data->points, points);
  EXPECT_EQ(load.data->header, header);
}

// A file of a full run is read in blocks: the points come back bit for bit,
// and a damage anywhere, also in an item split between two blocks, is found
// and told as for a file read whole.
TEST_F(MeasurementFileTest, AFullRunIsReadInBlocksWithEveryCheck) {
  std::vector<MeasuredPoint> run(16000);
  for (std::size_t k = 0; k < run.size(); ++k) {
    // Time and current change from point to point, so a block that is lost, repeated or shifted
    // would show in the comparison.
    run[k] = {Real6::of(0.25L * static_cast<long double>(k)),
              Real6::of(-1e-6L / (1.0L + static_cast<long double>(k)))};
  }
  ASSERT_TRUE(saveMeasurementFile(file, run, header, system, FileSync::Skip).ok());
  const std::vector<std::uint8_t> good = readBytes(file);
  // 763 + 14 * 16000; the item count in the messages below is 16001 because the header counts as
  // an item.
  ASSERT_EQ(good.size(), 224763u);
  const MeasurementLoad load = loadMeasurementFile(file);
  ASSERT_TRUE(load.ok()) << load.message;
  EXPECT_EQ(load.data->points, run);
  EXPECT_EQ(load.data->header, header);

  // Item 4681 takes bytes 65528 to 65541, across the end of the first block.
  const std::size_t split = 8 + 14 * 4680;
  // These two guard the premise: 65528 lies before the block end at 65536 and 65542 behind it.
  // With another block size the split item has to be chosen anew.
  ASSERT_LT(split, kReadBlockSize);
  ASSERT_GT(split + 14, kReadBlockSize);
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::string problem;
  };
  // An item starts with its type id, low byte first: 631 is written as 0x77, 0x02.
  auto putId = [](std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t id) {
    b[at] = static_cast<std::uint8_t>(id);
    b[at + 1] = static_cast<std::uint8_t>(id >> 8);
  };
  const Case cases[] = {
      {"a split item that is not a point", [&](auto& b) { putId(b, split, 631); },
       "item 4681 of 16001 is not a measured point (type id 631)"},
      {"cut at the end of the second block", [](auto& b) { b.resize(2 * kReadBlockSize); },
       "its length of 131072 bytes is shorter than its 16001 items, which take 224763 bytes"},
      {"damaged and cut short: the length first",
       [&](auto& b) {
         putId(b, split, 0);
         b.pop_back();
       },
       "its length of 224762 bytes is shorter than its 16001 items, which take 224763 bytes"},
      {"no header at the end", [&](auto& b) { putId(b, 8 + 14 * 16000, 630); },
       "its last item is not a measurement header (type id 630)"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one damage does not carry over into the next.
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    writeBytes(file, bytes);
    const MeasurementLoad damaged = loadMeasurementFile(file);
    EXPECT_FALSE(damaged.ok()) << c.what;
    // The complete text is compared, so item numbers and byte counts must be exact, not just the
    // kind of fault.
    EXPECT_EQ(damaged.message, "Cannot open the measurement file \"" + file + "\": " + c.problem +
                                   ". Nothing was loaded.")
        << c.what;
  }
}

// Loading may ask for read access only; an ordinary user would be refused if the file were opened
// for writing too.
TEST_F(MeasurementFileTest, AReadOnlyFileOpens) {
  ASSERT_TRUE(saveMeasurementFile(file, points, header, system).ok());
  ::chmod(file.c_str(), 0444);
  EXPECT_TRUE(loadMeasurementFile(file).ok());
}

TEST_F(MeasurementFileTest, TheFreeSpaceCheckComesFirst) {
  writeBytes(file, {1, 2, 3});
  // One byte below the limit, nothing at all, and an unknown amount, which counts as full.
  for (const std::optional<std::uint64_t> free :
       {std::optional<std::uint64_t>(982), std::optional<std::uint64_t>(0),
        std::optional<std::uint64_t>()}) {
    system.free = free;
    const WriteResult result = saveMeasurementFile(file, points, header, system);
    EXPECT_EQ(result.outcome, WriteOutcome::DiskFull);
    EXPECT_EQ(result.message, "Cannot write. Full disk.");
    // The old bytes are still there, so the refusal came before the file was touched.
    EXPECT_EQ(readBytes(file), (std::vector<std::uint8_t>{1, 2, 3}));
  }
  system.free = 983;  // the check does not depend on the number of points
  EXPECT_TRUE(saveMeasurementFile(file, points, header, system).ok());
}

TEST_F(MeasurementFileTest, AFailedSaveNamesTheFileAndKeepsTheOldOne) {
  // A folder stands where the file should go. It cannot be replaced by a file, so the save fails
  // although there is enough room.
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
    // The reason in the message has to fit the fault, so a general refusal would not pass.
    const MeasurementLoad load = loadMeasurementFile(path);
    EXPECT_FALSE(load.ok()) << c.name;
    EXPECT_NE(load.message.find("\"" + path + "\""), std::string::npos) << load.message;
    EXPECT_NE(load.message.find(c.reason), std::string::npos) << load.message;
  }
  const MeasurementLoad missing = loadMeasurementFile(dir.file("none.els"));
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.message.find("No such file"), std::string::npos) << missing.message;
  // POSIX systems let a folder be opened for reading, so a successful open is no proof of a file
  // and the folder needs its own message.
  const MeasurementLoad folder = loadMeasurementFile(dir.path());
  EXPECT_FALSE(folder.ok());
  EXPECT_NE(folder.message.find("folder"), std::string::npos) << folder.message;
}

}  // namespace
}  // namespace tarnivex
