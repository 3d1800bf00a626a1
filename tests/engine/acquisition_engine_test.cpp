#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/window_test.h"
#include "values/value_text.h"

namespace tarnivex {
namespace {

// The run commands on the started window.
class AcquisitionTest : public StartedWindowTest {};

using Calls = std::vector<std::string>;

const Calls kBringUp = {
    "AdcReady",
    "KivoReady",
    "DacReady",
    "TimerReady",
    "AdcOwner",
    "DacOwner",
    "KivoOwner",
    "TimerAllocate",
    "KivoClaim(\"Tarnivex\")",
    "AdcClaim(\"Tarnivex\")",
    "DacClaim(\"Tarnivex\")",
    "TimerClaim(1,\"Tarnivex\")",
};

// The set-up for the defaults: current axis -1..1 uA, 100 mV, 2 electrodes,
// input 2.
const Calls kSetUp = {
    "KivoRangeForCurrent(5e-07)",
    "DacRangeFor(0.11)",
    "DacCodeFor(0.1)",
    "DacSelectRange(0)",
    "DacOutputCode(" + std::to_string(ScriptedDac::codeOf(0.1L)) + ")",
    "KivoReset",
    "KivoSelectCurrentRange(2)",
    "KivoPrepare",
    "TimerWait(10)",
    "KivoElectrodesOn",
    "TimerWait(5)",
    "KivoSetElectrodes(2)",
    "AdcSelectInput(2,2)",
    "AdcStart",
};

const Calls kRelease = {
    "DacOutput(0)",   "KivoReset",      "KivoClaim(\"\")",
    "AdcClaim(\"\")", "DacClaim(\"\")", "TimerClaim(1,\"\")",
};

Calls joined(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(AcquisitionTest, RunBringsUpTheHardwareSetsItUpAndStartsTheRun) {
  press(command::kRun);

  EXPECT_EQ(calls(), joined({kBringUp, kSetUp}));
  EXPECT_EQ(window->acquisition().state(), RunState::Measuring);
  EXPECT_EQ(field(control::kStateField), "Measuring");
  EXPECT_EQ(runTimer(), 1000);
  EXPECT_EQ(window->acquisition().averagingWindow(), 200);
  EXPECT_FALSE(calibrationEnabled());
  EXPECT_TRUE(window->measurement().dataModified());
  EXPECT_TRUE(window->measurement().untitled());
  EXPECT_EQ(screen().title(), "Tarnivex");
  EXPECT_EQ(window->setup().settings().description[0].view(), "2024.03.15");
  EXPECT_EQ(window->setup().settings().description[1].view(), "14:30:05");
  // Time zero is the clock after the two settling waits.
  EXPECT_EQ(window->acquisition().startTime(), Real6::of(0.015L));
  EXPECT_TRUE(window->measurement().points().empty());
}

TEST_F(AcquisitionTest, ALongPeriodGivesATimerBeyondSixteenBitsAndTheLongestWindow) {
  editSettings([&](Settings& s) { s.period = Real6::of(100.0L); });
  press(command::kRun);
  EXPECT_EQ(runTimer(), 100000);
  EXPECT_EQ(window->acquisition().averagingWindow(), 2000);
}

TEST_F(AcquisitionTest, APeriodOfZeroFromAFileTicksAtTheShortestIntervalAndIsKept) {
  editSettings([&](Settings& s) { s.period = Real6::of(0.0L); });
  press(command::kRun);
  EXPECT_EQ(runTimer(), 50);
  EXPECT_EQ(window->setup().settings().period, Real6::of(0.0L));
}

TEST_F(AcquisitionTest, EveryRunStartsItsTimeAxisAtZero) {
  editSettings([&](Settings& s) { s.timeAxis.from.assign("20 s"); });
  window->measurement().replacePoints({{Real6::of(1.0L), Real6::of(1e-7L)}});

  press(command::kRun);

  EXPECT_EQ(window->setup().settings().timeAxis.from.view(), "0");
  EXPECT_EQ(window->setup().timeAxis().from, 0.0L);
  EXPECT_EQ(window->setup().timeAxis().to, 100.0L);
  EXPECT_TRUE(window->measurement().points().empty());
}

TEST_F(AcquisitionTest, TickWritesThePotentialAveragesTheInputAndConvertsTheCurrent) {
  editCalibration([](CalibrationTable& cal) {
    cal.potentialZero[0] = Real6::of(0.02L);
    cal.potentialGain[0] = Real6::of(2.0L);
    cal.currentZero[2] = Real6::of(0.05L);
    cal.currentGain[2] = Real6::of(1.5L);
  });
  editSettings([](Settings& s) {
    s.damping = 1;
    s.period = Real6::of(0.25L);  // a window of 1 ms: two readings
  });
  // The two readings average to 36864, which is 0.25 V.
  int reading = 0;
  devices.adc.readings = [&reading] { return ++reading % 2 ? 36860 : 36868; };
  press(command::kRun);
  devices.log.clear();

  ASSERT_TRUE(tickAt(1000));

  EXPECT_EQ(calls(),
            (Calls{"DacSelectRange(0)", "DacOutput(0.16)", "KivoSelectCurrentRange(2)",
                   "KivoSetElectrodes(2)", "AdcRawToVolts(36864)", "KivoActiveCurrentRange",
                   "KivoActiveRangeScale", "KivoActiveCurrentRange"}));
  EXPECT_EQ(readings(), 2);
  // ((0.25 V - 0.05 V) x 1E-6 A/V) x 1.5.
  EXPECT_NEAR(static_cast<double>(window->acquisition().measuredCurrent().toLongDouble()), 3e-7,
              1e-18);
  EXPECT_EQ(field(control::kCurrentField), "0.300 uA");
  EXPECT_EQ(field(control::kTimeField), "1.0 s");
  EXPECT_EQ(field(control::kCountField), "1");
  ASSERT_EQ(window->measurement().points().size(), 1u);
  EXPECT_EQ(window->measurement().points()[0].time, Real6::of(0.985L));
  EXPECT_EQ(window->measurement().points()[0].current, window->acquisition().measuredCurrent());
}

// The zero is that of the range the first question names, the scale that of
// the range active when it is asked, the gain that of the range the last
// question names: a range that switches between them shows each one's place.
TEST_F(AcquisitionTest, TheCurrentTakesZeroScaleAndGainEachOfTheRangeActiveWhenAsked) {
  editCalibration([](CalibrationTable& cal) {
    cal.currentZero[2] = Real6::of(0.05L);
    cal.currentZero[4] = Real6::of(0.1L);
    cal.currentGain[2] = Real6::of(1.5L);
    cal.currentGain[4] = Real6::of(3.0L);
  });
  devices.adc.readings = [] { return 36864; };  // 0.25 V
  press(command::kRun);
  devices.kivo.rangeSwitchesAfterQuery = {4};
  ASSERT_TRUE(tickAt(1000));
  // ((0.25 V - 0.05 V) x 1E-4 A/V) x 3.
  EXPECT_NEAR(static_cast<double>(window->acquisition().measuredCurrent().toLongDouble()), 6e-5,
              1e-15);
}

// The difference to the zero is multiplied by the scale first and the result
// by the gain, in extended precision, and rounded once: with these values
// either other order gives a neighbouring 6-byte real.
TEST_F(AcquisitionTest, TheCurrentIsScaledFirstAndThenMultipliedByTheGain) {
  const Real6 zero = Real6::of(0.004L);
  const Real6 gain = Real6::of(1.066L);
  editCalibration([&](CalibrationTable& cal) {
    cal.currentZero[2] = zero;
    cal.currentGain[2] = gain;
  });
  devices.adc.readings = [] { return 39179; };
  press(command::kRun);
  ASSERT_TRUE(tickAt(1000));
  const long double volts = ScriptedAdc::voltsOf(39179);
  const long double scale = Real6::of(1e-6L).toLongDouble();
  const long double difference = volts - zero.toLongDouble();
  const Real6 inOrder = Real6::of((difference * scale) * gain.toLongDouble());
  ASSERT_NE(inOrder, Real6::of(difference * (scale * gain.toLongDouble())));
  ASSERT_NE(inOrder, Real6::of((difference * gain.toLongDouble()) * scale));
  EXPECT_EQ(window->acquisition().measuredCurrent(), inOrder);
}

TEST_F(AcquisitionTest, AveragingTakesReadingsUntilTheClockPassesTheWindow) {
  // Damping 0: readings until the clock has moved by at least 1 ms.
  editSettings([&](Settings& s) { s.damping = 0; });
  press(command::kRun);
  devices.log.clear();
  tickAt(1000);
  EXPECT_EQ(readings(), 1);

  // 2000 ms of full-scale readings, 1000 of them per millisecond: a sum far
  // beyond 32 bits that must still average to full scale.
  editSettings([](Settings& s) {
    s.damping = 100;
    s.period = Real6::of(5.0L);
  });
  {
    // The damping handed back as its dialog does: the window again.
    const MeasurementSetup::Edit edit(window->setup(), SetupOrigin::ValueDialog);
    window->setup().setDamping(100);
  }
  ASSERT_EQ(window->acquisition().averagingWindow(), 2000);
  devices.adc.clockStepPerReading = 0;
  int sinceStep = 0;
  devices.adc.readings = [&] {
    if (++sinceStep == 1000) {
      sinceStep = 0;
      ++devices.timers.clock;
    }
    return 65535;
  };
  devices.log.logReadings = false;
  devices.log.clear();
  tickAt(2000);
  EXPECT_EQ(calls()[4], "AdcRawToVolts(65535)");
}

TEST_F(AcquisitionTest, ReadingsOfRangesBeyondTheCalibrationTableAreUsedUncorrected) {
  editCalibration([](CalibrationTable& cal) { cal.currentZero.fill(Real6::of(0.5L)); });
  devices.kivo.lowestRange = 9;  // ranges 9 .. 14: no table entries
  devices.kivo.activeRange = 9;
  devices.adc.readings = [] { return 36864; };  // 0.25 V
  press(command::kRun);
  tickAt(1000);
  // The 1 uA range of this potentiostat is number 11.
  EXPECT_NEAR(static_cast<double>(window->acquisition().measuredCurrent().toLongDouble()), 0.25e-6,
              1e-17);
}

struct Transition {
  RunState from;
  int command;
  RunState to;
  bool claimed;
  std::optional<int> timer;
  const char* stateText;
};

// The acquisition follows a change of the set-up as its origin asks: a dialog
// for one value works out the current range or the DAC range and code again,
// the overview also selects the DAC range during a run and sets the run timer
// to a new period; anything else (a load, a new run) leaves the hardware
// state for the next run, asking the modules nothing.
TEST_F(AcquisitionTest, DuringARunTheSetUpsChangesAreFollowedAsTheirOriginAsks) {
  struct Case {
    SetupOrigin origin;
    std::vector<std::string> calls;
    int timer;
    std::int32_t averagingWindow;
  };
  const Case cases[] = {
      {SetupOrigin::Other, {}, 1000, 200},
      {SetupOrigin::ValueDialog,
       {"KivoRangeForCurrent(2.5e-09)", "DacRangeFor(0.22)", "DacCodeFor(0.2)"},
       1000,
       400},
      {SetupOrigin::Overview,
       {"KivoRangeForCurrent(2.5e-09)", "DacSelectRangeFor(0.22)", "DacRangeFor(0.22)",
        "DacCodeFor(0.2)"},
       2000,
       400},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.origin));
    press(command::kStop);
    if (!first) {
      // The run before left its (empty) measurement unsaved.
      platform.messageAnswers.push_back(MessageAnswer::No);
    }
    first = false;
    editSettings([](Settings& s) {
      s.damping = 50;
      s.period = Real6::of(1.0L);
    });
    press(command::kRun);
    ASSERT_EQ(runTimer(), 1000);
    devices.log.clear();
    MeasurementSetup& setup = window->setup();
    {
      const MeasurementSetup::Edit edit(setup, c.origin);
      setup.setCurrentAxisTexts({Text21("-5 nA"), Text21("5 nA")});
      setup.setPotentialText(Text21("200 mV"));
      setup.setDamping(100);
      setup.setPeriod(Real6::of(2.0L));
    }
    EXPECT_EQ(calls(), c.calls);
    EXPECT_EQ(runTimer(), c.timer);
    EXPECT_EQ(window->acquisition().averagingWindow(), c.averagingWindow);
  }
}

TEST_F(AcquisitionTest, StateTable) {
  // Electrodes stay on in a pause, so Holding and Paused keep a 300 ms timer.
  const Transition table[] = {
      {RunState::Stopped, command::kRun, RunState::Measuring, true, 1000, "Measuring"},
      {RunState::Stopped, command::kPause, RunState::Holding, true, 300, "   Pause"},
      {RunState::Stopped, command::kStop, RunState::Stopped, false, std::nullopt, ""},
      {RunState::Measuring, command::kRun, RunState::Measuring, true, 1000, "Measuring"},
      {RunState::Measuring, command::kPause, RunState::Paused, true, 300, "   Pause"},
      {RunState::Measuring, command::kStop, RunState::Stopped, false, std::nullopt, ""},
      {RunState::Holding, command::kRun, RunState::Measuring, true, 1000, "Measuring"},
      {RunState::Holding, command::kPause, RunState::Holding, true, 300, "   Pause"},
      {RunState::Holding, command::kStop, RunState::Stopped, false, std::nullopt, ""},
      {RunState::Paused, command::kRun, RunState::Measuring, true, 1000, "Measuring"},
      {RunState::Paused, command::kPause, RunState::Paused, true, 300, "   Pause"},
      {RunState::Paused, command::kStop, RunState::Stopped, false, std::nullopt, ""},
  };
  for (const Transition& t : table) {
    SCOPED_TRACE(::testing::Message()
                 << "from " << static_cast<int>(t.from) << " by " << t.command);
    ScriptedDevices freshDevices;
    testing::ScriptedPlatform freshPlatform;
    // A folder of its own for the run journal of each window.
    testing::TempDir freshFolder;
    freshPlatform.systemServices.current = freshFolder.path();
    freshPlatform.systemServices.startup = freshFolder.path();
    MeasurementWindow w(freshPlatform, freshDevices.modules());
    w.setUpWindow();
    w.setup().setElectrodeOffIfPause(false);
    if (t.from == RunState::Measuring || t.from == RunState::Paused) w.onCommand(command::kRun);
    if (t.from == RunState::Holding || t.from == RunState::Paused) w.onCommand(command::kPause);
    ASSERT_EQ(w.acquisition().state(), t.from);
    freshDevices.log.clear();

    w.onCommand(t.command);

    testing::ScriptedWindow& s = *freshPlatform.window();
    EXPECT_EQ(w.acquisition().state(), t.to);
    EXPECT_EQ(freshDevices.kivo.owner == "Tarnivex", t.claimed);
    const auto timer = s.timers().find(MeasurementWindow::kRunTimerId);
    EXPECT_EQ(timer == s.timers().end() ? std::nullopt : std::optional<int>(timer->second),
              t.timer);
    EXPECT_EQ(s.controlText(control::kStateField), t.stateText);
    // The calibrations are greyed exactly while the hardware is held.
    EXPECT_EQ(s.menuItemState(command::kPotentialCalibration)->enabled, !t.claimed);
    EXPECT_EQ(s.menuItemState(command::kCurrentCalibration)->enabled, !t.claimed);
    // A command that changes nothing talks to no module; a new run from
    // Holding claims nothing again.
    if (t.from == t.to && t.command != command::kStop) {
      EXPECT_TRUE(freshDevices.log.calls().empty());
    }
    if (t.from == RunState::Holding && t.command == command::kRun) {
      EXPECT_TRUE(freshDevices.log.only({"AdcReady", "KivoClaim"}).empty());
    }
    EXPECT_TRUE(freshPlatform.messageBoxes.empty());
  }
}

TEST_F(AcquisitionTest, StopWhileStoppedReleasesAgainAndEmptiesTheStatusLine) {
  for (int id :
       {control::kStateField, control::kTimeField, control::kCurrentField, control::kCountField}) {
    screen().setControlText(id, "x");
  }
  press(command::kStop);
  Calls release = kRelease;
  release.back() = "TimerClaim(0,\"\")";  // no timer was ever allotted
  EXPECT_EQ(calls(), release);
  for (int id :
       {control::kStateField, control::kTimeField, control::kCurrentField, control::kCountField}) {
    EXPECT_EQ(field(id), "");
  }
  EXPECT_EQ(field(control::kPotentialField), "100 mV");
  EXPECT_TRUE(calibrationEnabled());
}

TEST_F(AcquisitionTest, StopReleasesTheHardwareAndKeepsTheMeasurement) {
  press(command::kRun);
  tickAt(1000);
  tickAt(2000);
  devices.log.clear();
  press(command::kStop);
  EXPECT_EQ(calls(), kRelease);
  EXPECT_FALSE(runTimer().has_value());
  EXPECT_EQ(window->measurement().points().size(), 2u);
  EXPECT_TRUE(window->measurement().dataModified());
  // A tick that was still queued changes nothing.
  window->onTimer(MeasurementWindow::kRunTimerId);
  EXPECT_EQ(window->measurement().points().size(), 2u);
  EXPECT_EQ(calls(), kRelease);
}

TEST_F(AcquisitionTest, AFaultOfAnyModuleEndsTheRunWithItsTextAndKeepsThePoints) {
  const std::pair<const char*, std::string*> modules[] = {{"ADC", &devices.adc.lastFault},
                                                          {"DAC", &devices.dac.lastFault},
                                                          {"KIVO", &devices.kivo.lastFault},
                                                          {"TIMERS", &devices.timers.lastFault}};
  for (const auto& [module, lastFault] : modules) {
    SCOPED_TRACE(module);
    platform.messageBoxes.clear();
    press(command::kRun);
    // The fault of the module before ended the run before this one.
    EXPECT_FALSE(window->acquisition().stoppedByFault());
    tickAt(1000);
    tickAt(2000);
    ASSERT_EQ(window->measurement().points().size(), 2u);
    std::string& fault = *lastFault;
    fault = "the cable is gone";
    devices.log.clear();
    tickAt(3000);
    fault.clear();
    EXPECT_EQ(window->acquisition().state(), RunState::Stopped);
    EXPECT_TRUE(window->acquisition().stoppedByFault());
    EXPECT_FALSE(claimed());
    EXPECT_FALSE(runTimer().has_value());
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_NE(messageTexts()[0].find(std::string(module) + ": the cable is gone"),
              std::string::npos)
        << messageTexts()[0];
    // The reading of the faulty tick is not recorded; the others stay.
    EXPECT_EQ(window->measurement().points().size(), 2u);
    EXPECT_TRUE(window->measurement().dataModified());
    window->measurement().setDataModified(false);
  }
}

TEST_F(AcquisitionTest, APointRecordedAfterASaveDuringTheRunIsUnsavedAgain) {
  press(command::kRun);
  tickAt(1000);
  window->measurement().setDataModified(false);  // as a save during the run leaves it
  tickAt(2000);
  EXPECT_TRUE(window->measurement().dataModified());
}

TEST_F(AcquisitionTest, AWindowGoneDuringARunGivesTheCellBack) {
  press(command::kRun);
  devices.log.clear();
  window.reset();
  EXPECT_EQ(calls(), kRelease);
  EXPECT_FALSE(claimed());
}

struct BringUpFailure {
  const char* what;
  void (*spoil)(ScriptedDevices&);
  const char* message;
  MessageIcon icon;
};

TEST_F(AcquisitionTest, RefusedBringUpShowsWhyAndClaimsNothing) {
  const BringUpFailure failures[] = {
      {"ADC not ready", [](ScriptedDevices& d) { d.adc.ready = false; }, "System not ready",
       MessageIcon::Exclamation},
      {"TIMERS not ready", [](ScriptedDevices& d) { d.timers.ready = false; }, "System not ready",
       MessageIcon::Exclamation},
      {"KIVO held", [](ScriptedDevices& d) { d.kivo.owner = "Other"; },
       "Modules are used by other program", MessageIcon::Stop},
      {"no free timer", [](ScriptedDevices& d) { d.timers.freeTimer = 0; },
       "Modules are used by other program", MessageIcon::Stop},
  };
  for (int command : {command::kRun, command::kPause}) {
    for (const BringUpFailure& f : failures) {
      SCOPED_TRACE(::testing::Message() << f.what << " at " << command);
      ScriptedDevices freshDevices;
      testing::ScriptedPlatform freshPlatform;
      MeasurementWindow w(freshPlatform, freshDevices.modules());
      w.setUpWindow();
      f.spoil(freshDevices);
      freshDevices.log.clear();

      w.onCommand(command);

      EXPECT_EQ(w.acquisition().state(), RunState::Stopped);
      ASSERT_EQ(freshPlatform.messageBoxes.size(), 1u);
      EXPECT_EQ(freshPlatform.messageBoxes[0].text, f.message);
      EXPECT_EQ(freshPlatform.messageBoxes[0].caption, "Tarnivex");
      EXPECT_EQ(freshPlatform.messageBoxes[0].icon, f.icon);
      EXPECT_TRUE(freshDevices.log
                      .only({"KivoClaim", "AdcClaim", "DacClaim", "TimerClaim", "DacOutputCode"})
                      .empty());
      EXPECT_TRUE(freshPlatform.window()->timers().empty());
      EXPECT_EQ(freshPlatform.window()->controlText(control::kStateField), "");
      EXPECT_TRUE(freshPlatform.window()->menuItemState(command::kPotentialCalibration)->enabled);
    }
  }
}

TEST_F(AcquisitionTest, RunAsksBeforeDroppingUnsavedPoints) {
  press(command::kRun);
  tickAt(1000);
  press(command::kStop);

  // Cancel: the run does not start and nothing is claimed.
  platform.messageAnswers.push_back(MessageAnswer::Cancel);
  devices.log.clear();
  press(command::kRun);
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text, "Data not saved. Save the file?");
  EXPECT_EQ(window->acquisition().state(), RunState::Stopped);
  EXPECT_EQ(window->measurement().points().size(), 1u);
  EXPECT_EQ(calls().front(), "DacOutput(0)");  // the stop sequence
  EXPECT_FALSE(claimed());

