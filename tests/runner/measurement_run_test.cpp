/*
 * Runs whole measurements through runMeasurement() with scripted modules in place of hardware, and
 * checks the exit status, the messages and the files left behind. Each test writes its settings or
 * faulty files into a temporary folder, fills in RunOptions and calls runCaptured(), which hands
 * over a binder that supplies the modules. The clock moves with the scripted readings, so seconds
 * of measured time pass without being waited for. Afterwards the tests read the data file or the
 * journal back from the folder.
 */
#include "runner/measurement_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/file_result.h"
#include "files/file_test_support.h"
#include "files/measurement_file.h"
#include "files/settings_file.h"
#include "files/setup_file.h"
#include "journal/journal_format.h"
#include "support/scripted_devices.h"

namespace tarnivex {
namespace {

// Everything written to a console's stream.
std::string streamText(std::FILE* stream) {
  // Besides going back to the start, rewind() is the positioning call that C requires between
  // writing to a stream and reading from it.
  std::rewind(stream);
  std::string text;
  // c is an int because fgetc() returns EOF outside the range of a byte; in a char, a byte of 255
  // could be taken for the end.
  for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
    text += static_cast<char>(c);
  }
  return text;
}

// What a run said and how it ended.
struct CapturedRun {
  // The value -1 stays when no console stream could be made, so such a failure is not mistaken for
  // a finished run.
  int status = -1;
  std::string messages;
};

// Runs options with a console whose stream is kept, binding the modules
// with bind.
CapturedRun runCaptured(const RunOptions& options, SystemServices& system, bool quiet,
                        const ModuleBinder& bind) {
  // The binder is passed on without being called here. When runMeasurement() calls it, if at all,
  // is part of what the tests observe.
  CapturedRun run;
  std::FILE* stream = std::tmpfile();
  if (stream == nullptr) {
    ADD_FAILURE() << "no temporary file for the console";
    return run;
  }
  {
    // The block ends the console's life before its stream is read back and closed below.
    Console console(stream, false, quiet);
    run.status = runMeasurement(options, system, console, nullptr, bind);
  }
  run.messages = streamText(stream);
  std::fclose(stream);
  return run;
}

// Both cases must leave three points. The first stops at its limit of 3; in the second the fourth
// reading reports the fault, well before the limit of 10, so the three earlier points are what
// remains to be saved.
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
    testing::ScriptedSystemServices system(dir.path(), dir.path());
    // Ticks every 50 ms, each one reading.
    Settings settings = defaultSettings();
    settings.period = Real6::of(0.05L);
    // The options carry no period, so it reaches the run through the settings file in the folder
    // that the system services point to. It has to be written before the run starts.
    ASSERT_TRUE(writeSettings(settings, system, FileSync::Skip).ok());
    ScriptedDevices devices;
    devices.adc.clockStepPerReading = 1000;
    std::size_t readings = 0;
    devices.adc.readings = [&] {
      // The counter is raised before the comparison, so readings count from 1 and a faultAtReading
      // of 0 matches none of them. The fault is set while the fourth reading is being taken.
      if (++readings == c.faultAtReading) devices.adc.lastFault = "the cable was pulled";
      return std::uint16_t{32768};
    };
    RunOptions options;
    options.dataFile = dir.file("run.els");
    options.points = c.pointLimit;
    options.quiet = true;
    const auto [status, messages] = runCaptured(options, system, true, [&] {
      return BoundInstrument{devices.modules(), std::nullopt};
    });

    EXPECT_EQ(status, c.status) << messages;
    // A clean run must say nothing at all, whereas the fault's text may stand among other
    // messages.
    if (*c.message == '\0') {
      EXPECT_EQ(messages, "");
    } else {
      EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    }
    // The points measured before the fault are in the data file, and the
    // hardware was given back.
    const MeasurementLoad loaded = loadMeasurementFile(options.dataFile);
    // This has to stop the test on failure, because the next line reads through loaded.data.
    ASSERT_TRUE(loaded.ok()) << loaded.message;
    EXPECT_EQ(loaded.data->points.size(), 3u);
    // An empty owner means that the module is no longer claimed, after a fault as well as after a
    // normal end.
    EXPECT_EQ(devices.kivo.owner, "");
    // Saved, the points are no longer at risk: no journal is left to offer
    // them back at the next start.
    for (const std::string& name : dir.entries()) {
      EXPECT_FALSE(name.ends_with(".journal")) << name;
    }
  }
}

