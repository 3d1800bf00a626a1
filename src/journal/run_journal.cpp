#include "journal/run_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

#include "files/safe_file_write.h"

namespace tarnivex {

namespace {

// How long the writer gathers points before it writes and syncs them again.
constexpr std::chrono::milliseconds kSyncInterval{250};
// How often records a write could not write are tried again while nothing
// new comes.
constexpr std::chrono::seconds kRetryInterval{1};

std::string digits(int value, int width) {
  std::string text = std::to_string(value < 0 ? 0 : value);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Forces a new directory entry to the disk, so the journal's name survives
// a power cut as well as its bytes.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

JournalFile::~JournalFile() { close(); }

JournalFile::JournalFile(JournalFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

JournalFile& JournalFile::operator=(JournalFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

void JournalFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::optional<JournalFile> JournalFile::lockExisting(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  JournalFile file(fd, path);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return std::nullopt;
  return file;
}

std::string journalFileName(const DateTime& start) {
  return "tarnivex-" + digits(start.year, 4) + digits(start.month, 2) + digits(start.day, 2) + "-" +
         digits(start.hour, 2) + digits(start.minute, 2) + digits(start.second, 2) + ".journal";
}

std::optional<DateTime> journalStart(const std::string& fileName) {
  // tarnivex-YYYYMMDD-HHMMSS.journal, or with "-N" before the extension.
  static constexpr std::string_view kPrefix = "tarnivex-";
  static constexpr std::string_view kExtension = ".journal";
  if (fileName.size() < kPrefix.size() + 15 + kExtension.size() ||
      fileName.compare(0, kPrefix.size(), kPrefix) != 0 ||
      fileName.compare(fileName.size() - kExtension.size(), kExtension.size(), kExtension) != 0) {
    return std::nullopt;
  }
  const std::string stamp = fileName.substr(kPrefix.size(), 15);
  auto number = [&](std::size_t at, std::size_t n) -> std::optional<int> {
    int v = 0;
    for (std::size_t k = at; k < at + n; ++k) {
      if (stamp[k] < '0' || stamp[k] > '9') return std::nullopt;
      v = v * 10 + (stamp[k] - '0');
    }
    return v;
  };
  if (stamp[8] != '-') return std::nullopt;
  const std::string rest = fileName.substr(
      kPrefix.size() + 15, fileName.size() - kPrefix.size() - 15 - kExtension.size());
  if (!rest.empty()) {
    if (rest.size() < 2 || rest[0] != '-') return std::nullopt;
    for (std::size_t k = 1; k < rest.size(); ++k) {
      if (rest[k] < '0' || rest[k] > '9') return std::nullopt;
    }
  }
  const auto year = number(0, 4), month = number(4, 2), day = number(6, 2);
  const auto hour = number(9, 2), minute = number(11, 2), second = number(13, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  return DateTime{*year, *month, *day, *hour, *minute, *second};
}

bool cutJournal(int fd, std::size_t length) {
  const auto end = static_cast<off_t>(length);
  return ::ftruncate(fd, end) == 0 && ::fdatasync(fd) == 0 && ::lseek(fd, end, SEEK_SET) == end;
}

std::unique_ptr<RunJournal> RunJournal::create(const std::string& folder, const DateTime& start,
                                               const MeasurementHeader& header,
                                               std::string& reason) {
  // The file is made and locked under a name no other program looks at,
  // then linked to its real name, which never replaces a file that is there.
  // So no other program ever sees it unlocked or empty.
  const std::string base = folder + "/" + journalFileName(start);
  const std::string stem = base.substr(0, base.size() - std::string(".journal").size());
  const std::string temporary =
      folder + "/.tarnivex-" + std::to_string(::getpid()) + "-new.journal";
  // A file of this name was left by a program of the same process number
  // that ended before it linked its journal: that program is gone, since
  // this one has its number, and nothing else uses the name.
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = std::strerror(errno);
    return nullptr;
  }
  JournalFile file(fd, temporary);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    reason = std::strerror(errno);
    ::unlink(temporary.c_str());
    return nullptr;
  }
  std::string path;
  for (int n = 1; n <= 99 && path.empty(); ++n) {
    const std::string candidate = n == 1 ? base : stem + "-" + std::to_string(n) + ".journal";
    if (::link(temporary.c_str(), candidate.c_str()) == 0) {
      path = candidate;
    } else if (errno != EEXIST) {
      break;
    }
  }
  const int linkError = errno;
  ::unlink(temporary.c_str());
  if (path.empty()) {
    reason = std::strerror(linkError);
    return nullptr;
  }
  file.setPath(path);
  auto journal = std::unique_ptr<RunJournal>(new RunJournal(std::move(file), 0, 0));
  {
    std::lock_guard lock(journal->mutex_);
    const std::vector<std::uint8_t> fileHeader = encodeJournalFileHeader();
    const std::vector<std::uint8_t> headerRecord = encodeJournalHeaderRecord(header);
    journal->pending_ = fileHeader;
    journal->pending_.insert(journal->pending_.end(), headerRecord.begin(), headerRecord.end());
  }
  journal->wake_.notify_one();
  return journal;
}

std::unique_ptr<RunJournal> RunJournal::adopt(JournalFile file, std::size_t complete,
                                              std::size_t points) {
  const bool cut = cutJournal(file.fd(), complete);
  const int error = errno;
  auto journal = std::unique_ptr<RunJournal>(new RunJournal(std::move(file), complete, points));
  if (!cut) {
    std::lock_guard lock(journal->mutex_);
    journal->fail(std::strerror(error), false);
  }
  return journal;
}

RunJournal::RunJournal(JournalFile file, std::size_t size, std::size_t points)
    : file_(std::move(file)), size_(size), pointsInFile_(points) {
  writer_ = std::thread([this] { writeLoop(); });
}

RunJournal::~RunJournal() { stopWriter(); }

void RunJournal::append(const MeasuredPoint& point) {
  {
    std::lock_guard lock(mutex_);
    points_.push_back(point);
  }
  wake_.notify_one();
}

void RunJournal::updateHeader(const MeasurementHeader& header) {
  const std::vector<std::uint8_t> record = encodeJournalHeaderRecord(header);
  {
    std::lock_guard lock(mutex_);
    if (!points_.empty()) {
      const std::vector<std::uint8_t> sealed = encodeJournalPointsRecord(points_);
      pending_.insert(pending_.end(), sealed.begin(), sealed.end());
      pendingPoints_ += points_.size();
      points_.clear();
    }
    pending_.insert(pending_.end(), record.begin(), record.end());
  }
  wake_.notify_one();
}

void RunJournal::flush() {
  std::unique_lock lock(mutex_);
  if (!writerRunning_) return;
  const std::uint64_t request = ++flushRequests_;
  wake_.notify_one();
  written_.wait(lock, [&] { return flushesServed_ >= request || !writerRunning_; });
}

void RunJournal::discard() {
  {
    std::lock_guard lock(mutex_);
    points_.clear();
    pending_.clear();
    pendingPoints_ = 0;
    closed_ = true;  // nor what a failed write left
  }
  stopWriter();
  if (file_.isOpen()) {
    // Removed while still locked, so no other program takes it meanwhile.
    ::unlink(file_.path().c_str());
    file_.close();
  }
}

std::optional<RunJournal::Failure> RunJournal::takeFailure() {
  std::lock_guard lock(mutex_);
  if (!failure_ || failureTaken_) return std::nullopt;
  failureTaken_ = true;
  return failure_;
}

std::size_t RunJournal::pointsInFile() {
  std::lock_guard lock(mutex_);
  return pointsInFile_;
}

bool RunJournal::holdsAll() {
  std::lock_guard lock(mutex_);
  return points_.empty() && pending_.empty() && !behind_ && !lost_;
}

void RunJournal::fail(std::string reason, bool retried) {
  if (!failure_) failure_ = Failure{std::move(reason), pointsInFile_, retried};
  if (!retried) closed_ = true;
}

void RunJournal::stopWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (writer_.joinable()) writer_.join();
  written_.notify_all();
}

void RunJournal::writeLoop() {
  bool folderSynced = false;
  std::unique_lock lock(mutex_);
  const auto hasWork = [&] {
    return stopping_ || !points_.empty() || !pending_.empty() || flushRequests_ > flushesServed_;
  };
  for (;;) {
    if (!unwritten_.empty() && !closed_) {
      // Behind: tried again with what comes next, or after a while anyway.
      wake_.wait_for(lock, kRetryInterval, hasWork);
    } else {
      wake_.wait(lock, hasWork);
    }
    const bool last = stopping_;
    const std::uint64_t serving = flushRequests_;
    const bool closed = closed_;
    std::vector<std::uint8_t> batch;
    batch.swap(pending_);
    std::size_t batchPoints = std::exchange(pendingPoints_, 0);
    std::vector<MeasuredPoint> points;
    points.swap(points_);
    lock.unlock();

    if (!points.empty()) {
      const std::vector<std::uint8_t> sealed = encodeJournalPointsRecord(points);
      batch.insert(batch.end(), sealed.begin(), sealed.end());
      batchPoints += points.size();
    }
    if (!unwritten_.empty() && !closed) {
      // What could not be written goes first, in its place in the run.
      unwritten_.insert(unwritten_.end(), batch.begin(), batch.end());
      batch = std::exchange(unwritten_, {});
      batchPoints += std::exchange(unwrittenPoints_, 0);
    }
    std::string error;
    bool retried = true;
    bool written = false;
    if (!closed && !batch.empty()) {
      // A journal larger than this is not read back, so it is not written.
      if (size_ + batch.size() > kMaxJournalBytes) {
        error = "it has reached the " + std::to_string(kMaxJournalBytes) +
                " bytes of the largest run journal";
        retried = false;
      } else if (cutNeeded_ && !cutJournal(file_.fd(), size_)) {
        error = std::strerror(errno);
      } else {
        cutNeeded_ = false;
        if (!writeAllBytes(file_.fd(), batch) || ::fdatasync(file_.fd()) != 0) {
          error = std::strerror(errno);
          // Part of the batch may be in the file, or a sync that failed may
          // have dropped it: the file ends in a whole record again only
          // once it is cut back.
          cutNeeded_ = !cutJournal(file_.fd(), size_);
        } else {
          size_ += batch.size();
          written = true;
          if (!folderSynced) {
            syncFolder(folderOf(file_.path()));
            folderSynced = true;
          }
        }
      }
      if (!written && retried) {
        unwritten_ = std::move(batch);
        unwrittenPoints_ = batchPoints;
      }
    }

    lock.lock();
    if (written) pointsInFile_ += batchPoints;
    if ((closed || !retried) && !batch.empty()) lost_ = true;
    behind_ = !unwritten_.empty();
    if (!error.empty()) fail(std::move(error), retried);
    flushesServed_ = serving;
    written_.notify_all();
    if (last) break;
    if (!stopping_ && flushRequests_ == serving) {
      wake_.wait_for(lock, kSyncInterval, [&] { return stopping_ || flushRequests_ > serving; });
    }
  }
  writerRunning_ = false;
  written_.notify_all();
}

}  // namespace tarnivex
