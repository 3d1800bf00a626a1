/*
 * Tests the run journal from its bytes up to its recovery. The format tests join encoded records
 * and decode them whole, cut or altered; the file tests feed points and header changes to an open
 * RunJournal and read its file back; the recovery tests look for journals left in a folder. An
 * open journal holds a lock that keeps it out of that search, so resetting the pointer plays the
 * end of a program and has to come before a search meant to find the file. The length of the
 * complete records, found by decoding, tells adopt where writing goes on.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../files/file_test_support.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"
#include "journal/journal_format.h"
#include "journal/journal_recovery.h"
#include "journal/run_journal.h"

namespace tarnivex {
namespace {

using tarnivex::testing::FileSizeLimit;
using tarnivex::testing::readBytes;
using tarnivex::testing::TempDir;
using tarnivex::testing::writeBytes;
using ::testing::ElementsAre;

// Callers vary only description[2], which shows after decoding which of several header records was
// taken.
MeasurementHeader sampleHeader(const char* name) {
  MeasurementHeader header;
  header.description[2] = DescriptionLine(name);
  header.timeAxis = {Text21("0"), Text21("100 s")};
  header.currentAxis = {Text21("-1"), Text21("1 uA")};
  header.potentialText = Text21("100 mV");
  header.damping = 50;
  header.period = Real6::of(0.5L);
  return header;
}

// Each point depends only on its index, so samplePoints(2, 3) continues samplePoints(3) without a
// gap: its points are 1.5 s and 2.0 s. Lost, doubled or reordered points therefore show in a plain
// comparison.
std::vector<MeasuredPoint> samplePoints(int count, int from = 0) {
  std::vector<MeasuredPoint> points;
  for (int k = from; k < from + count; ++k) {
    points.push_back({Real6::of(k * 0.5L), Real6::of(-1e-7L * k)});
  }
  return points;
}

std::vector<std::uint8_t> concat(std::vector<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(JournalFormat, KeepsEveryCompleteRecordOfATornJournal) {
  const auto first = samplePoints(3);
  const auto second = samplePoints(2, 3);
  // The second header stands between two point records: it has to replace the first header without
  // dropping the three points already read.
  const auto complete =
      concat({encodeJournalFileHeader(), encodeJournalHeaderRecord(sampleHeader("old")),
              encodeJournalPointsRecord(first), encodeJournalHeaderRecord(sampleHeader("new"))});
  const auto lastRecord = encodeJournalPointsRecord(second);
  const auto whole = concat({complete, lastRecord});

  const JournalContents all = decodeJournal(whole);
  ASSERT_TRUE(all.header);
  EXPECT_EQ(all.header->description[2], DescriptionLine("new"));  // the later header holds
  EXPECT_EQ(all.points.size(), 5u);
  EXPECT_EQ(all.points[4], second[1]);
  EXPECT_FALSE(all.torn);

  // A crash may cut the last record at any byte.
  for (std::size_t cut = complete.size(); cut < whole.size(); ++cut) {
    // The first cut falls exactly on the end of a record and is a clean end, so torn is false
    // there; one byte more is the start of an incomplete record and makes it true. The points of
    // that record are left out even when just its last byte is missing.
    const JournalContents read = decodeJournal(std::span(whole).first(cut));
    ASSERT_TRUE(read.header) << cut;
    EXPECT_EQ(read.points, first) << cut;
    EXPECT_EQ(read.torn, cut > complete.size()) << cut;
    // A torn end is told by torn alone; problem is for a journal that gives no measurement at all.
    EXPECT_TRUE(read.problem.empty());
  }
}

TEST(JournalFormat, StopsAtADamagedRecord) {
  const auto first = samplePoints(2);
  auto whole =
      concat({encodeJournalFileHeader(), encodeJournalHeaderRecord(sampleHeader("a")),
              encodeJournalPointsRecord(first), encodeJournalPointsRecord(samplePoints(4))});
  // One wrong bit costs the whole record: all four of its points are dropped, not just the damaged
  // one, and the two points of the record before it stay.
  whole[whole.size() - 20] ^= 0x01;  // one bit of a point of the last record
  const JournalContents read = decodeJournal(whole);
  EXPECT_EQ(read.points, first);
  EXPECT_TRUE(read.torn);
}

TEST(JournalFormat, RefusesWhatItCannotRead) {
  auto otherVersion =
      concat({encodeJournalFileHeader(), encodeJournalHeaderRecord(sampleHeader("a"))});
  otherVersion[8] = 7;
  // The checksum covers the first 12 bytes and follows them, lowest byte first. It is renewed
  // after the change at byte 8 so that the decoder meets a valid header of another version; with
  // the old checksum it could refuse the file for damage and the version message would go
  // untested.
  const std::uint32_t crc = crc32(std::span(otherVersion).first(12));
  for (int k = 0; k < 4; ++k) otherVersion[12 + k] = static_cast<std::uint8_t>(crc >> (8 * k));
  const std::vector<std::uint8_t> measurementFile(800, 0);
  // A file header alone is well formed, but without a measurement header there is nothing to
  // recover.
  const auto noHeader = encodeJournalFileHeader();

  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* problem;
  };
  for (const Case& c : {Case{otherVersion,
                             "it was written by version 7 of the run journal, "
                             "which this program does not read"},
                        Case{measurementFile, "it is not a run journal"},
                        Case{noHeader, "it holds no measurement header"}}) {
    const JournalContents read = decodeJournal(c.bytes);
    EXPECT_FALSE(read.header);
    EXPECT_TRUE(read.points.empty());
    EXPECT_EQ(read.problem, c.problem);
  }
}

TEST(JournalFormat, KnownChecksum) {
  // These nine digits are the customary check input of CRC-32. A crc32 that gave another value
  // would still agree with itself in the other tests, but would no longer accept journals already
  // on disk.
  const std::string text = "123456789";
  EXPECT_EQ(crc32(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())),
            0xCBF43926u);
}

TEST(JournalNames, StartTimeTravelsInTheName) {
  const DateTime start{2026, 12, 22, 9, 5, 7};
  EXPECT_EQ(journalFileName(start), "tarnivex-20261222-090507.journal");
  // The number that tells apart two runs of the same second is accepted and left out of the start
  // time.
  const auto back = journalStart("tarnivex-20261222-090507-2.journal");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->hour, 9);
  EXPECT_EQ(back->second, 7);
  // These must not be taken for journals: one already kept aside, one without a time, one with a
  // letter among the digits, one with another prefix, and one with a dash but no number after it.
  for (const char* other : {"tarnivex-20261222-090507.journal.kept", "tarnivex.journal",
                            "tarnivex-2026122x-090507.journal", "x-20261222-090507.journal",
                            "tarnivex-20261222-090507-.journal"}) {
    EXPECT_FALSE(journalStart(other)) << other;
  }
  EXPECT_EQ(recoveryQuestion({2026, 12, 22, 10, 15, 7}, 1234),
            "The measurement of 2026.12.22 10:15:07 with 1234 points was not saved when the "
            "program ended. Recover it?");
}

TEST(RunJournalFile, HoldsWhatWasHandedOverAndIsLockedWhileOpen) {
  TempDir dir;
  const DateTime start{2026, 12, 22, 10, 15, 7};
  std::string reason;
  auto journal = RunJournal::create(dir.path(), start, sampleHeader("run"), reason);
  ASSERT_TRUE(journal) << reason;
  EXPECT_EQ(journal->path(), dir.file("tarnivex-20261222-101507.journal"));
  const auto points = samplePoints(40);
  for (const MeasuredPoint& p : points) journal->append(p);
  journal->updateHeader(sampleHeader("described"));
  journal->append(points[0]);
  // The file is read only after the flush. It has to hold the 40 points, the header change and one
  // more point, 41 points in all, with the change not disturbing their order.
  journal->flush();

  const JournalContents read = decodeJournal(readBytes(journal->path()));
  ASSERT_TRUE(read.header) << read.problem;
  EXPECT_EQ(read.header->description[2], DescriptionLine("described"));
  ASSERT_EQ(read.points.size(), 41u);
  EXPECT_TRUE(std::equal(points.begin(), points.end(), read.points.begin()));

  // Another program (another open file here) cannot take it while it lives;
  // a second run of the same second gets a name of its own.
  EXPECT_FALSE(JournalFile::lockExisting(journal->path()));
  // A journal still being written is no orphan, although its file lies in the folder searched.
  EXPECT_TRUE(findOrphanJournals(dir.path()).empty());
  auto second = RunJournal::create(dir.path(), start, sampleHeader("b"), reason);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->path(), dir.file("tarnivex-20261222-101507-2.journal"));
  // Discarding deletes the file, unlike merely closing, which leaves it to be recovered.
  second->discard();
  EXPECT_THAT(dir.entries(), ElementsAre("tarnivex-20261222-101507.journal"));

  // Closed (the program ended), it is free for the next program.
  const std::string path = journal->path();
  // Closing keeps the file with all its points and gives up the lock.
  journal.reset();
  EXPECT_EQ(decodeJournal(readBytes(path)).points.size(), 41u);
  EXPECT_TRUE(JournalFile::lockExisting(path));
}

TEST(RunJournalFile, AFullDiskLosesNothingAndTheJournalCatchesUpWhenThereIsRoomAgain) {
  TempDir dir;
  std::string reason;
  auto journal =
      RunJournal::create(dir.path(), {2026, 12, 22, 10, 15, 7}, sampleHeader("run"), reason);
  ASSERT_TRUE(journal) << reason;
  const auto points = samplePoints(30);
  for (int k = 0; k < 10; ++k) journal->append(points[k]);
  journal->flush();
  // These bytes, with ten points in them, are what the file must be cut back to after each failed
  // write below.
  const std::vector<std::uint8_t> whole = readBytes(journal->path());

  {
    // The disk fills in the middle of the next record: part of it is
    // written, the rest refused.
    FileSizeLimit full(whole.size() + 30);
    ASSERT_TRUE(full.ok());
    for (int k = 10; k < 15; ++k) journal->append(points[k]);
    journal->flush();
    const auto failure = journal->takeFailure();
    ASSERT_TRUE(failure);
    // A limit on the file size plays the full disk, hence the system's text for a file that is too
    // large.
    EXPECT_EQ(failure->reason, "File too large");
    EXPECT_EQ(failure->pointsInFile, 10u);
    // The writer will try again by itself, since room may return; for a journal at its largest
    // size this is false.
    EXPECT_TRUE(failure->retried);
    // Cut back to its last whole record: what a crash now leaves reads back.
    EXPECT_EQ(readBytes(journal->path()), whole);
    // Points 10 to 14 are now only in memory, so the file alone no longer holds the run.
    EXPECT_FALSE(journal->holdsAll());

    // Still full: tried again, cut again, said once.
    for (int k = 15; k < 20; ++k) journal->append(points[k]);
    journal->updateHeader(sampleHeader("described while full"));
    journal->flush();
    EXPECT_EQ(readBytes(journal->path()), whole);
    // The failure was already taken above, and a repeat of it is not reported a second time.
    EXPECT_FALSE(journal->takeFailure());
    EXPECT_EQ(journal->pointsInFile(), 10u);
  }

  // Room again: the next write brings everything, in the order of the run.
  for (int k = 20; k < 30; ++k) journal->append(points[k]);
  // This flush has to write twenty points, the ten held back while the disk was full and the ten
  // new ones, together with the header changed in between.
  journal->flush();
  EXPECT_TRUE(journal->holdsAll());
  EXPECT_EQ(journal->pointsInFile(), 30u);
  const JournalContents read = decodeJournal(readBytes(journal->path()));
  ASSERT_TRUE(read.header) << read.problem;
  EXPECT_EQ(read.header->description[2], DescriptionLine("described while full"));
  EXPECT_EQ(read.points, points);
  EXPECT_FALSE(read.torn);
}

TEST(RunJournalFile, ALeftoverOfAnEndedProgramOfTheSameProcessNumberDoesNotStandInTheWay) {
  TempDir dir;
  // The name carries this process's own number, as a program that ended earlier may have had the
  // same one. Creating the journal has to succeed although a file of that name is there.
  writeBytes(dir.file(".tarnivex-" + std::to_string(::getpid()) + "-new.journal"), {1, 2, 3});
  std::string reason;
  auto journal =
      RunJournal::create(dir.path(), {2026, 12, 22, 10, 15, 7}, sampleHeader("run"), reason);
  ASSERT_TRUE(journal) << reason;
  EXPECT_THAT(dir.entries(), ElementsAre("tarnivex-20261222-101507.journal"));
}

TEST(RunJournalFile, ReportsAFolderItCannotWriteIn) {
  // A failed creation returns nothing and puts the system's error text in reason.
  std::string reason;
  EXPECT_FALSE(
      RunJournal::create("/nonexistent-folder", {2026, 1, 1, 0, 0, 0}, sampleHeader("x"), reason));
  EXPECT_EQ(reason, "No such file or directory");
}

TEST(JournalRecovery, ReadsEveryRecordOfALongRunWithManyHeaderChanges) {
  // A run of the most points, each in a record of its own (one sync per
  // point), with a header record for every change of its description: the
  // newest points and the last description must come back.
  TempDir dir;
  std::vector<std::vector<std::uint8_t>> parts = {encodeJournalFileHeader()};
  const auto points = samplePoints(16000);
  for (std::size_t k = 0; k < points.size(); ++k) {
    // A header goes before points 0, 150, 300 and so on up to 15900, which is 106 * 150. That
    // makes 107 header records, the last of them named "change 106", among 16000 records of one
    // point each.
    if (k % 150 == 0) {
      const std::string name = "change " + std::to_string(k / 150);
      parts.push_back(encodeJournalHeaderRecord(sampleHeader(name.c_str())));
    }
    parts.push_back(encodeJournalPointsRecord(std::span(points).subspan(k, 1)));
  }
  writeBytes(dir.file("tarnivex-20261222-101507.journal"), concat(parts));

  const std::vector<OrphanJournal> orphans = findOrphanJournals(dir.path());
  ASSERT_EQ(orphans.size(), 1u);
  const JournalContents& read = orphans[0].contents;
  ASSERT_TRUE(read.header) << read.problem;
  EXPECT_EQ(read.header->description[2], DescriptionLine("change 106"));
  ASSERT_EQ(read.points.size(), points.size());
  EXPECT_TRUE(read.points == points);
  EXPECT_FALSE(read.torn);
}

TEST(JournalRecovery, WhatIsAddedAfterARecoveryFollowsTheLastCompleteRecord) {
  TempDir dir;
  const auto before = samplePoints(3);
  const auto torn = encodeJournalPointsRecord(samplePoints(2, 3));
  auto bytes = concat({encodeJournalFileHeader(), encodeJournalHeaderRecord(sampleHeader("run")),
                       encodeJournalPointsRecord(before)});
  // The last record lacks its final five bytes, so points 3 and 4 are lost and only the first
  // three count as complete.
  bytes.insert(bytes.end(), torn.begin(), torn.end() - 5);  // the crash
  writeBytes(dir.file("tarnivex-20261222-101507.journal"), bytes);

  std::vector<OrphanJournal> orphans = findOrphanJournals(dir.path());
  ASSERT_EQ(orphans.size(), 1u);
  ASSERT_TRUE(orphans[0].contents.torn);
  ASSERT_EQ(orphans[0].contents.points, before);
  // The file moves into the journal together with the lock the search took. Its torn end has to be
  // cut off at the complete length before anything is added: decoding stops at a damaged record,
  // so whatever followed it would never be read.
  auto journal = RunJournal::adopt(std::move(orphans[0].file), orphans[0].contents.complete);
  journal->updateHeader(sampleHeader("described after"));
  // Starting at index 10 keeps these points distinct from the lost points 3 and 4, which must not
  // reappear.
  const auto after = samplePoints(2, 10);
  for (const MeasuredPoint& p : after) journal->append(p);
  // There is no flush before this, so closing has to write what is still pending. It also frees
  // the lock, without which the next search would pass over the file.
  journal.reset();

  orphans = findOrphanJournals(dir.path());
  ASSERT_EQ(orphans.size(), 1u);
  const JournalContents& read = orphans[0].contents;
  ASSERT_TRUE(read.header) << read.problem;
  EXPECT_EQ(read.header->description[2], DescriptionLine("described after"));
  std::vector<MeasuredPoint> all = before;
  all.insert(all.end(), after.begin(), after.end());
  EXPECT_EQ(read.points, all);
  EXPECT_FALSE(read.torn);

  // One that cannot be cut is written no more, and says so.
  const std::string path = orphans[0].file.path();
  const std::vector<std::uint8_t> kept = readBytes(path);
  // The file is longer than 16 bytes, so adopting it at that length calls for a cut, which a
  // descriptor opened for reading only does not allow.
  auto readOnly = RunJournal::adopt(JournalFile(::open(path.c_str(), O_RDONLY), path), 16);
  readOnly->updateHeader(sampleHeader("lost"));
  readOnly->flush();
  EXPECT_TRUE(readOnly->takeFailure());
  readOnly.reset();
  // Compared after the reset, so that a write made while closing would be noticed too.
  EXPECT_EQ(readBytes(path), kept);
}

TEST(JournalRecovery, AJournalNeverGrowsPastWhatIsReadBack) {
  TempDir dir;
  const std::string path = dir.file("tarnivex-20261222-101507.journal");
  writeBytes(path,
             concat({encodeJournalFileHeader(), encodeJournalHeaderRecord(sampleHeader("a"))}));
  // Growing a file with truncate fills it with zeros, so a journal of nearly the largest size
  // needs no data written. A failed ASSERT here leaves only the lambda, not the test.
  auto resize = [&](std::size_t size) { ASSERT_EQ(::truncate(path.c_str(), size), 0); };

  // The writer stops short of the largest journal and says so.
  resize(kMaxJournalBytes - 100);
  {
    std::optional<JournalFile> file = JournalFile::lockExisting(path);
    ASSERT_TRUE(file);
    // The complete length equals the file's size, so nothing is cut, and the 100 bytes left are
    // too few for the header record that follows.
    auto journal = RunJournal::adopt(std::move(*file), kMaxJournalBytes - 100);
    ASSERT_TRUE(journal);
    journal->updateHeader(sampleHeader("b"));
    journal->flush();
    const auto failure = journal->takeFailure();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, "it has reached the " + std::to_string(kMaxJournalBytes) +
                                   " bytes of the largest run journal");
    // No later attempt could succeed, as the journal does not shrink.
    EXPECT_FALSE(failure->retried);
  }
  // Checked after the block has closed the journal, so closing must not add anything either.
  EXPECT_EQ(std::filesystem::file_size(path), kMaxJournalBytes - 100);

  // A larger file is not one of ours: it is reported, not read in part.
  resize(kMaxJournalBytes + 1);
  // One byte above the limit is enough for the file to be refused, and it is still listed so that
  // the user can be told of it.
  const std::vector<OrphanJournal> orphans = findOrphanJournals(dir.path());
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_FALSE(orphans[0].contents.header);
  EXPECT_EQ(orphans[0].contents.problem, "it is larger than the " +
                                             std::to_string(kMaxJournalBytes) +
                                             " bytes of the largest run journal");
}

TEST(JournalRecovery, OffersUnheldJournalsOldestFirstAndKeepsThemAside) {
  TempDir dir;
  std::string reason;
  auto older =
      RunJournal::create(dir.path(), {2026, 12, 21, 23, 0, 0}, sampleHeader("old"), reason);
  auto newer = RunJournal::create(dir.path(), {2026, 12, 22, 8, 0, 0}, sampleHeader("new"), reason);
  auto running = RunJournal::create(dir.path(), {2026, 12, 22, 9, 0, 0}, sampleHeader("r"), reason);
  ASSERT_TRUE(older && newer && running);
  for (const MeasuredPoint& p : samplePoints(3)) newer->append(p);
  // Closing these two makes them orphans; the third stays open and must be missing from the
  // search.
  older.reset();
  newer.reset();
  // A valid name is enough to be listed. The three bytes are no journal, so this one comes with a
  // problem, and its start time from the name puts it first.
  writeBytes(dir.file("tarnivex-20261220-120000.journal"), {1, 2, 3});

  std::vector<OrphanJournal> orphans = findOrphanJournals(dir.path());
  // Three of the four files in the folder: the one still open is left out.
  ASSERT_EQ(orphans.size(), 3u);
  EXPECT_EQ(orphans[0].name, "tarnivex-20261220-120000.journal");
  EXPECT_EQ(orphans[0].contents.problem, "it is not a run journal");
  EXPECT_EQ(orphans[1].name, "tarnivex-20261221-230000.journal");
  // These points were never flushed explicitly; closing the journal wrote them.
  EXPECT_EQ(orphans[2].contents.points.size(), 3u);
  EXPECT_EQ(orphans[2].start.hour, 8);
  // Found once, they are held: another program starting now sees none.
  EXPECT_TRUE(findOrphanJournals(dir.path()).empty());

  // Keeping aside renames the file to a name that no longer reads as a journal, so later searches
  // do not offer it again.
  EXPECT_EQ(keepJournalAside(orphans[0].file, reason), "tarnivex-20261220-120000.journal.kept");
  // The plain name is now taken. The next one gets a number instead, and the file already there
  // must keep its content.
  writeBytes(dir.file("tarnivex-20261221-230000.journal.kept"), {9});
  EXPECT_EQ(keepJournalAside(orphans[1].file, reason), "tarnivex-20261221-230000.journal-2.kept");
  EXPECT_EQ(readBytes(dir.file("tarnivex-20261221-230000.journal.kept")),
            std::vector<std::uint8_t>{9});
  // Dropping the orphans closes their files. The one not kept aside stays in the folder under its
  // journal name.
  orphans.clear();
  std::vector<std::string> names = dir.entries();
  // The order of a folder listing is not fixed, hence the sort. A dash sorts before a dot, which
  // puts journal-2.kept ahead of journal.kept.
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names,
              ElementsAre("tarnivex-20261220-120000.journal.kept",
                          "tarnivex-20261221-230000.journal-2.kept",
                          "tarnivex-20261221-230000.journal.kept",
                          "tarnivex-20261222-080000.journal", "tarnivex-20261222-090000.journal"));
}

}  // namespace
}  // namespace tarnivex
