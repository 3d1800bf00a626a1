/*
 * Builds a table of output paths, each with the exact message expected or an empty text where
 * writing is allowed, and puts them all to outputProblem in one loop at the end. The files, links
 * and pipes are made in one temporary folder as the table grows, so they stand together when the
 * loop runs. Some cases depend on who runs the test, since only the superuser can give files away.
 */
#include "runner/output_paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/file_test_support.h"

namespace tarnivex {
namespace {

// Used only when the test runs as uid 0, so it has to be some uid other than 0; chown takes the
// bare number and needs no account of that number.
constexpr uid_t kOtherUser = 65534;

// Outputs that cannot be written are found by what the system says of
// them, before anything is opened: a named pipe would block the open, a
// device would take the bytes and be no file.
TEST(OutputProblem, DevicesPipesReadOnlyFilesForeignLinksAndLongNamesAreRefused) {
  testing::TempDir dir;
  const std::string start = "Cannot write the CSV file ";
  const auto refused = [&](const std::string& path, const std::string& why) {
    return start + "\"" + path + "\": " + why;
  };
  struct Case {
    std::string path;
    std::string problem;  // empty: it can be written
  };
  std::vector<Case> cases;

  cases.push_back({dir.file("new.csv"), ""});
  std::ofstream(dir.file("own.csv")) << "old";
  cases.push_back({dir.file("own.csv"), ""});
  std::filesystem::create_symlink(dir.file("own.csv"), dir.file("own-link.csv"));
  cases.push_back({dir.file("own-link.csv"), ""});

  cases.push_back({"/dev/full", refused("/dev/full", "it is a device, not a file")});
  ASSERT_EQ(::mkfifo(dir.file("pipe.csv").c_str(), 0600), 0);
  cases.push_back(
      {dir.file("pipe.csv"), refused(dir.file("pipe.csv"), "it is a named pipe, not a file")});
  // This case is added for the superuser as well, whom the mode bits would not keep from writing,
  // so a mere trial of access could not give this answer there.
  std::ofstream(dir.file("kept.csv")) << "old";
  std::filesystem::permissions(dir.file("kept.csv"), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read);
  cases.push_back({dir.file("kept.csv"), refused(dir.file("kept.csv"), "it is read-only")});
  // Through a link: the file it names counts.
  std::filesystem::create_symlink(dir.file("pipe.csv"), dir.file("pipe-link.csv"));
  cases.push_back({dir.file("pipe-link.csv"),
                   refused(dir.file("pipe-link.csv"), "it is a named pipe, not a file")});

  // Another user's file, and a link another user made: only the superuser
  // can make them here; otherwise a file of the system stands in.
  std::string others = "/etc/passwd";
  if (::geteuid() == 0) {
    others = dir.file("others.csv");
    std::ofstream(others) << "theirs";
    ASSERT_EQ(::chown(others.c_str(), kOtherUser, kOtherUser), 0);
    // The link leads to the user's own file, so the owner of the link is the one ground for
    // refusal: own-link.csv, with the same target, is accepted.
    std::filesystem::create_symlink(dir.file("own.csv"), dir.file("planted.csv"));
    // lchown changes the link itself; chown would follow it and give away own.csv, which the
    // accepted cases need.
    ASSERT_EQ(::lchown(dir.file("planted.csv").c_str(), kOtherUser, kOtherUser), 0);
    cases.push_back(
        {dir.file("planted.csv"),
         refused(dir.file("planted.csv"),
                 "it is a symbolic link of another user (to \"" + dir.file("own.csv") + "\")")});
  }
  struct stat info {};
  // Left out when the file is missing or belongs to the user running the test, as the link would
  // then not lead to another user's file.
  if (::stat(others.c_str(), &info) == 0 && info.st_uid != ::geteuid()) {
    std::filesystem::create_symlink(others, dir.file("foreign.csv"));
    cases.push_back({dir.file("foreign.csv"),
                     refused(dir.file("foreign.csv"), "it is a symbolic link to \"" + others +
                                                          "\", a file of another user")});
  }

  // NAME_MAX is 255 on Linux, so this name has 256 bytes, one too many.
  const std::string longName = dir.file(std::string(NAME_MAX + 1, 'n'));
  cases.push_back({longName, refused(longName,
                                     "its own name has 256 bytes, more than the 255 "
                                     "bytes the system allows for one name")});
  const std::string longFolder = dir.file(std::string(NAME_MAX + 1, 'f') + "/x.csv");
  cases.push_back(
      {longFolder, refused(longFolder, "the folder name \"" + std::string(NAME_MAX + 1, 'f') +
                                           "\" has 256 bytes, more than the 255 "
                                           "bytes the system allows for one name")});
  // Grows by 7 bytes a turn until it has at least 4096. PATH_MAX counts the closing null byte, so
  // 4095 is the most that fits.
  std::string longPath = dir.path();
  while (longPath.size() < PATH_MAX) longPath += "/folder";
  cases.push_back({longPath, refused(longPath, "the name has " + std::to_string(longPath.size()) +
                                                   " bytes, more than the 4095 bytes the system "
                                                   "allows for a path")});
  // A path that fits, but not with the temporary file's longer name.
  std::string nearLimit = dir.path();
  while (nearLimit.size() < PATH_MAX - 20) nearLimit += "/f";
  nearLimit.resize(PATH_MAX - 12);
  nearLimit += "/x.csv";
  const std::string folderOfNear = nearLimit.substr(0, nearLimit.rfind('/'));
  // The folder part counts 4084 bytes, so the sum in the message is 4084 + 33 = 4117, while the
  // path itself counts 4090 and stays under 4095.
  cases.push_back(
      {nearLimit,
       refused(nearLimit, "the name is too long for the temporary file written beside it (" +
                              std::to_string(folderOfNear.size() + 1 + 1 + 5 + 5 + 21) +
                              " bytes, more than the 4095 bytes the system allows for a path)")});

  for (const Case& c : cases) {
    EXPECT_EQ(outputProblem("CSV file", c.path).value_or(""), c.problem) << c.path;
  }
}

}  // namespace
}  // namespace tarnivex
