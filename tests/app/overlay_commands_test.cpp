// File, Add overlay and Clear overlays: saved measurements' points drawn
// behind the curve, kept in the workspace file from one start to the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/measurement_header.h"
#include "files/measurement_stream.h"
#include "files/settings.h"
#include "files/workspace_file.h"
#include "resources/command_ids.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using testing::DrawCall;
using testing::DrawOp;

constexpr Color kRed = rgb(255, 0, 0);
// The first two overlay colours beside the red line on white.
constexpr Color kFirst = rgb(230, 159, 0);
// Colours are given in the order the overlays are added, so the tests tell the first from the
// second by colour.
constexpr Color kSecond = rgb(86, 180, 233);

// 100 points at 1 s .. 100 s, all at one current.
std::vector<MeasuredPoint> flatPoints(long double current) {
  std::vector<MeasuredPoint> points;
  // One current for all points puts a whole curve on a single pixel row, which a test can name
  // with one y.
  for (int i = 1; i <= 100; ++i) points.push_back({Real6::of(i), Real6::of(current)});
  return points;
}

// SetUp leaves two data files in the folder and a started window with an empty draw log. The tests
// add overlays through the menu command and then look in three places: the draw log, the window's
// overlay entries and the workspace file on disk.
class OverlayCommandsTest : public WindowTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder.file("runs"));
    saveDataFile("runs/above.els", flatPoints(5e-7L));
    saveDataFile("runs/below.els", flatPoints(-5e-7L));
    begin();
  }
  // Kept apart from SetUp so that restart can repeat the start without writing the data files
  // again.
  void begin() {
    start();
    // The pixel numbers in the tests rest on this size, which gives a plot 520 wide and 335 high.
    screen().resize({600, 400});  // plot (60, 40, 580, 375)
    screen().paint();
    screen().drawing().clear();
  }
  void restart() {
    // The old window has to end before the new one starts. The folder stays as it is, so the
    // workspace file carries the list over, and clearing the boxes leaves only those of the new
    // start.
    window.reset();
    platform.messageBoxes.clear();
    begin();
  }
  void saveDataFile(const std::string& name, const std::vector<MeasuredPoint>& points) {
    // The header comes from settings made here, not from the window's, so adding a file that
    // leaked its header into the set-up would show as a change.
    Settings settings;
    settings.potentialText.assign("-300 mV");
    writeFile(name, *encodeMeasurement(points, headerFromSettings(settings)));
  }
  void addOverlay(const std::string& name) {
    // The file answer must be queued before the command, which opens the dialog and needs it at
    // once.
    choose(name);
    command(command::kAddOverlay);
  }
  // The segments drawn in a colour in the frame, in order, up to the
  // legend's box (the second rectangle after the frame's).
  std::vector<DrawCall> linesIn(Color color) {
    std::vector<DrawCall> out;
    int rectangles = 0;
    for (const DrawCall& call : screen().drawing().calls) {
      // Strokes after the legend's box belong to the legend, even those in the colour sought. The
      // log must hold a single frame: a second frame's rectangle would end the search just as the
      // legend's does.
      if (call.op == DrawOp::Rectangle && ++rectangles == 2) break;
      // The clip test keeps only strokes confined to the plot area.
      if ((call.op == DrawOp::MoveTo || call.op == DrawOp::LineTo) && call.pen.color == color &&
          call.clip == Rect{60, 40, 580, 375}) {
        out.push_back(call);
      }
    }
    return out;
  }
  std::vector<std::string> legendTexts() {
    std::vector<std::string> texts;
    for (const DrawCall& call : screen().drawing().ofOp(DrawOp::TextOut)) {
      // The legend's texts are the ones marked as UTF-8; this tells them from other text in the
      // log and gives an empty list when there is no legend.
      if (call.utf8) texts.push_back(call.text);
    }
    return texts;
  }
  std::vector<std::string> keptList() {
    // Read from disk and not from the window, so it shows what the next start would find.
    return WorkspaceFile::loadFile(folder.file(std::string(kWorkspaceFileName)))
        .workspace.list("overlay");
  }
  // Index of the first call in the log that draws in a colour.
  std::ptrdiff_t firstIn(Color color) {
    const auto& calls = screen().drawing().calls;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].op == DrawOp::LineTo && calls[i].pen.color == color) {
        return static_cast<std::ptrdiff_t>(i);
      }
    }
    // -1 is lower than any index, so a missing colour would pass as drawn first. Check that the
    // colour has lines before comparing the order.
    return -1;
  }
};

