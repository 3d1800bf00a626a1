#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "files/measurement_header.h"
#include "journal/journal_format.h"
#include "model/measured_point.h"
#include "platform/system_services.h"

namespace tarnivex {

// An open journal file with an exclusive lock on it. The lock is the
// kernel's (flock), so it dies with the process however the process ends:
// a journal nobody holds belongs to a program that has ended.
class JournalFile {
 public:
  JournalFile() = default;
  JournalFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~JournalFile();
  JournalFile(JournalFile&& other) noexcept;
  JournalFile& operator=(JournalFile&& other) noexcept;
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  // Opens an existing journal for reading and writing and locks it; nullopt
  // when it cannot be opened or another program holds it.
  static std::optional<JournalFile> lockExisting(const std::string& path);

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // The file was given another name (linked or renamed) while open.
  void setPath(std::string path) { path_ = std::move(path); }
  // Closes the file, which gives up the lock.
  void close();

 private:
  int fd_ = -1;
  std::string path_;
};

// The file name of the journal of a run started at start:
// "tarnivex-YYYYMMDD-HHMMSS.journal".
std::string journalFileName(const DateTime& start);
// The start of a run from its journal's file name; nullopt for another name.
std::optional<DateTime> journalStart(const std::string& fileName);

// Cuts an open journal back to length, the end of its last whole record,
// forces the cut to the disk and goes on writing from there, so that a
// power cut cannot bring torn bytes back in front of what is written next.
// False with errno set when it could not.
bool cutJournal(int fd, std::size_t length);

// The journal of the run being recorded. Points are handed over on the
// window's thread in a few microseconds; a thread of the journal's own
// writes them and forces them to the disk, at most a quarter of a second
// after they came, so a crash or a power cut loses at most the points of
// the last second.
//
// A write that fails (a full disk) loses nothing: the journal is cut back to
// its last whole record and the records not written are kept and tried
// again with the next write (and every second while nothing new comes), so
// once there is room again the journal catches up with the run. A journal
// at its largest size, or one that could not be cut when it was taken over,
// is written no more.
class RunJournal {
 public:
  // Creates the journal of a run started at start in folder, holding the
  // header; another program's journal of the same second is left alone (the
  // name gets "-2", "-3", ...). nullptr with the reason when it cannot be
  // created.
  static std::unique_ptr<RunJournal> create(const std::string& folder, const DateTime& start,
                                            const MeasurementHeader& header, std::string& reason);
  // Goes on with a journal taken over from an ended program, e.g. after its
  // measurement of points points was recovered. It is first cut to
  // complete, the length of its part that was read
  // (JournalContents::complete), so that what is added follows its last
  // complete record rather than a record torn by the crash. When it cannot
  // be cut nothing is written to it, and takeFailure says why.
  static std::unique_ptr<RunJournal> adopt(JournalFile file, std::size_t complete,
                                           std::size_t points = 0);

  // Writes what is pending and closes the file; the journal stays on disk.
  ~RunJournal();
  RunJournal(const RunJournal&) = delete;
  RunJournal& operator=(const RunJournal&) = delete;

  void append(const MeasuredPoint& point);
  // The measurement's description or set-up changed during the run.
  void updateHeader(const MeasurementHeader& header);
  // Writes everything handed over, also what an earlier write could not
  // write, and waits until that write has ended, well or not.
  void flush();
  // Stops writing and removes the file: its points are no longer at risk.
  void discard();

  const std::string& path() const { return file_.path(); }

  struct Failure {
    std::string reason;        // e.g. "No space left on device"
    std::size_t pointsInFile;  // the points the file held when it failed
    bool retried;              // false: the journal is written no more
  };
  // Why writing failed, once, the first time it is asked after the first
  // failure of the journal.
  std::optional<Failure> takeFailure();
  // The points the file holds now, and whether it holds every point and
  // header handed over.
  std::size_t pointsInFile();
  bool holdsAll();

 private:
  // size: the bytes already in the file, holding points points.
  RunJournal(JournalFile file, std::size_t size, std::size_t points);
  void writeLoop();
  void stopWriter();
  void fail(std::string reason, bool retried);

  JournalFile file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::vector<std::uint8_t> pending_;  // sealed records not yet written
  std::size_t pendingPoints_ = 0;      // the points sealed in pending_
  std::vector<MeasuredPoint> points_;  // points not yet sealed into a record
  // Records a write could not write, with their points, in the writer's
  // hands; empty and 0 while the journal is whole.
  std::vector<std::uint8_t> unwritten_;
  std::size_t unwrittenPoints_ = 0;
  std::size_t size_ = 0;          // bytes in the file, kept by the writer
  std::size_t pointsInFile_ = 0;  // the points in those bytes
  bool cutNeeded_ = false;        // a failed write may have left a torn record
  bool behind_ = false;           // unwritten_ holds records
  bool closed_ = false;           // written no more
  bool lost_ = false;             // records that will never be written
  std::uint64_t flushRequests_ = 0;
  std::uint64_t flushesServed_ = 0;
  bool writerRunning_ = true;
  bool stopping_ = false;
  std::optional<Failure> failure_;
  bool failureTaken_ = false;
  std::thread writer_;
};

}  // namespace tarnivex