// A set-up file or an output that a run cannot use ends it before the
// modules are bound: nothing is measured, nothing is written, status 1. Every
// output option of the command line is checked alike.
TEST(MeasurementRun, AnUnusableSetUpFileOrOutputStopsTheRunBeforeAnythingIsMeasured) {
  testing::TempDir dir;
  testing::ScriptedSystemServices system(dir.path(), dir.path());
  ASSERT_TRUE(writeSettings(defaultSettings(), system, FileSync::Skip).ok());
  const std::string pipe = dir.file("pipe");
  // Opening a named pipe for writing normally blocks until a reader appears, so a run that simply
  // opened its output would hang here. It has to look at the kind of file first.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A data file taken for a set-up file: its damping would be 30214 %.
  SetupRecord setup = setupFromSettings(defaultSettings());
  setup.damping = 30214;
  // encodeSetup() takes the record with its damping out of range, so it is left to the run to
  // refuse the value when it reads the file.
  testing::writeBytes(dir.file("data.$el"), encodeSetup(setup));

  struct Case {
    std::string what;
    RunOptions options;
    std::string message;
  };
  std::vector<Case> cases;
  // Each case starts from a copy of these usable options and spoils one thing, so the message can
  // be traced to that option.
  RunOptions base;
  base.dataFile = dir.file("run.els");
  base.points = 2;
  base.quiet = true;
  {
    RunOptions options = base;
    options.setupFile = dir.file("data.$el");
    cases.push_back({"--setup", options,
                     "tarnivex-run: Cannot run the set-up file \"" + dir.file("data.$el") +
                         "\": its damping is 30214 %, not from 0 to 100 %.\ntarnivex-run: Nothing "
                         "was measured.\n"});
  }
  {
    // An overlay of the figure that is not there.
    RunOptions options = base;
    options.figureFile = dir.file("run.png");
    options.overlayFiles = {dir.file("gone.els")};
    cases.push_back({"--overlay", options,
                     "tarnivex-run: --overlay: Cannot open the measurement file \"" +
                         dir.file("gone.els") +
                         "\": No such file or directory. Nothing was loaded.\ntarnivex-run: "
                         "Nothing was measured.\n"});
  }
  // The cases come from the option table itself, so an output option added there is tested without
  // a change here.
  for (const OutputOption& output : outputOptions()) {
    RunOptions options = base;
    // output.path is a pointer to a member of RunOptions, so this sets whichever path the option
    // stands for.
    options.*output.path = pipe;
    cases.push_back({std::string(output.option), options,
                     "tarnivex-run: Cannot write the " + std::string(output.kind) + " \"" + pipe +
                         "\": it is a named pipe, not a file\ntarnivex-run: Nothing was "
                         "measured.\n"});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The binder sets this flag when it is called; it is how the test sees that the run gave up
    // before it asked for the modules.
    bool bound = false;
    ScriptedDevices devices;
    const auto [status, messages] = runCaptured(c.options, system, true, [&] {
      bound = true;
      return BoundInstrument{devices.modules(), std::nullopt};
    });
    EXPECT_EQ(status, kExitFailed);
    // The whole text is compared, so a second complaint or a missing closing line fails too.
    EXPECT_EQ(messages, c.message);
    EXPECT_FALSE(bound);
    EXPECT_FALSE(std::filesystem::exists(dir.file("run.els")));
  }
}

