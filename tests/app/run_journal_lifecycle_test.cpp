/*
 * Follows the journal file of a run from its creation to its removal, and its recovery at the next
 * start. The first fixture takes points with a scripted clock and looks at the folder and the
 * decoded file between commands; the second writes journals first and only then starts the window,
 * so that start-up finds them. Points reach the file some time after they are taken, so a test
 * flushes the journal before it reads it. File names come from the scripted date and time, which
 * is why the tests can spell them out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/measurement_window.h"
#include "files/file_test_support.h"
#include "files/measurement_stream.h"
#include "journal/journal_format.h"
#include "journal/run_journal.h"
#include "resources/command_ids.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

// The journal of a run lives exactly as long as its points are at risk.
class RunJournalLifecycleTest : public StartedWindowTest {
 protected:
  RunJournalLifecycleTest() { platform.systemServices.dateTime = {2026, 12, 22, 10, 15, 7}; }

  std::vector<std::string> journals() const {
    std::vector<std::string> names;
    for (const std::string& name : folder.entries()) {
      if (name.find(".journal") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // A run of n points from Stopped (the save question answered No when it
  // comes).
  void runPoints(int n) {
    press(command::kRun);
    // The clock is read anew for each tick and k starts at 1, so a tick comes at least 1000 ms
    // after the clock's last reading, also when a test makes several runs on one clock.
    for (int k = 1; k <= n; ++k) tickAt(1000 * k + devices.timers.clock);
  }
  JournalContents journalContents() {
    // Without the flush, points still waiting to be written would be lacking in the file. A
    // journal must exist, as front() on an empty list is undefined.
    window->journal().flush();
    return decodeJournal(bytesOf(journals().front()));
  }
  void saveAs(const std::string& name) {
    choose(name, 1);
    command(command::kSaveAs);
  }
};

TEST_F(RunJournalLifecycleTest, ARunJournalsItsHeaderAndEveryPoint) {
  runPoints(3);
  ASSERT_EQ(journals(), std::vector<std::string>{"tarnivex-20261222-101507.journal"});
  JournalContents read = journalContents();
  ASSERT_TRUE(read.header) << read.problem;
  EXPECT_EQ(read.points, window->measurement().points());
  EXPECT_EQ(*read.header, headerFromSettings(window->setup().settings()));

  // A description typed during the run travels with the points.
  editSettings([](Settings& s) { s.description[2] = DescriptionLine("cell 7"); });
  command(command::kPause);
  read = journalContents();
  EXPECT_EQ(read.header->description[2], DescriptionLine("cell 7"));
}

TEST_F(RunJournalLifecycleTest, StaysThroughASaveDuringTheRunAndGoesWithTheSaveAfterIt) {
  runPoints(2);
  saveAs("during.els");
  EXPECT_EQ(journals().size(), 1u);
  // A third point after the first save. The save made while paused keeps the journal too, since
  // the run can still go on; it takes a save after Stop to remove it.
  tickAt(devices.timers.clock + 1000);
  command(command::kPause);
  saveAs("paused.els");
  EXPECT_EQ(journals().size(), 1u);
  EXPECT_EQ(journalContents().points.size(), 3u);
  command(command::kStop);
  EXPECT_EQ(journals().size(), 1u);  // stopped but not saved since the last point
  command(command::kSave);
  EXPECT_TRUE(journals().empty());
}

TEST_F(RunJournalLifecycleTest, GoesWhenThePointsAreGivenUp) {
  struct Case {
    const char* action;
    int command;
  };
  // Exit comes last because it destroys the window, after which no further run could start.
  for (const Case& c : {Case{"New", command::kNew}, Case{"a new Run", command::kRun},
                        Case{"Exit", command::kExit}}) {
    SCOPED_TRACE(c.action);
    if (screen().isDestroyed()) break;
    ++platform.systemServices.dateTime.minute;  // each run its own name
    runPoints(2);
    command(command::kStop);
    ASSERT_EQ(journals().size(), 1u);
    const std::string old = journals().front();
    platform.messageAnswers.push_back(MessageAnswer::No);  // Data not saved. Save the file?
    // The second step of the minute gives a journal started by the command itself another name
    // than the old one, so that finding the old name gone proves a removal and not a replacement.
    ++platform.systemServices.dateTime.minute;
    command(c.command);
    const std::vector<std::string> left = journals();
    EXPECT_TRUE(std::find(left.begin(), left.end(), old) == left.end());
    if (c.command == command::kRun) {
      EXPECT_EQ(left.size(), 1u);  // the new run's own
      command(command::kStop);
      platform.messageAnswers.push_back(MessageAnswer::No);
      command(command::kNew);
    }
  }
  EXPECT_TRUE(journals().empty());
}

TEST_F(RunJournalLifecycleTest, CancelAtTheSaveQuestionKeepsIt) {
  runPoints(2);
  command(command::kStop);
  platform.messageAnswers.push_back(MessageAnswer::Cancel);
  command(command::kNew);
  EXPECT_EQ(journals().size(), 1u);
  EXPECT_EQ(journalContents().points.size(), 2u);
}

TEST_F(RunJournalLifecycleTest, AFolderWithoutRoomForAJournalIsReportedAndTheRunGoesOn) {
  window->journal().setFolder(folder.file("gone"));
  runPoints(2);
  EXPECT_EQ(window->measurement().points().size(), 2u);
  ASSERT_EQ(messageTexts().size(), 1u);
  // rfind with position 0 finds a match only at the very start, so this compares the beginning of
  // the message and leaves its rest open.
  EXPECT_EQ(messageTexts()[0].rfind("The run journal cannot be written in " + folder.file("gone") +
                                        ": No such file or directory.",
                                    0),
            0u)
      << messageTexts()[0];
}

TEST_F(RunJournalLifecycleTest, AJournalThatCannotBeWrittenNeverHoldsUpTheRun) {
  // A period of 0.05 s makes a timer of 50 ms, so 20 ticks are one second of the run.
  editSettings([](Settings& s) { s.period = Real6::of(0.05L); });
  press(command::kRun);
  ASSERT_EQ(runTimer(), 50);
  const std::int32_t zero = devices.timers.clock;
  int ticks = 0;
  // Ticks are counted from a fixed zero rather than from the current clock, and one counter also
  // serves the ticks inside the message box, so the times stay 50 ms apart across it.
  const auto nextTick = [&] { return tickAt(zero + 50 * ++ticks); };
  for (int k = 0; k < 5; ++k) nextTick();
  // The five points must be in the file before its size is taken as the limit; then the next write
  // has no room at all.
  window->journal().flush();

  // The disk fills. The writer finds out at its next write; the tick after
  // it reports it, and the box stays open for a second, as long as the
  // message loop delivers 20 ticks of the run.
  testing::FileSizeLimit full(std::filesystem::file_size(folder.file(journals().front())));
  ASSERT_TRUE(full.ok());
  nextTick();
  window->journal().flush();
  std::vector<bool> delivered;
  platform.whileMessageBoxOpen = [&](const std::string&) {
    for (int k = 0; k < 20; ++k) delivered.push_back(nextTick());
  };
  // Tick 7 reports the failure met after tick 6. Its message box is open while ticks 8 to 27
  // arrive, and each of them must be taken although the handling of tick 7 has not ended.
  nextTick();
  ASSERT_EQ(messageTexts().size(), 1u);
  EXPECT_EQ(messageTexts()[0],
            "The run journal " + folder.file("tarnivex-20261222-101507.journal") +
                " cannot be written: File too large. It holds the first 5 points of the run; "
                "the measurement goes on, and the journal takes the points it misses as soon as "
                "there is room again. Until then a crash would lose them: save the measurement "
                "when the run ends.");
  EXPECT_EQ(delivered, std::vector<bool>(20, true));
  EXPECT_EQ(platform.messageBoxes.size(), 1u);  // said once

  // A point every period, with the box open as before it.
  full.lift();
  for (int k = 0; k < 3; ++k) nextTick();
  const std::vector<MeasuredPoint>& points = window->measurement().points();
  // 5 + 1 + 1 + 20 + 3 = 30 ticks and as many points: none was dropped and none taken twice.
  ASSERT_EQ(points.size(), static_cast<std::size_t>(ticks));
  for (std::size_t k = 1; k < points.size(); ++k) {
    EXPECT_NEAR(points[k].time.toLongDouble() - points[k - 1].time.toLongDouble(), 0.05L, 1e-6L)
        << "after point " << k;
  }
  // And with room again the journal has caught up with the run.
  EXPECT_EQ(journalContents().points, points);
}

// A program that ended during a run left its journal; this one starts.
class JournalRecoveryTest : public WindowTest {
 protected:
  // Writes a journal as a run would and lets go of it at the end of the helper, so the file stays
  // behind with nobody holding it. The points lie one second apart from 0 s on, with 0.1 uA more
  // at each.
  void leaveJournal(const DateTime& start, int points, const char* name = "cell 7") {
    MeasurementHeader header;
    header.description[2] = DescriptionLine(name);
    header.timeAxis = {Text21("0"), Text21("60 s")};
    header.currentAxis = {Text21("-2"), Text21("2 uA")};
    header.potentialText = Text21("250 mV");
    header.damping = 20;
    header.period = Real6::of(1);
    std::string reason;
    auto journal = RunJournal::create(folder.path(), start, header, reason);
    ASSERT_TRUE(journal) << reason;
    for (int k = 0; k < points; ++k) {
      journal->append({Real6::of(k), Real6::of(1e-7L * k)});
    }
  }
  std::vector<std::string> sortedEntries() const {
    std::vector<std::string> names = folder.entries();
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(JournalRecoveryTest, YesMakesItTheMeasurementUntitledAndUnsaved) {
  leaveJournal({2026, 12, 22, 10, 15, 7}, 5);
  // The recovery question comes up inside start(), so its answer has to be queued first.
  platform.messageAnswers.push_back(MessageAnswer::Yes);
  start();
  ASSERT_EQ(messageTexts(),
            std::vector<std::string>{"The measurement of 2026.12.22 10:15:07 with 5 points was not "
                                     "saved when the program ended. Recover it?"});
  EXPECT_EQ(platform.messageBoxes[0].buttons, MessageButtons::YesNo);
  const Measurement& m = window->measurement();
  ASSERT_EQ(m.points().size(), 5u);
  EXPECT_EQ(m.points()[4].current, Real6::of(4e-7L));
  EXPECT_TRUE(m.dataModified());
  EXPECT_TRUE(m.untitled());
  EXPECT_EQ(window->setup().settings().description[2], DescriptionLine("cell 7"));
  EXPECT_EQ(field(control::kPotentialField), "250 mV");
  EXPECT_EQ(title(), "Tarnivex");

  // It is held by this program until the measurement is saved.
  EXPECT_FALSE(JournalFile::lockExisting(folder.file("tarnivex-20261222-101507.journal")));
  choose("recovered.els", 1);
  command(command::kSaveAs);
  EXPECT_EQ(sortedEntries(), std::vector<std::string>{"recovered.els"});
}

TEST_F(JournalRecoveryTest, NoKeepsItAsideAndAnUnreadableOneIsReported) {
  leaveJournal({2026, 12, 22, 8, 0, 0}, 3);
  // 40 equal bytes are no journal. This name sorts before the other and is dealt with first: Ok
  // answers its report, No the recovery question, and the last Ok the notice that follows.
  writeFile("tarnivex-20261221-080000.journal", std::vector<std::uint8_t>(40, 7));
  platform.messageAnswers.push_back(MessageAnswer::Ok);
  platform.messageAnswers.push_back(MessageAnswer::No);
  platform.messageAnswers.push_back(MessageAnswer::Ok);
  start();
  ASSERT_EQ(messageTexts().size(), 3u);
  EXPECT_EQ(messageTexts()[0],
            "The run journal tarnivex-20261221-080000.journal cannot be read: it is not a run "
            "journal. It was kept as tarnivex-20261221-080000.journal.kept and will not be "
            "offered again.");
  EXPECT_EQ(messageTexts()[2],
            "The measurement was not recovered. It was kept as "
            "tarnivex-20261222-080000.journal.kept and will not be offered again.");
  EXPECT_TRUE(window->measurement().points().empty());
  EXPECT_EQ(sortedEntries(), (std::vector<std::string>{"tarnivex-20261221-080000.journal.kept",
                                                       "tarnivex-20261222-080000.journal.kept"}));
}

TEST_F(JournalRecoveryTest, ADescriptionChangedAfterRecoveryIsReadBackBehindATornRecord) {
  leaveJournal({2026, 12, 22, 10, 15, 7}, 5);
  const std::string name = "tarnivex-20261222-101507.journal";
  std::vector<std::uint8_t> bytes = bytesOf(name);
  const std::vector<std::uint8_t> torn = encodeJournalPointsRecord(std::vector<MeasuredPoint>(2));
  // One byte short, so the record of two points is incomplete: recovery takes the five points
  // before it and none of these.
  bytes.insert(bytes.end(), torn.begin(), torn.end() - 1);  // the crash
  writeFile(name, bytes);
  platform.messageAnswers.push_back(MessageAnswer::Yes);
  start();
  ASSERT_EQ(window->measurement().points().size(), 5u);

  editSettings([](Settings& s) { s.description[2] = DescriptionLine("cell 8"); });
  command(command::kPause);
  window->journal().flush();
  const JournalContents read = decodeJournal(bytesOf(name));
  ASSERT_TRUE(read.header) << read.problem;
  EXPECT_EQ(read.header->description[2], DescriptionLine("cell 8"));
  EXPECT_EQ(read.points, window->measurement().points());
  // The cut record must no longer show: the header, the points and the end of the file all have to
  // read as whole.
  EXPECT_FALSE(read.torn);
}

TEST_F(JournalRecoveryTest, AJournalAnotherProgramHoldsIsLeftAlone) {
  MeasurementHeader header;
  std::string reason;
  // Kept alive to the end of the test, since the hold on the file lasts as long as this object.
  // The flush puts a header and a point into the file, so it is the hold and not an empty journal
  // that keeps start-up from offering it.
  auto running = RunJournal::create(folder.path(), {2026, 12, 22, 9, 0, 0}, header, reason);
  ASSERT_TRUE(running);
  running->append({Real6::of(1), Real6::of(1)});
  running->flush();
  start();
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_EQ(sortedEntries(), std::vector<std::string>{"tarnivex-20261222-090000.journal"});
}

}  // namespace
}  // namespace tarnivex