  // No: the points are dropped and a new run starts.
  platform.messageAnswers.push_back(MessageAnswer::No);
  press(command::kRun);
  EXPECT_EQ(window->acquisition().state(), RunState::Measuring);
  EXPECT_TRUE(window->measurement().points().empty());
}

TEST_F(AcquisitionTest, CancelAtTheSaveQuestionWhileHoldingReleasesTheCell) {
  window->measurement().setDataModified(true);
  press(command::kPause);
  ASSERT_EQ(window->acquisition().state(), RunState::Holding);
  ASSERT_TRUE(claimed());
  platform.messageAnswers.push_back(MessageAnswer::Cancel);
  press(command::kRun);
  EXPECT_EQ(window->acquisition().state(), RunState::Stopped);
  EXPECT_FALSE(claimed());
  EXPECT_TRUE(calibrationEnabled());
}

TEST_F(AcquisitionTest, PauseWithElectrodesOffDisconnectsTheCellAndStopsTicking) {
  ASSERT_TRUE(window->setup().settings().electrodeOffIfPause);  // the default
  press(command::kPause);
  EXPECT_EQ(calls(), joined({kBringUp, kSetUp, {"KivoSetElectrodes(2)", "KivoElectrodesOff"}}));
  EXPECT_EQ(window->acquisition().state(), RunState::Holding);
  EXPECT_FALSE(runTimer().has_value());
  EXPECT_EQ(field(control::kStateField), "   Pause");
  EXPECT_FALSE(calibrationEnabled());

  // Run starts a new run on the claimed hardware, set up again.
  devices.log.clear();
  press(command::kRun);
  EXPECT_EQ(calls(), kSetUp);
  EXPECT_EQ(window->acquisition().state(), RunState::Measuring);
  EXPECT_EQ(runTimer(), 1000);
}

