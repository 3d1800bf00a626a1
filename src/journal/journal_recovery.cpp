/*
 * Finds journals that no running program has locked, reads and decodes them, and can set one aside
 * under a new name. findOrphanJournals() returns each journal with its lock still held in the
 * JournalFile. keepJournalAside() gives that lock up only once the file has its new name.
 */
#include "journal/journal_recovery.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace tarnivex {

namespace {

std::string twoDigits(int v) {
  std::string text = std::to_string(v);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

// Every byte of a journal, so that every complete record is read; empty
// with the reason when it cannot be read or is larger than any journal this
// program writes.
std::vector<std::uint8_t> readWhole(int fd, std::string& problem) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  off_t at = 0;
  for (;;) {
    // Reads at an explicit offset, so the descriptor's own file position neither matters nor
    // moves.
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    // A signal interrupted the read before any data came; the same offset is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::string("it could not be read (") + std::strerror(errno) + ")";
      return {};
    }
    if (n == 0) return bytes;
    bytes.insert(bytes.end(), buffer, buffer + n);
    at += n;
    // Tested after each block, so a file that is too large costs at most one 64 KiB block beyond
    // the limit.
    if (bytes.size() > kMaxJournalBytes) {
      problem = "it is larger than the " + std::to_string(kMaxJournalBytes) +
                " bytes of the largest run journal";
      return {};
    }
  }
}

std::string baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<OrphanJournal> findOrphanJournals(const std::string& folder) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
  // A folder that cannot be opened counts as one without journals.
  if (!dir) return {};
  while (const dirent* entry = ::readdir(dir.get())) {
    // Only names that yield a start time pass, which is why the result can be dereferenced without
    // a test below.
    if (journalStart(entry->d_name)) names.emplace_back(entry->d_name);
  }
  // The names hold the start, so their order is the order of the runs.
  std::sort(names.begin(), names.end());
  std::vector<OrphanJournal> orphans;
  for (const std::string& name : names) {
    std::optional<JournalFile> file = JournalFile::lockExisting(folder + "/" + name);
    if (!file) continue;  // a running program holds it
    OrphanJournal orphan;
    std::string problem;
    // Read through the locked descriptor, after the lock is taken and before the file is moved
    // into the orphan.
    const std::vector<std::uint8_t> bytes = readWhole(file->fd(), problem);
    if (problem.empty()) {
      orphan.contents = decodeJournal(bytes);
    } else {
      // An unreadable journal is still listed, with its reason, so the caller can tell the user.
      orphan.contents.problem = std::move(problem);
    }
    orphan.file = std::move(*file);
    orphan.name = name;
    orphan.start = *journalStart(name);
    orphans.push_back(std::move(orphan));
  }
  return orphans;
}

std::string recoveryQuestion(const DateTime& start, std::size_t points) {
  return "The measurement of " + std::to_string(start.year) + "." + twoDigits(start.month) + "." +
         twoDigits(start.day) + " " + twoDigits(start.hour) + ":" + twoDigits(start.minute) + ":" +
         twoDigits(start.second) + " with " + std::to_string(points) +
         (points == 1 ? " point" : " points") +
         " was not saved when the program ended. Recover it?";
}

std::string keepJournalAside(JournalFile& file, std::string& reason) {
  const std::string& path = file.path();
  // Tries "X.kept", then "X-2.kept" up to "X-99.kept".
  for (int n = 1; n <= 99; ++n) {
    const std::string target = n == 1 ? path + ".kept" : path + "-" + std::to_string(n) + ".kept";
    // A hard link fails with EEXIST when the target exists, where a rename would replace it. The
    // old name goes only after the new one stands, so the data has a name throughout.
    if (::link(path.c_str(), target.c_str()) == 0) {
      ::unlink(path.c_str());
      file.close();
      return baseName(target);
    }
    // Only a taken name is worth another number; other errors would just repeat.
    if (errno != EEXIST) break;
  }
  reason = std::strerror(errno);
  return {};
}

}  // namespace tarnivex
