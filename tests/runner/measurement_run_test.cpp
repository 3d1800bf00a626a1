#include "runner/measurement_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "files/file_result.h"
#include "files/file_test_support.h"
#include "files/journal_format.h"
#include "files/measurement_file.h"
#include "files/settings_file.h"
#include "support/scripted_devices.h"

namespace tarnivex {
namespace {

// Everything written to a console's stream.
std::string streamText(std::FILE* stream) {
  std::rewind(stream);
  std::string text;
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
    text += static_cast<char>(c);
  }
  return text;
}

TEST(MeasurementRun, AModuleFaultEndsTheRunWithStatusOneAndThePointsWritten) {
  const struct {
    const char* name;
    std::size_t faultAtReading;  // 0: none
    std::size_t pointLimit;
    int status;
    const char* message;  // expected on standard error; empty: none
  } cases[] = {
      {"the --points limit", 0, 3, kExitDone, ""},
      {"a fault at the fourth reading", 4, 10, kExitFailed, "ADC: the cable was pulled"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    testing::FakeSystem system(dir.path(), dir.path());
    // Ticks every 50 ms, each one reading.
    Settings settings = defaultSettings();
    settings.period = Real6::of(0.05L);
    ASSERT_TRUE(writeSettings(settings, system, FileSync::Skip).ok());
    ScriptedDevices devices;
    devices.adc.clockStepPerReading = 1000;
    std::size_t readings = 0;
    devices.adc.readings = [&] {
      if (++readings == c.faultAtReading) devices.adc.lastFault = "the cable was pulled";
      return std::uint16_t{32768};
    };
    RunOptions options;
    options.dataFile = dir.file("run.els");
    options.points = c.pointLimit;
    options.quiet = true;
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    int status = -1;
    {
      Console console(stream, false, true);
      status = runMeasurement(options, system, console, nullptr, [&] { return devices.modules(); });
    }
    const std::string messages = streamText(stream);
    std::fclose(stream);

    EXPECT_EQ(status, c.status) << messages;
    if (*c.message == '\0') {
      EXPECT_EQ(messages, "");
    } else {
      EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    }
    // The points measured before the fault are in the data file, and the
    // hardware was given back.
    const MeasurementLoad loaded = loadMeasurementFile(options.dataFile);
    ASSERT_TRUE(loaded.ok()) << loaded.message;
    EXPECT_EQ(loaded.data->points.size(), 3u);
    EXPECT_EQ(devices.kivo.owner, "");
  }
}

TEST(MeasurementRun, AFullDiskIsReportedWithWhereThePointsAre) {
  testing::TempDir dir;
  testing::FakeSystem system(dir.path(), dir.path());
  Settings settings = defaultSettings();
  settings.period = Real6::of(0.05L);
  ASSERT_TRUE(writeSettings(settings, system, FileSync::Skip).ok());
  ScriptedDevices devices;
  devices.adc.clockStepPerReading = 1000;
  RunOptions options;
  options.dataFile = dir.file("run.els");
  options.points = 40;
  options.quiet = true;
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  int status = -1;
  {
    // Room for the journal's header and a few of its records, not for the
    // data file of 40 points.
    testing::FileSizeLimit full(1000);
    ASSERT_TRUE(full.ok());
    Console console(stream, false, true);
    status = runMeasurement(options, system, console, nullptr, [&] { return devices.modules(); });
  }
  const std::string messages = streamText(stream);
  std::fclose(stream);
  EXPECT_EQ(status, kExitFailed);

  std::vector<std::string> journals;
  for (const std::string& name : dir.entries()) {
    if (name.ends_with(".journal")) journals.push_back(name);
  }
  ASSERT_EQ(journals.size(), 1u) << messages;
  const JournalContents kept = decodeJournal(testing::readBytes(dir.file(journals[0])));
  ASSERT_TRUE(kept.header) << kept.problem;
  ASSERT_GT(kept.points.size(), 0u);
  ASSERT_LT(kept.points.size(), 40u);
  EXPECT_FALSE(kept.torn);
  const std::string journal = quotedFileName(dir.file(journals[0]));
  const std::string expectedEnd =
      "tarnivex-run: The measurement file " + quotedFileName(options.dataFile) +
      " could not be written.\ntarnivex-run: The run journal " + journal + " holds only " +
      std::to_string(kept.points.size()) +
      " of the 40 points; tarnivex started in its folder offers them back.\n";
  EXPECT_TRUE(messages.ends_with(expectedEnd)) << messages;
  EXPECT_NE(messages.find("tarnivex-run: The run journal " + dir.file(journals[0]) +
                          " cannot be written: File too large. It holds the first " +
                          std::to_string(kept.points.size()) + " points of the run;"),
            std::string::npos)
      << messages;
  EXPECT_FALSE(std::filesystem::exists(options.dataFile));
}

}  // namespace
}  // namespace tarnivex
