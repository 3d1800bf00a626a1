#include "runner/measurement_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/file_test_support.h"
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

TEST(MeasurementRun, AtTheEndOfTheTimeAxisTheRunStopsAndSaysSoUnlessQuiet) {
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "--quiet" : "not quiet");
    testing::TempDir dir;
    testing::FakeSystem system(dir.path(), dir.path());
    // Each tick's reading moves the clock by a second; the time axis ends
    // at 3 s with "Stop if max time" on (the default), long before --seconds.
    Settings settings = defaultSettings();
    settings.period = Real6::of(0.05L);
    settings.timeAxis.to.assign("3 s");
    ASSERT_TRUE(writeSettings(settings, system, FileSync::Skip).ok());
    ScriptedDevices devices;
    devices.adc.clockStepPerReading = 1000;
    devices.adc.readings = [] { return std::uint16_t{32768}; };
    RunOptions options;
    options.dataFile = dir.file("run.els");
    options.seconds = 600;
    options.quiet = quiet;
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    int status = -1;
    {
      Console console(stream, false, quiet);
      status = runMeasurement(options, system, console, nullptr, [&] { return devices.modules(); });
    }
    const std::string messages = streamText(stream);
    std::fclose(stream);

    EXPECT_EQ(status, kExitDone) << messages;
    const std::string said = "tarnivex-run: stopped at the end of the time axis, 3 s\n";
    EXPECT_EQ(messages.find(said) != std::string::npos, !quiet) << messages;
    if (quiet) {
      EXPECT_EQ(messages, "");
    }
    const MeasurementLoad loaded = loadMeasurementFile(options.dataFile);
    ASSERT_TRUE(loaded.ok()) << loaded.message;
    ASSERT_FALSE(loaded.data->points.empty());
    EXPECT_GE(loaded.data->points.back().time.toLongDouble(), 3.0L);
    EXPECT_LT(loaded.data->points.back().time.toLongDouble(), 5.0L);
  }
}

}  // namespace
}  // namespace tarnivex
