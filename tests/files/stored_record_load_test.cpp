// The settings file and the calibration file are read at start-up the same
// way: the first record of a plain file as it is, or the fallback record
// with or without a message. Only a name with nothing at all behind it is
// "not there"; a folder, a named pipe, a device or a symbolic link that
// leads nowhere (a calibration on a share that is not mounted) is named with
// what it is. One table over both files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calibration/calibration_file.h"
#include "files/file_test_support.h"
#include "files/settings_file.h"

namespace tarnivex {
namespace {

using testing::ScriptedSystemServices;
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
      return Loaded{cameOf(load.settings, storedSettings(), defaultSettings()),
                    load.problem ? load.problem->text() : ""};
    },
    "default settings"};

const StoredFile kCalibrationFile{
    "kivo.cal", kCalibrationTableSize, [] { return encodeCalibration(storedCalibration()); },
    [](const SystemServices& system) {
      const CalibrationLoad load = loadCalibration(system);
      return Loaded{cameOf(load.table, storedCalibration(), defaultCalibration()),
                    load.problem ? load.problem->text() : ""};
    },
    "neutral calibration"};

enum class Content {
  None,
  Folder,
  Record,
  LongerFile,
  ShortFile,
  DanglingLink,
  LinkToRecord,
  NamedPipe,
  Device,
};

struct LoadCase {
  Content content;
  Came expected;
  // What the message says of the file; nullptr: no message.
  const char* reason;
};

const LoadCase kCases[] = {
    {Content::None, Came::Fallback, nullptr},
    {Content::Folder, Came::Fallback, ": it is a folder, not a file."},
    {Content::Record, Came::Stored, nullptr},
    {Content::LongerFile, Came::Stored, nullptr},  // the first record, as it is
    {Content::ShortFile, Came::Fallback, " bytes, fewer than the "},
    {Content::DanglingLink, Came::Fallback,
     ": it is a symbolic link to \"/mnt/unmounted/share/record\", which does not exist."},
    {Content::LinkToRecord, Came::Stored, nullptr},
    {Content::NamedPipe, Came::Fallback, ": it is a named pipe, not a file."},
    {Content::Device, Came::Fallback, ": it is a device, not a file."},
};

TEST(StoredRecordLoad, EachFileGivesItsRecordOrTheFallbackAndSaysWhy) {
  for (const StoredFile* file : {&kSettingsFile, &kCalibrationFile}) {
    for (const LoadCase& c : kCases) {
      SCOPED_TRACE(std::string(file->name) + " case " +
                   std::to_string(static_cast<int>(c.content)));
      TempDir dir;
      ScriptedSystemServices system(dir.path(), dir.path());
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
        case Content::DanglingLink:
          std::filesystem::create_symlink("/mnt/unmounted/share/record", path);
          break;
        case Content::LinkToRecord:
          writeBytes(dir.file("kept-elsewhere"), bytes);
          std::filesystem::create_symlink(dir.file("kept-elsewhere"), path);
          break;
        case Content::NamedPipe:
          // Nobody writes into it: a read that waited would hang the test.
          ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
          break;
        case Content::Device:
          std::filesystem::create_symlink("/dev/zero", path);
          break;
      }

      const Loaded loaded = file->load(system);
      EXPECT_EQ(loaded.came, c.expected);
      if (c.reason == nullptr) {
        EXPECT_EQ(loaded.message, "");
        continue;
      }
      EXPECT_NE(loaded.message.find("\"" + path + "\" cannot be used"), std::string::npos)
          << loaded.message;
      EXPECT_NE(loaded.message.find(c.reason), std::string::npos) << loaded.message;
      if (c.content == Content::ShortFile) {
        EXPECT_NE(loaded.message.find(std::to_string(shortSize) + " bytes"), std::string::npos)
            << loaded.message;
      }
      EXPECT_NE(loaded.message.find(file->fallbackText), std::string::npos) << loaded.message;
    }
  }
}

}  // namespace
}  // namespace tarnivex