TEST_F(AcquisitionTest, ResumeReconnectsTheCell) {
  press(command::kRun);
  press(command::kPause);
  devices.log.clear();
  press(command::kRun);
  EXPECT_EQ(calls(), (Calls{"KivoElectrodesOn", "TimerWait(5)", "KivoSetElectrodes(2)"}));
  EXPECT_EQ(field(control::kStateField), "Measuring");
  EXPECT_EQ(runTimer(), 1000);
  EXPECT_EQ(window->acquisition().averagingWindow(), 200);
}

TEST_F(AcquisitionTest, HoldingShowsTheCurrentWithoutRecording) {
  editSettings([&](Settings& s) { s.electrodeOffIfPause = 0; });
  devices.adc.readings = [] { return 36864; };
  press(command::kPause);
  ASSERT_EQ(runTimer(), 300);
  devices.log.clear();
  tickAt(500);
  EXPECT_EQ(readings(), 201);  // the 200 ms window of a pause
  EXPECT_EQ(field(control::kCurrentField), "0.250 uA");
  EXPECT_EQ(field(control::kTimeField), "");
  EXPECT_TRUE(window->measurement().points().empty());
}

TEST_F(AcquisitionTest, ElectrodeCommandsMoveTheCheckMarkAndReachTheCellAtTheNextTick) {
  EXPECT_TRUE(screen().menuItemState(401)->checked);
  choose(command::kFourElectrodes);
  EXPECT_EQ(window->setup().settings().electrodes, 4);
  EXPECT_FALSE(screen().menuItemState(401)->checked);
  EXPECT_TRUE(screen().menuItemState(403)->checked);
  EXPECT_TRUE(devices.log.calls().empty());

  press(command::kRun);
  choose(command::kThreeElectrodes);
  EXPECT_FALSE(screen().menuItemState(403)->checked);
  EXPECT_TRUE(screen().menuItemState(402)->checked);
  devices.log.clear();
  tickAt(1000);
  EXPECT_EQ(devices.log.only({"KivoSetElectrodes"}), Calls{"KivoSetElectrodes(3)"});
}

