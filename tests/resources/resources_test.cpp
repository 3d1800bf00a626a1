/*
 * Checks the fixed resources of the program: accelerator keys, the about dialog, the icons and the
 * help documents. Each test fetches its resource through the lookup function that serves it and
 * compares it with values written out here. Names tie the resources together: the dialog's icon
 * controls must lead to the images findIcon() returns, and the links in help pages must lead to
 * pages of their own document.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resources/about_dialog.h"
#include "resources/command_ids.h"
#include "resources/help_documents.h"
#include "resources/icons.h"
#include "resources/main_accelerators.h"

namespace tarnivex {
namespace {

// The thirteen keys of the main window, and A for the analysis window.
TEST(MainAccelerators, FourteenPlainKeys) {
  const AcceleratorTable& table = mainAccelerators();
  EXPECT_EQ(table.name, "MAIN_ACCEL");
  // With the count fixed at 14 and fourteen different keys looked up below, an added entry fails
  // here even if no lookup would notice it.
  EXPECT_EQ(table.entries.size(), 14u);
  const std::pair<Key, int> keys[] = {
      {Key::R, command::kRun},         {Key::P, command::kPause},
      {Key::S, command::kStop},        {Key::M, command::kMeasurement},
      {Key::D, command::kDescription}, {Key::Escape, command::kStop},
      {Key::X, command::kXAxis},       {Key::Y, command::kYAxis},
      {Key::V, command::kPotential},   {Key::F1, command::kHelpIndex},
      {Key::F2, command::kOpen},       {Key::F3, command::kSave},
      {Key::F5, command::kPrint},      {Key::A, command::kAnalysis}};
  // Two keys may share a command, as S and Escape do with kStop. The same key with Shift, Control
  // or Alt held must give no command, so the match has to include the modifiers and not just the
  // key.
  for (const auto& [key, id] : keys) {
    EXPECT_EQ(table.commandFor(key, {}), id) << static_cast<int>(key);
    EXPECT_EQ(table.commandFor(key, {.shift = true}), std::nullopt);
    EXPECT_EQ(table.commandFor(key, {.control = true}), std::nullopt);
    EXPECT_EQ(table.commandFor(key, {.alt = true}), std::nullopt);
  }
  // F4 and B lie beside keys that are in use, and show that an unlisted key gives nullopt and not
  // a neighbour's command.
  EXPECT_EQ(table.commandFor(Key::F4, {}), std::nullopt);
  EXPECT_EQ(table.commandFor(Key::B, {}), std::nullopt);
}

TEST(AboutDialog, TemplateAsDesigned) {
  const DialogTemplate& d = aboutDialog();
  EXPECT_EQ(d.name, "ABOUT");
  EXPECT_EQ(d.caption, "Tarnivex");
  // Where the controls sit is checked for every dialog in
  // dialog_templates_test.
  struct Expected {
    ControlKind kind;
    std::string text;
  };
  // The order counts, since the loop below compares the controls index by index. A control that is
  // added or moved needs the same change here.
  const Expected expected[] = {
      {ControlKind::Icon, "ICON_1"},
      {ControlKind::Icon, "ICON_2"},
      {ControlKind::DefaultPushButton, "&OK"},
      {ControlKind::Text, "Measurement system and"},
      {ControlKind::Text, "program \"Tarnivex\""},
      {ControlKind::Text, "v. 2.0"},
      {ControlKind::BlackFrame, ""},
  };
  ASSERT_EQ(d.controls.size(), std::size(expected));
  for (std::size_t i = 0; i < d.controls.size(); ++i) {
    const ControlTemplate& c = d.controls[i];
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(c.kind, expected[i].kind);
    EXPECT_EQ(c.text, expected[i].text);
    // The push button is the one control with an id of its own, kIdOk; icons, texts and the frame
    // must carry kNoId.
    EXPECT_EQ(c.id, c.kind == ControlKind::DefaultPushButton ? kIdOk : kNoId);
    if (c.kind == ControlKind::Icon) {
      ASSERT_NE(c.icon, nullptr);
      // The pointers are compared, not the pictures: the control must refer to the very image that
      // findIcon() gives for its text.
      EXPECT_EQ(c.icon, findIcon(c.text));
    }
  }
}

TEST(Icons, TwoDistinctPicturesWithTransparentCorners) {
  const IconImage* one = findIcon("ICON_1");
  const IconImage* two = findIcon("ICON_2");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(findIcon("ICON_3"), nullptr);
  for (const IconImage* icon : {one, two}) {
    EXPECT_TRUE(icon->isValid());
    EXPECT_EQ(icon->width, 32);
    // The top eight bits of a pixel are its opacity: 0x00FFFFFF shifts to 0 and passes, while
    // 0xFF000000 shifts to 255 and fails.
    EXPECT_EQ(icon->pixels.front() >> 24, 0u);
    std::set<std::uint32_t> colours(icon->pixels.begin(), icon->pixels.end());
    // Whole pixel values are counted, opacity included, so a blank or two-coloured picture does
    // not pass.
    EXPECT_GE(colours.size(), 4u);
  }
  EXPECT_NE(one->pixels, two->pixels);
}

TEST(HelpDocuments, OpenAtAnIndexAndEveryLinkLeadsToAPage) {
  struct Case {
    std::string fileName;
    std::set<std::string> pages;
  };
  const Case cases[] = {
      {"TARNIVEX.HLP",
       {"index.html", "setup.html", "run.html", "pause.html", "files.html", "axes.html",
        "printing.html", "calibration.html", "keys.html", "parameters.html", "adcinput.html",
        "moduletest.html", "analysis.html"}},
      {"KIVOCAL.HLP",
       {"index.html", "potential.html", "current.html", "saving.html", "simulated.html"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    const HelpDocument* document = findHelpDocument(c.fileName);
    ASSERT_NE(document, nullptr);
    // The lower-case name must find the first document and must not find the second, so the lookup
    // ignores case but still tells the names apart.
    EXPECT_EQ(findHelpDocument("tarnivex.hlp") == document, c.fileName == "TARNIVEX.HLP");
    ASSERT_NE(findHelpPage(*document, document->indexPage), nullptr);
    std::set<std::string> names;
    for (const HelpDocumentPage& page : document->pages) {
      names.insert(std::string(page.name));
      EXPECT_FALSE(page.title.empty());
      const std::string html(page.html);
      EXPECT_NE(html.find("<h1>"), std::string::npos) << page.name;
      // Every link of the page leads to a page of the same document.
      const std::string href = "href=\"";
      for (std::size_t at = html.find(href); at != std::string::npos;
           at = html.find(href, at + 1)) {
        // For href="run.html" found at 10, the name starts at 16, after the six characters of the
        // search text. The closing quote is at 24, so substr takes 24 - 16 = 8 characters,
        // "run.html".
        const std::size_t start = at + href.size();
        const std::string target = html.substr(start, html.find('"', start) - start);
        EXPECT_NE(findHelpPage(*document, target), nullptr) << page.name << " links to " << target;
      }
    }
    // Comparing whole sets catches a missing page as well as one added to the document but not to
    // the list above.
    EXPECT_EQ(names, c.pages);
  }
  EXPECT_EQ(findHelpDocument("OTHER.HLP"), nullptr);
}

}  // namespace
}  // namespace tarnivex
