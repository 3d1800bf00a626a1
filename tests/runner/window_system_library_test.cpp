/*
 * Loads the window system library from a given directory and checks that the result holds either
 * its makers and an empty problem, or no makers and the exact reason. The good load needs the
 * module directory of the build and is compiled only where that is defined. The refusals are
 * staged one after another at the same path in a temporary folder.
 */
#include "runner/window_system_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace tarnivex {
namespace {

// The runner's own library, as the build tree's module directory holds it,
// is taken: its makers are there.
#ifdef TARNIVEX_RUN_QT_MODULE_DIR
TEST(WindowSystemLibrary, TheLibraryOfThisBuildGivesItsMakers) {
  const WindowSystemLoad loaded =
      loadWindowSystemMakers(TARNIVEX_RUN_QT_MODULE_DIR, TARNIVEX_VERSION);
  // The makers are dereferenced below, so a failed load has to end the test here.
  ASSERT_NE(loaded.makers, nullptr) << loaded.problem;
  EXPECT_EQ(loaded.problem, "");
  EXPECT_NE(loaded.makers->makePdfPrinter, nullptr);
  EXPECT_STREQ(loaded.makers->programVersion, TARNIVEX_VERSION);

  // The same library for another version of the runner is refused.
  const std::string library =
      std::string(TARNIVEX_RUN_QT_MODULE_DIR) + "/" + std::string(kWindowSystemLibraryFile);
  const WindowSystemLoad other = loadWindowSystemMakers(TARNIVEX_RUN_QT_MODULE_DIR, "0.0");
  EXPECT_EQ(other.makers, nullptr);
  EXPECT_EQ(other.problem, "the library \"" + library + "\" belongs to Tarnivex " +
                               TARNIVEX_VERSION + ", not 0.0");
}
#endif

// What is refused, each naming the file and the reason.
TEST(WindowSystemLibrary, ALibraryThatCannotServeIsRefusedWithTheFileAndTheReason) {
  testing::TempDir dir;
  const std::string library = dir.file(std::string(kWindowSystemLibraryFile));
  const std::string named = "the library \"" + library + "\"";
  const struct {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing and are handed the folder
    // and the path instead.
    void (*make)(const testing::TempDir& dir, const std::string& library);
    std::string directory;
    std::string problem;
  } cases[] = {
      {"a relative folder", nullptr, "modules", "the module directory \"modules\" is not absolute"},
      {"no file", nullptr, dir.path(), named + " is missing"},
      {"a folder of that name",
       [](const testing::TempDir&, const std::string& path) {
         std::filesystem::create_directory(path);
       },
       dir.path(), named + " is not a plain file"},
      {"a file that is no library",
       [](const testing::TempDir& folder, const std::string&) {
         // The words after "does not load" are those of the system's loader: these 14 bytes are
         // fewer than an ELF header, whereas a longer text would draw another message.
         folder.write(std::string(kWindowSystemLibraryFile), "not a library\n");
       },
       dir.path(), named + " does not load: file too short"},
      {"a dangling link",
       [](const testing::TempDir& folder, const std::string& path) {
         // The link itself exists but its target is never made, and the answer must be the same as
         // for no file.
         std::filesystem::create_symlink(folder.file("gone.so"), path);
       },
       dir.path(), named + " is missing"},
#ifdef TARNIVEX_SIM_LIBRARY
      // A library of the program, but another one: it has no makers.
      {"another library",
       [](const testing::TempDir&, const std::string& path) {
         std::filesystem::copy_file(TARNIVEX_SIM_LIBRARY, path);
       },
       dir.path(), named + " exports no tarnivexWindowSystemMakers"},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left, be it a file, a folder or a link; a leftover would be
    // judged in place of this case or stop the copy.
    std::filesystem::remove_all(library);
    if (c.make != nullptr) c.make(dir, library);
    const WindowSystemLoad loaded = loadWindowSystemMakers(c.directory, "0.1");
    EXPECT_EQ(loaded.makers, nullptr);
    EXPECT_EQ(loaded.problem, c.problem);
  }
}

}  // namespace
}  // namespace tarnivex
