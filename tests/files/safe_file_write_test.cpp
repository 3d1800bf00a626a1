#include "files/safe_file_write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include "files/file_test_support.h"

namespace tarnivex {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

const std::vector<std::uint8_t> kOld(300, 0x0A);
const std::vector<std::uint8_t> kNew(5000, 0x0B);

mode_t modeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Lets every write of this process end at limit bytes into a file, as a
// full disk or quota would, for the length of one scope.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cut = saved_;
    cut.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &cut);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST(ReplaceFile, ReplacesTheWholeFileAndLeavesNothingElse) {
  TempDir dir;
  const std::string path = dir.file("run.els");
  writeBytes(path, kNew);
  ASSERT_TRUE(replaceFile(path, kOld).ok);  // shorter than before
  EXPECT_EQ(readBytes(path), kOld);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"run.els"});
}

// Saves of several threads into one folder at once, the folders synced
// after the last of them, as a conversion writes its outputs: each file ends
// whole with its own writer's last bytes, through a link too, and no
// temporary file stays.
TEST(ReplaceFile, SavesSideBySideInOneFolderEachKeepTheirOwnFile) {
  TempDir dir;
  TempDir elsewhere;
  writeBytes(elsewhere.file("linked.els"), kOld);
  std::filesystem::create_symlink(elsewhere.file("linked.els"), dir.file("link.els"));
  std::vector<std::string> paths = {dir.file("link.els")};
  for (int k = 0; k < 7; ++k) paths.push_back(dir.file("run" + std::to_string(k) + ".els"));
  auto bytesOf = [](std::size_t writer, int round) {
    return std::vector<std::uint8_t>(3000 + 500 * writer + static_cast<std::size_t>(round),
                                     static_cast<std::uint8_t>(writer * 16 + round));
  };
  std::vector<char> ok(paths.size(), 1);
  {
    std::vector<std::jthread> writers;
    for (std::size_t w = 0; w < paths.size(); ++w) {
      writers.emplace_back([&, w] {
        for (int round = 0; round < 10; ++round) {
          if (!replaceFile(paths[w], bytesOf(w, round), FileSync::FolderLater).ok) ok[w] = 0;
        }
      });
    }
  }
  syncFolders(paths);
  for (std::size_t w = 0; w < paths.size(); ++w) {
    EXPECT_TRUE(ok[w]) << paths[w];
    EXPECT_EQ(readBytes(paths[w]), bytesOf(w, 9)) << paths[w];
  }
  EXPECT_EQ(dir.entries().size(), paths.size());
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.els")));
  EXPECT_EQ(elsewhere.entries(), std::vector<std::string>{"linked.els"});
}

TEST(ReplaceFile, AWriteCutShortKeepsTheOldFileAndRemovesTheTemporary) {
  TempDir dir;
  const std::string path = dir.file("run.els");
  writeBytes(path, kOld);
  SafeWriteStatus status;
  {
    FileSizeLimit limit(1000);
    status = replaceFile(path, kNew);
  }
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.reason.find("writing failed"), std::string::npos) << status.reason;
  EXPECT_EQ(readBytes(path), kOld);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"run.els"});
}

TEST(ReplaceFile, RefusesWhatCannotBeReplaced) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("folder"));
  const SafeWriteStatus inTheWay = replaceFile(dir.file("folder"), kNew);
  EXPECT_FALSE(inTheWay.ok);
  EXPECT_NE(inTheWay.reason.find("folder"), std::string::npos) << inTheWay.reason;

  const SafeWriteStatus noFolder = replaceFile(dir.file("missing/run.els"), kNew);
  EXPECT_FALSE(noFolder.ok);
  EXPECT_NE(noFolder.reason.find("No such file"), std::string::npos) << noFolder.reason;

  EXPECT_FALSE(replaceFile("", kNew).ok);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"folder"});
}

TEST(ReplaceFile, KeepsPermissionsAndWritesThroughALink) {
  TempDir dir;
  const std::string path = dir.file("data.txt");
  writeBytes(path, kOld);
  ::chmod(path.c_str(), 0640);
  std::filesystem::create_symlink(path, dir.file("link.txt"));

  ASSERT_TRUE(replaceFile(dir.file("link.txt"), kNew).ok);
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.txt")));
  EXPECT_EQ(readBytes(path), kNew);
  EXPECT_EQ(modeOf(path), 0640U);

  const mode_t mask = ::umask(022);
  ASSERT_TRUE(replaceFile(dir.file("fresh.txt"), kNew, FileSync::Skip).ok);
  ::umask(mask);
  EXPECT_EQ(modeOf(dir.file("fresh.txt")), 0644U);
}

std::set<std::string> entrySet(const TempDir& dir) {
  const std::vector<std::string> names = dir.entries();
  return {names.begin(), names.end()};
}

