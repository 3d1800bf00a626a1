/*
 * Checks the description that mainMenu() returns against a full written copy of the menu, then
 * against the command table. The first test flattens each popup to plain strings, so titles,
 * texts, ids, order and separators are compared in one step. The second gathers the ids into a set
 * to compare them with command::kAll.
 */
#include "resources/main_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "resources/command_ids.h"

namespace tarnivex {
namespace {

// Lines of a popup as "id text", separators as "-".
std::vector<std::string> lines(const MenuPopup& popup) {
  std::vector<std::string> out;
  for (const MenuItem& item : popup.items) {
    // An item with id 101 and text "&New" becomes "101 &New"; the id and text of a separator are
    // ignored.
    out.push_back(item.separator ? "-" : std::to_string(item.id) + " " + item.text);
  }
  return out;
}

TEST(MainMenu, HoldsEveryPopupAndItemTextExactly) {
  const MenuDescription& menu = mainMenu();
  EXPECT_EQ(menu.name, "MENU_1");
  // Exact texts: the blanks that push a key name to the right count too.
  using Lines = std::vector<std::string>;
  const std::vector<std::pair<std::string, Lines>> expected = {
      {"&File",
       {"101 &New", "102 &Open              F2", "103 &Save              F3", "104 Sa&ve as...",
        "-", "105 Page set&up", "106 &Print               F5", "-", "1101 &Add overlay...",
        "1102 C&lear overlays", "1103 &Export figure...", "-", "107 &Config write", "-",
        "108 E&xit"}},
      {"&Work",
       {"201 &Run              R", "202 &Pause          P", "203 &Stop             S", "-",
        "204 &Measurement", "205 &Description", "-", "701 &Analysis       A"}},
      {"&Range",
       {"301 &X axis             X", "302 &Y axis             Y", "-", "303 &Potential         V",
        "-", "304 &Damping", "305 &Measurement period"}},
      {"&Options",
       {"401 &2 electrodes", "402 &3 electrodes", "403 &4 electrodes", "-",
        "404 &Electr off if pause", "405 &Stop if max time"}},
      {"&Setup",
       {"501 &ADC module", "502 &Line color", "503 &Background color", "-",
        "504 &Potential calibration", "505 &Current calibration"}},
      {"&Help", {"601 &Help index       F1", "602 &Module info", "603 &About..."}},
  };
  // A differing count ends the test here, because the loop uses one index for both lists and would
  // read past the shorter one.
  ASSERT_EQ(menu.popups.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(menu.popups[i].title, expected[i].first);
    EXPECT_EQ(lines(menu.popups[i]), expected[i].second) << expected[i].first;
  }
}

TEST(MainMenu, ItsIdsAreTheCommandTable) {
  std::set<int> ids;
  for (const MenuPopup& popup : mainMenu().popups) {
    for (const MenuItem& item : popup.items) {
      if (!item.separator) {
        // insert() reports false in second when the id is already in the set, which catches two
        // items that share a command.
        EXPECT_TRUE(ids.insert(item.id).second) << "duplicate " << item.id;
      }
    }
  }
  // Sets compare without regard to order, so items may be moved between popups, but an id found on
  // one side alone fails.
  EXPECT_EQ(ids, std::set<int>(command::kAll.begin(), command::kAll.end()));
}

}  // namespace
}  // namespace tarnivex