TEST_F(OverlayCommandsTest, AnOverlayIsDrawnBehindTheCurveByItsRulesAndChangesNothingElse) {
  // The curve runs at zero current, between the two overlays, so no two of the three share a pixel
  // row.
  window->measurement().replacePoints(flatPoints(0));
  editSettings([&](Settings& s) { s.fileDirectory.assign(folder.file("runs")); });
  // Taken after the folder is set and before the first overlay, so any difference later comes from
  // adding overlays.
  const Settings settings = window->setup().settings();
  const std::string titleBefore = title();
  const std::string current = platform.systemServices.current;

  addOverlay("runs/above.els");
  addOverlay("runs/below.els");

  // The dialog as Open shows it, with the data files only.
  ASSERT_EQ(platform.fileDialogs.size(), 2u);
  const FileDialogRequest& request = platform.fileDialogs[0].request;
  EXPECT_FALSE(platform.fileDialogs[0].save);
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].description, "Measuring data   (*.els)");
  EXPECT_TRUE(request.mustExist);
  EXPECT_EQ(request.initialDirectory, folder.file("runs"));
  EXPECT_TRUE(platform.messageBoxes.empty());
  // Nothing of the measurement, the set-up or the folder changed.
  EXPECT_EQ(window->setup().settings(), settings);
  EXPECT_EQ(title(), titleBefore);
  EXPECT_FALSE(window->measurement().dataModified());
  // The measurement must not take over the name of an overlay's file.
  EXPECT_TRUE(window->measurement().untitled());
  EXPECT_EQ(window->measurement().points(), flatPoints(0));
  EXPECT_EQ(platform.systemServices.current, current);

  // Each added overlay has already redrawn the plot. linesIn and firstIn need a log with one frame
  // only.
  screen().drawing().clear();
  window->redrawPlot();
  // Each overlay in its own colour at its points, by the curve's rules: the
  // first point moves there, the rest join it (x = 60 + rnd(5.2 t)).
  for (const auto& [color, y] : {std::pair{kFirst, 124}, std::pair{kSecond, 291}}) {
    // The 335 pixels of height stand for 2 uA around the middle at 207.5, so 0.5 uA is 83.75
    // pixels: 123.75 rounds to 124 above and 291.25 to 291 below.
    const std::vector<DrawCall> lines = linesIn(color);
    // 100 points give 99 calls: one MoveTo and 98 LineTo. The point at 100 s would be at x = 60 +
    // 520 = 580, the frame's right edge, and is not among them; the last one is 99 s at 575.
    ASSERT_EQ(lines.size(), 99u) << color;
    EXPECT_EQ(lines.front().op, DrawOp::MoveTo);
    EXPECT_EQ(lines.front().point, (Point{65, y}));
    EXPECT_EQ(lines.back().point, (Point{575, y}));
  }
  // Behind the measurement's curve, which comes after both.
  EXPECT_LT(firstIn(kFirst), firstIn(kSecond));
  EXPECT_LT(firstIn(kSecond), firstIn(kRed));
  EXPECT_EQ(linesIn(kRed).size(), 99u);
  // The legend names the curve first, then each file.
  EXPECT_EQ(legendTexts(),
            (std::vector<std::string>{"Unsaved measurement", "above.els", "below.els"}));
  // The file keeps whole paths, while the legend shows the bare file names.
  EXPECT_EQ(keptList(), (std::vector<std::string>{folder.file("runs/above.els"),
                                                  folder.file("runs/below.els")}));
}

TEST_F(OverlayCommandsTest, ALongNameIsCutBetweenCharactersToKeepTheLegendInTheFrame) {
  // 8 pixels a byte here: half the 520-pixel frame leaves 228 for a name.
  const std::string name =
      "runs/" + std::string(22, 'a') + "\xc3\xa9\xc3\xa9" + std::string(20, 'b') + ".els";
  saveDataFile(name, flatPoints(5e-7L));
  addOverlay(name);
  // 28 bytes of 8 pixels take 224 of the 228, and the three dots use 3 of them, which leaves 25
  // bytes for the name.
  ASSERT_EQ(legendTexts().size(), 2u);
  // 25 bytes would end inside the second "\xc3\xa9": it goes whole.
  EXPECT_EQ(legendTexts()[1], std::string(22, 'a') + "\xc3\xa9...");
  const auto boxes = screen().drawing().ofOp(DrawOp::Rectangle);
  // The first box is the frame and the second the legend's, whose sides must stay within the
  // frame's 60 and 580.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_GE(boxes[1].rect.left, 60);
  EXPECT_LE(boxes[1].rect.right, 580);
}

