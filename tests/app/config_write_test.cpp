#include <gtest/gtest.h>

#include <filesystem>

#include "app/measurement_window.h"
#include "resources/command_ids.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

TEST_F(WindowTest, ConfigWriteStoresTheSettingsForTheNextStartInTheStartupDirectory) {
  start();
  editSettings([&](Settings& s) { s.damping = 7; });
  editSettings([&](Settings& s) { s.fileDirectory.assign("/data/runs"); });
  editSettings([&](Settings& s) { s.customColors[3] = rgb(1, 2, 3); });
  editSettings([&](Settings& s) { s.description[2].assign("Cell A"); });
  const Settings written = window->setup().settings();
  // The file dialogs may have moved the current directory elsewhere.
  const auto elsewhere = std::filesystem::path(folder.path()) / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  platform.systemServices.current = elsewhere.string();

  screen().drawing().clear();
  window->onCommand(command::kConfigWrite);
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_TRUE(exists("tarnivex.ini"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "tarnivex.ini"));
  EXPECT_FALSE(screen().drawing().calls.empty());  // the plot is drawn again

  // A restart in the start-up directory gets every field back.
  window.reset();
  platform.systemServices.current = folder.path();
  start();
  EXPECT_EQ(window->setup().settings(), written);
}

TEST_F(WindowTest, ConfigWriteThatFailsSaysWhyAndKeepsTheOldFile) {
  start();
  // A folder in the way of the settings file.
  std::filesystem::create_directory(std::filesystem::path(folder.path()) / "tarnivex.ini");
  window->onCommand(command::kConfigWrite);
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_NE(platform.messageBoxes[0].text.find("tarnivex.ini"), std::string::npos);
  EXPECT_EQ(platform.messageBoxes[0].caption, "Tarnivex");
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(folder.path()) / "tarnivex.ini"));
}

}  // namespace
}  // namespace tarnivex
