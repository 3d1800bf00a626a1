#include <gtest/gtest.h>

#include <filesystem>

#include "app/measurement_window.h"
#include "resources/command_ids.h"
#include "window_fixture.h"

namespace tarnivex {
namespace {

TEST_F(WindowTest, ConfigWriteStoresTheSettingsForTheNextStartInTheStartupDirectory) {
  start();
  window->settings.damping = 7;
  window->settings.fileDirectory.assign("/data/runs");
  window->settings.customColors[3] = rgb(1, 2, 3);
  window->settings.description[2].assign("Cell A");
  const Settings written = window->settings;
  // The file dialogs may have moved the current directory elsewhere.
  const auto elsewhere = directory() / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  platform.systemServices.current = elsewhere.string();

  screen().drawing().clear();
  window->onCommand(command::kConfigWrite);
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_TRUE(fileThere("tarnivex.ini"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "tarnivex.ini"));
  EXPECT_FALSE(screen().drawing().calls.empty());  // the plot is drawn again

  // A restart in the start-up directory gets every field back.
  window.reset();
  platform.systemServices.current = directory().string();
  start();
  EXPECT_EQ(window->settings, written);
}

TEST_F(WindowTest, ConfigWriteThatFailsSaysWhyAndKeepsTheOldFile) {
  start();
  // A folder in the way of the settings file.
  std::filesystem::create_directory(directory() / "tarnivex.ini");
  window->onCommand(command::kConfigWrite);
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_NE(platform.messageBoxes[0].text.find("tarnivex.ini"), std::string::npos);
  EXPECT_EQ(platform.messageBoxes[0].caption, "Tarnivex");
  EXPECT_TRUE(std::filesystem::is_directory(directory() / "tarnivex.ini"));
}

}  // namespace
}  // namespace tarnivex