// Without a person to read a warning, a settings, calibration or
// instrument file that is there but cannot be used, or a configuration the
// modules could not use, stops the run before anything is claimed: each is
// named with what it is, then "Nothing was measured.", status 1.
TEST(MeasurementRun, AStartUpFileThatIsNoPlainFileStopsTheRunBeforeItStarts) {
  enum class Where { Settings, Calibration, Instrument, Modules };
  const struct {
    const char* name;
    Where where;
    // The function puts the unusable file at the given path. It is null where the problem is
    // handed to the run ready-made and no file is needed.
    void (*make)(const std::string& path);
    const char* reason;
  } cases[] = {
      {"a calibration on a share that is not mounted", Where::Calibration,
       [](const std::string& p) { std::filesystem::create_symlink("/mnt/share/kivo.cal", p); },
       "it is a symbolic link to \"/mnt/share/kivo.cal\", which does not exist"},
      {"a calibration that is a named pipe", Where::Calibration,
       [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "it is a named pipe, not a file"},
      {"settings that are a folder", Where::Settings,
       [](const std::string& p) { std::filesystem::create_directory(p); },
       "it is a folder, not a file"},
      {"settings that are a device", Where::Settings,
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "it is a device, not a file"},
      {"an instrument file that cannot be read", Where::Instrument, nullptr,
       "it is a named pipe, not a file"},
      {"a configuration the modules could not use", Where::Modules, nullptr,
       "it is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    testing::ScriptedSystemServices system(dir.path(), dir.path());
    std::string problem;
    std::optional<StartupProblem> instrumentFile;
    ScriptedDevices devices;
    // Each branch sets up one fault and leaves in problem the start of the sentence expected for
    // it; the case's reason completes it.
    switch (c.where) {
      case Where::Settings:
        c.make(dir.file("tarnivex.ini"));
        problem = "The settings file \"" + dir.file("tarnivex.ini") + "\" cannot be used: ";
        break;
      case Where::Calibration:
        c.make(dir.file("kivo.cal"));
        problem = "The calibration file \"" + dir.file("kivo.cal") + "\" cannot be used: ";
        break;
      case Where::Instrument:
        problem = "The instrument file \"/lab/tarnivex-instrument.conf\" cannot be used: ";
        // The binder delivers this problem along with working modules. The second text, about
        // falling back to the simulated instrument, must not appear in the messages, since the run
        // stops instead of carrying on with it.
        instrumentFile =
            StartupProblem{problem + c.reason + ".", "The simulated instrument is used."};
        break;
      case Where::Modules:
        problem = "The simulator's configuration file \"/lab/tarnivex-sim.conf\" cannot be used: ";
        // Here the modules bind without a start-up problem, and the fault is known to the scripted
        // module alone, so the run has to ask the module for it before claiming it.
        devices.kivo.configProblem = problem + c.reason + ".";
        break;
    }
    RunOptions options;
    options.dataFile = dir.file("run.els");
    options.points = 3;
    const auto [status, messages] = runCaptured(options, system, false, [&] {
      return BoundInstrument{devices.modules(), instrumentFile};
    });

    EXPECT_EQ(status, kExitFailed);
    EXPECT_EQ(messages,
              "tarnivex-run: " + problem + c.reason + ".\ntarnivex-run: Nothing was measured.\n");
    // Narrowed to these three calls, the log must be empty: no claim was made or tried, and no
    // output was set.
    EXPECT_TRUE(devices.log.only({"KivoClaim", "KivoTryClaim", "DacOutput"}).empty());
    EXPECT_FALSE(std::filesystem::exists(options.dataFile));
  }
}

// The size limit breaks both ways of keeping the points: the journal stops part way and the data
// file cannot be written. The run must then fail and say how many points survive and where.
TEST(MeasurementRun, AFullDiskIsReportedWithWhereThePointsAre) {
  testing::TempDir dir;
  testing::ScriptedSystemServices system(dir.path(), dir.path());
  Settings settings = defaultSettings();
  settings.period = Real6::of(0.05L);
  ASSERT_TRUE(writeSettings(settings, system, FileSync::Skip).ok());
  ScriptedDevices devices;
  devices.adc.clockStepPerReading = 1000;
  RunOptions options;
  options.dataFile = dir.file("run.els");
  options.points = 40;
  options.quiet = true;
  // Declared outside the block so that the result outlives the size limit, which is lifted before
  // the checks begin.
  CapturedRun run;
  {
    // Room for the journal's header and a few of its records, not for the
    // data file of 40 points.
    testing::FileSizeLimit full(1000);
    ASSERT_TRUE(full.ok());
    run = runCaptured(options, system, true, [&] {
      return BoundInstrument{devices.modules(), std::nullopt};
    });
  }
  const auto& [status, messages] = run;
  EXPECT_EQ(status, kExitFailed);

  std::vector<std::string> journals;
  for (const std::string& name : dir.entries()) {
    if (name.ends_with(".journal")) journals.push_back(name);
  }
  // Exactly one journal must be left, unlike after a successful save. Stopping here also guards
  // the use of journals[0] below.
  ASSERT_EQ(journals.size(), 1u) << messages;
  const JournalContents kept = decodeJournal(testing::readBytes(dir.file(journals[0])));
  ASSERT_TRUE(kept.header) << kept.problem;
  // These bounds show that the limit struck in the middle of the run: some of the 40 points were
  // recorded, but not all of them.
  ASSERT_GT(kept.points.size(), 0u);
  ASSERT_LT(kept.points.size(), 40u);
  // The journal must end on a whole record although a write failed, so what was kept can be
  // decoded to its end.
  EXPECT_FALSE(kept.torn);
  const std::string journal = quotedFileName(dir.file(journals[0]));
  // The count is taken from the decoded journal, since how many records fit depends on their size.
  // If 12 were kept, the text would have to read "holds only 12 of the 40 points".
  const std::string expectedEnd =
      "tarnivex-run: The measurement file " + quotedFileName(options.dataFile) +
      " could not be written.\ntarnivex-run: The run journal " + journal + " holds only " +
      std::to_string(kept.points.size()) +
      " of the 40 points; tarnivex started in its folder offers them back.\n";
  // This report must close the output, while the journal's own failure, checked next, may stand
  // anywhere in it.
  EXPECT_TRUE(messages.ends_with(expectedEnd)) << messages;
  EXPECT_NE(messages.find("tarnivex-run: The run journal " + dir.file(journals[0]) +
                          " cannot be written: File too large. It holds the first " +
                          std::to_string(kept.points.size()) + " points of the run;"),
            std::string::npos)
      << messages;
  // The failed save must not leave a partial data file that could be taken for a complete one.
  EXPECT_FALSE(std::filesystem::exists(options.dataFile));
}

TEST(MeasurementRun, AtTheEndOfTheTimeAxisTheRunStopsAndSaysSoUnlessQuiet) {
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "--quiet" : "not quiet");
    testing::TempDir dir;
    testing::ScriptedSystemServices system(dir.path(), dir.path());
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
    // No point limit is set and this time is far off, so the end of the axis is what has to stop
    // the run.
    options.seconds = 600;
    options.quiet = quiet;
    const auto [status, messages] = runCaptured(options, system, quiet, [&] {
      return BoundInstrument{devices.modules(), std::nullopt};
    });

    EXPECT_EQ(status, kExitDone) << messages;
    const std::string said = "tarnivex-run: stopped at the end of the time axis, 3 s\n";
    // The message must be there exactly when the run is not quiet: found and quiet, or absent and
    // not quiet, both fail.
    EXPECT_EQ(messages.find(said) != std::string::npos, !quiet) << messages;
    if (quiet) {
      EXPECT_EQ(messages, "");
    }
    const MeasurementLoad loaded = loadMeasurementFile(options.dataFile);
    ASSERT_TRUE(loaded.ok()) << loaded.message;
    // back() on an empty vector is undefined, so the test stops here if no point was saved.
    ASSERT_FALSE(loaded.data->points.empty());
    // Points lie about a second apart, so a last point at 3 s or 4 s passes. One at 2 s means the
    // run stopped too early, and one at 5 s that it went on past the end of the axis.
    EXPECT_GE(loaded.data->points.back().time.toLongDouble(), 3.0L);
    EXPECT_LT(loaded.data->points.back().time.toLongDouble(), 5.0L);
  }
}

}  // namespace
}  // namespace tarnivex
