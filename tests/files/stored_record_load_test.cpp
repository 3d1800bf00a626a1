// The settings file and the calibration file are read at start-up the same
// way: the first record of a plain file as it is, or the fallback record
// with or without a message. One table over both files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calibration/calibration_file.h"
#include "files/file_test_support.h"
#include "files/settings_file.h"

namespace tarnivex {
namespace {

using testing::FakeSystem;
using testing::TempDir;
using testing::writeBytes;

enum class Came { Stored, Fallback, Other };

struct Loaded {
  Came came;
  std::string message;
};

// A record that differs from the fallback, its file and how it loads.
struct StoredFile {
  const char* name;
  std::size_t recordSize;
  std::vector<std::uint8_t> (*storedBytes)();
  Loaded (*load)(const SystemServices& system);
  // What a message says is used instead.
  const char* fallbackText;
};

Settings storedSettings() {
  Settings stored = defaultSettings();
  stored.electrodes = 9;  // out of range, still used unchanged
  stored.fileDirectory.assign("/data/runs");
  return stored;
}

CalibrationTable storedCalibration() {
  CalibrationTable table = defaultCalibration();
  table.potentialZero[1] = Real6::of(0.0125L);
  table.currentGain[0] = Real6::of(0.998L);
  table.reservedGain2[5] = Real6::of(-3.0L);
  return table;
}

template <typename T>
Came cameOf(const T& loaded, const T& stored, const T& fallback) {
  if (loaded == stored) return Came::Stored;
  return loaded == fallback ? Came::Fallback : Came::Other;
}

const StoredFile kSettingsFile{
    "tarnivex.ini", kSettingsSize, [] { return encodeSettings(storedSettings()); },
    [](const SystemServices& system) {
      const SettingsLoad load = loadSettings(system);
      return Loaded{cameOf(load.settings, storedSettings(), defaultSettings()), load.message};
    },
    "default settings"};

const StoredFile kCalibrationFile{
    "kivo.cal", kCalibrationTableSize, [] { return encodeCalibration(storedCalibration()); },
    [](const SystemServices& system) {
      const CalibrationLoad load = loadCalibration(system);
      return Loaded{cameOf(load.table, storedCalibration(), defaultCalibration()), load.message};
    },
    "neutral calibration"};

enum class Content { None, Folder, Record, LongerFile, ShortFile };

struct LoadCase {
  Content content;
  Came expected;
  bool message;
};

constexpr LoadCase kCases[] = {
    {Content::None, Came::Fallback, false},
    {Content::Folder, Came::Fallback, false},  // a folder of that name does not count
    {Content::Record, Came::Stored, false},
    {Content::LongerFile, Came::Stored, false},  // the first record, as it is
    {Content::ShortFile, Came::Fallback, true},
};

TEST(StoredRecordLoad, EachFileGivesItsRecordOrTheFallbackAndSaysWhy) {
  for (const StoredFile* file : {&kSettingsFile, &kCalibrationFile}) {
    for (const LoadCase& c : kCases) {
      SCOPED_TRACE(std::string(file->name) + " case " +
                   std::to_string(static_cast<int>(c.content)));
      TempDir dir;
      FakeSystem system(dir.path(), dir.path());
      const std::string path = dir.file(file->name);
      std::vector<std::uint8_t> bytes = file->storedBytes();
      ASSERT_EQ(bytes.size(), file->recordSize);
      const std::size_t shortSize = file->recordSize / 2;
      switch (c.content) {
        case Content::None:
          break;
        case Content::Folder:
          std::filesystem::create_directory(path);
          break;
        case Content::Record:
          writeBytes(path, bytes);
          break;
        case Content::LongerFile:
          bytes.resize(file->recordSize + 21, 0x5A);
          writeBytes(path, bytes);
          break;
        case Content::ShortFile:
          bytes.resize(shortSize);
          writeBytes(path, bytes);
          break;
      }

      const Loaded loaded = file->load(system);
      EXPECT_EQ(loaded.came, c.expected);
      if (!c.message) {
        EXPECT_EQ(loaded.message, "");
        continue;
      }
      EXPECT_NE(loaded.message.find(path), std::string::npos) << loaded.message;
      EXPECT_NE(loaded.message.find(std::to_string(shortSize) + " bytes"), std::string::npos)
          << loaded.message;
      EXPECT_NE(loaded.message.find(file->fallbackText), std::string::npos) << loaded.message;
    }
  }
}

}  // namespace
}  // namespace tarnivex