TEST_F(AcquisitionTest, OptionCommandsFlipTheirSettingAndCheckMark) {
  const std::pair<int, std::uint8_t Settings::*> options[] = {
      {command::kElectrodeOffIfPause, &Settings::electrodeOffIfPause},
      {command::kStopIfMaxTime, &Settings::stopIfMaxTime},
  };
  for (const auto& [item, member] : options) {
    ASSERT_EQ(window->setup().settings().*member, 1) << item;
    ASSERT_TRUE(screen().menuItemState(item)->checked);
    choose(item);
    EXPECT_EQ(window->setup().settings().*member, 0) << item;
    EXPECT_FALSE(screen().menuItemState(item)->checked);
    choose(item);
    EXPECT_EQ(window->setup().settings().*member, 1) << item;
    EXPECT_TRUE(screen().menuItemState(item)->checked);
  }
  EXPECT_TRUE(devices.log.calls().empty());
}

TEST_F(AcquisitionTest, ACalibrationClaimsTheHardwareOnlyWhileNoRunHoldsIt) {
  Acquisition& acquisition = window->acquisition();
  ASSERT_TRUE(acquisition.claimForCalibration());
  EXPECT_TRUE(claimed());
  EXPECT_EQ(acquisition.holder(), HardwareHolder::Calibration);
  EXPECT_FALSE(acquisition.claimForCalibration()) << "one holder at a time";
  // Run and Pause cannot take the hardware from the calibration.
  press(command::kRun);
  press(command::kPause);
  EXPECT_EQ(acquisition.state(), RunState::Stopped);
  acquisition.giveBackCalibration();
  EXPECT_FALSE(claimed());
  EXPECT_EQ(acquisition.holder(), HardwareHolder::None);

  // While a run holds it, a calibration is refused without a message.
  press(command::kRun);
  EXPECT_FALSE(acquisition.claimForCalibration());
  EXPECT_EQ(acquisition.holder(), HardwareHolder::Run);
  press(command::kStop);
  EXPECT_TRUE(platform.messageBoxes.empty());

  // A refused bring-up says why and holds nothing.
  devices.adc.ready = false;
  EXPECT_FALSE(acquisition.claimForCalibration());
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"System not ready"}));
  EXPECT_EQ(acquisition.holder(), HardwareHolder::None);
  EXPECT_FALSE(claimed());
}

}  // namespace
}  // namespace tarnivex