// A save killed while it writes (here by the file size limit's signal)
// leaves its temporary file; the next save into the folder removes it, and
// only it: a live process's temporary file and other names stay.
TEST(ReplaceFile, TheNextSaveRemovesWhatAKilledSaveLeft) {
  TempDir dir;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit cut{1000, 1000};
    ::setrlimit(RLIMIT_FSIZE, &cut);
    (void)replaceFile(dir.file("run.els"), kNew);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> left = dir.entries();
  ASSERT_EQ(left.size(), 1U);
  ASSERT_EQ(left[0].rfind(".run.els.tmp-" + std::to_string(child) + "-", 0), 0U) << left[0];

  const std::string live = ".run.els.tmp-" + std::to_string(::getppid()) + "-3";
  const std::set<std::string> others = {live, "notes.tmp-1-1", ".a.tmp-x-1", "run.txt"};
  for (const std::string& name : others) writeBytes(dir.file(name), kOld);
  ASSERT_TRUE(replaceFile(dir.file("other.els"), kNew, FileSync::Skip).ok);
  std::set<std::string> expected = others;
  expected.insert("other.els");
  EXPECT_EQ(entrySet(dir), expected);
}

// The id of a process that has ended and been reaped.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// A folder is read for leftovers at the first save into it in a run only: a
// leftover that turns up later survives the saves into that folder, by any
// name of it, while the first save into another folder still removes its
// own; a live process's temporary file stays either way.
TEST(ReplaceFile, AFolderIsCleanedOfLeftoversOnceARun) {
  const pid_t ended = endedProcess();
  ASSERT_GT(ended, 0);
  const std::string leftover = ".run.els.tmp-" + std::to_string(ended) + "-0";
  const std::string live = ".run.els.tmp-" + std::to_string(::getppid()) + "-0";

  TempDir first;
  writeBytes(first.file(leftover), kOld);
  writeBytes(first.file(live), kOld);
  ASSERT_TRUE(replaceFile(first.file("run.els"), kNew, FileSync::Skip).ok);
  EXPECT_EQ(entrySet(first), (std::set<std::string>{live, "run.els"}));

  writeBytes(first.file(leftover), kOld);
  TempDir links;
  std::filesystem::create_directory_symlink(first.path(), links.file("same"));
  for (const std::string& path :
       {first.file("run.els"), first.path() + "/./other.els", links.file("same/third.els")}) {
    ASSERT_TRUE(replaceFile(path, kNew, FileSync::Skip).ok) << path;
  }
  EXPECT_EQ(entrySet(first),
            (std::set<std::string>{leftover, live, "run.els", "other.els", "third.els"}));

  TempDir second;
  writeBytes(second.file(leftover), kOld);
  ASSERT_TRUE(replaceFile(second.file("run.els"), kNew, FileSync::Skip).ok);
  EXPECT_EQ(second.entries(), std::vector<std::string>{"run.els"});
}

// The superuser may give a file any owner; the replaced file keeps it.
TEST(ReplaceFile, AReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file another owner";
  TempDir dir;
  const std::string path = dir.file("run.els");
  writeBytes(path, kOld);
  ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
  ::chmod(path.c_str(), 0664);
  ASSERT_TRUE(replaceFile(path, kNew, FileSync::Skip).ok);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 1234U);
  EXPECT_EQ(info.st_gid, 5678U);
  EXPECT_EQ(info.st_mode & 07777, 0664U);
  EXPECT_EQ(readBytes(path), kNew);
}

// The read-only cases; the first that does not hold, or empty. No test
// assertions here: the checks may run in a child process.
std::string readOnlyCasesFail(const TempDir& dir, const std::string& path) {
  ::chmod(path.c_str(), 0444);
  SafeWriteStatus status = replaceFile(path, kNew);
  if (status.ok || status.reason != "the file is read-only") {
    return "a read-only file: " + (status.ok ? std::string("replaced") : status.reason);
  }
  if (readBytes(path) != kOld) return "a read-only file was changed";

  ::chmod(path.c_str(), 0644);
  ::chmod(dir.path().c_str(), 0555);
  status = replaceFile(path, kNew);
  ::chmod(dir.path().c_str(), 0755);
  if (status.ok) return "a file in a read-only folder was replaced";
  if (readBytes(path) != kOld) return "a file in a read-only folder was changed";
  if (dir.entries() != std::vector<std::string>{"run.els"}) return "a temporary file was left";
  return "";
}

// Permission bits do not stop the superuser: run as root, the cases run in a
// child process that has become an ordinary user.
TEST(ReplaceFile, AReadOnlyFileOrFolderKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.file("run.els");
  writeBytes(path, kOld);
  if (::geteuid() != 0) {
    EXPECT_EQ(readOnlyCasesFail(dir, path), "");
    return;
  }
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(::chown(dir.path().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    const std::string failed = readOnlyCasesFail(dir, path);
    if (!failed.empty()) std::fprintf(stderr, "%s\n", failed.c_str());
    ::_exit(failed.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become an ordinary user";
}

}  // namespace
}  // namespace tarnivex
