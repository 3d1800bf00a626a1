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

#include "files/journal_format.h"
#include "files/measured_point.h"
#include "files/measurement_header.h"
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

// The journal of the run being recorded. Points are handed over on the
// window's thread in a few microseconds; a thread of the journal's own
// writes them and forces them to the disk, at most a quarter of a second
// after they came, so a crash or a power cut loses at most the points of
// the last second.
class RunJournal {
 public:
  // Creates the journal of a run started at start in folder, holding the
  // header; another program's journal of the same second is left alone (the
  // name gets "-2", "-3", ...). nullptr with the reason when it cannot be
  // created.
  static std::unique_ptr<RunJournal> create(const std::string& folder, const DateTime& start,
                                            const MeasurementHeader& header, std::string& reason);
  // Goes on with a journal taken over from an ended program, e.g. after its
  // measurement was recovered. It is first cut to complete, the length of
  // its part that was read (JournalContents::complete), so that what is
  // added follows its last complete record rather than a record torn by the
  // crash. When it cannot be cut nothing is written to it, and takeFailure
  // says why.
  static std::unique_ptr<RunJournal> adopt(JournalFile file, std::size_t complete);

  // Writes what is pending and closes the file; the journal stays on disk.
  ~RunJournal();
  RunJournal(const RunJournal&) = delete;
  RunJournal& operator=(const RunJournal&) = delete;

  void append(const MeasuredPoint& point);
  // The measurement's description or set-up changed during the run.
  void updateHeader(const MeasurementHeader& header);
  // Waits until everything handed over is on the disk.
  void flush();
  // Stops writing and removes the file: its points are no longer at risk.
  void discard();

  const std::string& path() const { return file_.path(); }
  // Why writing failed, once, the first time it is asked after a failure.
  std::optional<std::string> takeFailure();

 private:
  // size: the bytes already in the file.
  RunJournal(JournalFile file, std::size_t size);
  void writeLoop();
  void stopWriter();

  JournalFile file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  std::vector<std::uint8_t> pending_;  // sealed records not yet written
  std::vector<MeasuredPoint> points_;  // points not yet sealed into a record
  std::size_t size_ = 0;               // bytes in the file, kept by the writer
  std::uint64_t handedOver_ = 0;
  std::uint64_t onDisk_ = 0;
  bool stopping_ = false;
  bool flushRequested_ = false;
  bool failed_ = false;
  std::string failure_;
  bool failureTaken_ = false;
  std::thread writer_;
};

}  // namespace tarnivex
