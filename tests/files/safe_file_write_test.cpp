#include "files/safe_file_write.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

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

// Permission bits do not stop the superuser, so these cases need an
// ordinary user.
TEST(ReplaceFile, AReadOnlyFileOrFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
  TempDir dir;
  const std::string path = dir.file("run.els");
  writeBytes(path, kOld);
  ::chmod(path.c_str(), 0444);
  SafeWriteStatus status = replaceFile(path, kNew);
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.reason, "the file is read-only");
  EXPECT_EQ(readBytes(path), kOld);

  ::chmod(path.c_str(), 0644);
  ::chmod(dir.path().c_str(), 0555);
  status = replaceFile(path, kNew);
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(readBytes(path), kOld);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"run.els"});
}

}  // namespace
}  // namespace tarnivex