TEST_F(OverlayCommandsTest, WithoutOverlaysThePlotIsDrawnAsBeforeAndClearComesBackToIt) {
  window->measurement().replacePoints(flatPoints(1e-7L));
  window->redrawPlot();
  // A copy, because the log is cleared further down.
  const std::vector<DrawCall> before = screen().drawing().calls;
  EXPECT_TRUE(legendTexts().empty());

  addOverlay("runs/above.els");
  // Removes the frames drawn for the overlay, so that what follows is only the one that Clear
  // overlays draws.
  screen().drawing().clear();
  command(command::kClearOverlays);
  const std::vector<DrawCall> after = screen().drawing().calls;
  // Must stop the test on a mismatch, since the loop indexes both lists with one counter.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].op, before[i].op) << i;
    EXPECT_EQ(after[i].point, before[i].point) << i;
    EXPECT_EQ(after[i].pen, before[i].pen) << i;
    EXPECT_EQ(after[i].rect, before[i].rect) << i;
  }
  EXPECT_TRUE(window->plotView().overlays().empty());
  EXPECT_TRUE(keptList().empty());
}

TEST_F(OverlayCommandsTest, NewOpenAndARunKeepTheOverlaysAndTheRunsTicksDrawNone) {
  addOverlay("runs/above.els");
  command(command::kNew);
  choose("runs/below.els");
  command(command::kOpen);
  // Open has replaced the measurement, yet the overlay added before New is still the only entry.
  EXPECT_EQ(title(), "Tarnivex - [below.els]");
  ASSERT_EQ(window->plotView().overlays().entries().size(), 1u);
  EXPECT_EQ(window->plotView().overlays().entries()[0].name, "above.els");

  screen().drawing().clear();
  press(command::kRun);
  ASSERT_EQ(window->acquisition().state(), RunState::Measuring);
  // The run's frame shows the overlay again, with the legend.
  EXPECT_EQ(linesIn(kFirst).size(), 99u);
  // The legend no longer names below.els for the curve: the run has begun a new, unsaved
  // measurement.
  EXPECT_EQ(legendTexts(), (std::vector<std::string>{"Unsaved measurement", "above.els"}));

  screen().drawing().clear();
  // Each tick adds one point, and the log was cleared after the run's own frame, so it now holds
  // just what the ticks draw.
  for (int t = 1; t <= 5; ++t) ASSERT_TRUE(tickAt(1000 * t));
  EXPECT_EQ(window->measurement().points().size(), 5u);
  EXPECT_TRUE(linesIn(kFirst).empty()) << "a tick draws only the new segment";
  EXPECT_TRUE(legendTexts().empty());
  press(command::kStop);
  EXPECT_EQ(window->plotView().overlays().entries().size(), 1u);
}

TEST_F(OverlayCommandsTest, RefusedOverlaysSayWhyAndChangeNothing) {
  // Three bytes are too few for a measurement, so reading the file fails.
  writeFile("runs/broken.els", std::vector<std::uint8_t>{1, 2, 3});
  addOverlay("runs/broken.els");
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  // The message Open gives for the same file.
  const std::string unreadable = platform.messageBoxes[0].text;
  choose("runs/broken.els");
  command(command::kOpen);
  ASSERT_EQ(platform.messageBoxes.size(), 2u);
  EXPECT_EQ(platform.messageBoxes[1].text, unreadable);
  EXPECT_EQ(platform.messageBoxes[0].caption, "Tarnivex");
  EXPECT_TRUE(window->plotView().overlays().empty());

  // The first of the two adds must pass without a box, so the single box found comes from the
  // repeat.
  platform.messageBoxes.clear();
  addOverlay("runs/above.els");
  addOverlay("runs/above.els");
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text,
            "The file \"" + folder.file("runs/above.els") + "\" is shown as an overlay already.");

  // Files 2 to 8 are seven more beside above.els, which makes the eight that the plot takes at
  // most.
  for (int i = 2; i <= 8; ++i) {
    const std::string name = "runs/run" + std::to_string(i) + ".els";
    saveDataFile(name, flatPoints(1e-8L * i));
    addOverlay(name);
  }
  ASSERT_EQ(window->plotView().overlays().entries().size(), 8u);
  platform.messageBoxes.clear();
  // Counted beforehand because the limit is checked before the file dialog opens; no file answer
  // is queued for the command below.
  const std::size_t dialogs = platform.fileDialogs.size();
  command(command::kAddOverlay);
  EXPECT_EQ(platform.fileDialogs.size(), dialogs) << "no file is asked for";
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text,
            "The plot shows at most 8 overlays. Clear the overlays before adding another one.");
  EXPECT_EQ(window->plotView().overlays().entries().size(), 8u);
  EXPECT_EQ(keptList().size(), 8u);
}

TEST_F(OverlayCommandsTest, ThePrintedPageShowsNoOverlay) {
  window->measurement().replacePoints(flatPoints(0));
  platform.printerAnswers.push_back(testing::ScriptedPlatform::PrinterAnswer{});
  command(command::kPrint);
  // The page without overlays is the measure: the second page must take exactly as many calls.
  const std::size_t withoutOverlays = platform.printing.calls.size();
  platform.printing.clear();

  addOverlay("runs/above.els");
  addOverlay("runs/below.els");
  platform.printerAnswers.push_back(testing::ScriptedPlatform::PrinterAnswer{});
  command(command::kPrint);
  EXPECT_EQ(platform.printing.calls.size(), withoutOverlays);
  for (const DrawCall& call : platform.printing.calls) {
    EXPECT_NE(call.pen.color, kSecond) << "an overlay's line on the page";
    // No text on the page may carry a data file's name, so the legend is not printed either.
    EXPECT_EQ(call.text.find(".els"), std::string::npos) << call.text;
  }
}

TEST_F(OverlayCommandsTest, TheReadoutReadsTheMeasurementsOwnPoints) {
  std::vector<MeasuredPoint> own;
  // The current falls by 3.45 nA a second, so each point has its own value: at 51 s it is -0.17595
  // uA, shown as -0.176. The overlay's steady 0.5 uA could not give that reading. The point at 51
  // s has index 50, the number in the count field.
  for (int i = 1; i <= 100; ++i) own.push_back({Real6::of(i), Real6::of(-0.345e-6L * i / 100)});
  window->measurement().replacePoints(own);
  addOverlay("runs/above.els");
  screen().leftButtonDown({320, 200});  // 50 s: the point at 51 s
  EXPECT_EQ(field(control::kTimeField), "51.0 s");
  EXPECT_EQ(field(control::kCurrentField), "-0.176 uA");
  EXPECT_EQ(field(control::kCountField), "50");
}

TEST_F(OverlayCommandsTest, AListThatCannotBeKeptIsSaidAndTheOverlayShownAllTheSame) {
  // A folder where the workspace file would be: said at start, and every
  // write of the list fails.
  window.reset();
  // A folder under the file's name can be neither read nor written as a file, so both the start
  // and the saving of the list run into an error.
  std::filesystem::create_directory(folder.file(std::string(kWorkspaceFileName)));
  platform.messageBoxes.clear();
  begin();
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  // Drops the message of the start, so that the next box is the one for the failed write.
  platform.messageBoxes.clear();
  addOverlay("runs/above.els");
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  const std::string& text = platform.messageBoxes[0].text;
  // Only the path and the closing sentence are compared; the rest of the text is left open.
  EXPECT_NE(text.find(folder.file(std::string(kWorkspaceFileName))), std::string::npos) << text;
  EXPECT_NE(text.find("The overlays stay as they are in the plot; the next start shows those of "
                      "the list last written."),
            std::string::npos)
      << text;
  // The failed write does not undo the overlay: it stays among the entries and is drawn.
  ASSERT_EQ(window->plotView().overlays().entries().size(), 1u);
  EXPECT_EQ(linesIn(kFirst).size(), 99u);
}

TEST_F(OverlayCommandsTest, TheListSurvivesARestartAndAFileThatIsGoneIsLeftOutWithAMessage) {
  addOverlay("runs/above.els");
  addOverlay("runs/below.els");
  restart();
  EXPECT_TRUE(platform.messageBoxes.empty());
  ASSERT_EQ(window->plotView().overlays().entries().size(), 2u);
  // The workspace file lists paths only, so the points have been read again from the data file.
  EXPECT_EQ(window->plotView().overlays().entries()[1].points, flatPoints(-5e-7L));
  window->redrawPlot();
  // The order of the list survives too: below.els still has the second colour.
  EXPECT_EQ(linesIn(kSecond).size(), 99u);

  std::filesystem::remove(folder.file("runs/above.els"));
  restart();
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text, "The overlay file \"" + folder.file("runs/above.els") +
                                               "\" is not there any more. It is left out of "
                                               "the overlays.");
  ASSERT_EQ(window->plotView().overlays().entries().size(), 1u);
  EXPECT_EQ(window->plotView().overlays().entries()[0].name, "below.els");
  // The missing file is struck from the kept list as well, which is why the next start has nothing
  // to report.
  EXPECT_EQ(keptList(), (std::vector<std::string>{folder.file("runs/below.els")}));
  restart();
  EXPECT_TRUE(platform.messageBoxes.empty()) << "said once";
}

}  // namespace
}  // namespace tarnivex
