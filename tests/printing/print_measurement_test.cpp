#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_test_support.h"
#include "files/settings.h"
#include "printing/print_measurement.h"
#include "support/scripted_platform.h"
#include "support/small_file_system.h"
#include "values/value_text.h"

namespace tarnivex {
namespace {

using testing::DrawCall;
using testing::DrawOp;
using testing::ScriptedPlatform;

// The window side of printing: what it was told, with the number of calls
// the printer had at that moment.
class RecordingView : public PrintingView {
 public:
  explicit RecordingView(const testing::DrawLog& log) : log_(log) {}
  void showPrintState(std::string_view text) override {
    events.push_back("state '" + std::string(text) + "'" + at());
  }
  void setCursor(CursorShape shape) override {
    events.push_back(std::string(shape == CursorShape::Wait ? "wait" : "arrow") + at());
  }
  void redrawPlot() override { events.push_back("redraw" + at()); }
  std::vector<std::string> events;

 private:
  std::string at() const { return " @" + std::to_string(log_.calls.size()); }
  const testing::DrawLog& log_;
};

class PrintTest : public ::testing::Test {
 protected:
  PrintTest() {
    parseTimeAxis(settings.timeAxis, timeAxis);
    parseCurrentAxis(settings.currentAxis, currentAxis);
  }

  void setAxes(const char* timeFrom, const char* timeTo, const char* currentFrom,
               const char* currentTo) {
    settings.timeAxis.from.assign(timeFrom);
    settings.timeAxis.to.assign(timeTo);
    settings.currentAxis.from.assign(currentFrom);
    settings.currentAxis.to.assign(currentTo);
    ASSERT_TRUE(parseTimeAxis(settings.timeAxis, timeAxis));
    ASSERT_TRUE(parseCurrentAxis(settings.currentAxis, currentAxis));
  }

  // Prints with the printer answer given; true when the page was printed.
  bool print(ScriptedPlatform::PrinterAnswer answer = {}) {
    platform.printerAnswers.push_back(answer);
    return printMeasurement(platform, view, fileChoice, measurement());
  }
  PrintedMeasurement measurement() const {
    return {settings, timeAxis, currentAxis, points, fileName, untitled};
  }

  std::vector<DrawCall> calls(DrawOp op) const { return platform.printing.ofOp(op); }
  std::vector<std::string> printedTexts() const {
    std::vector<std::string> texts;
    for (const DrawCall& c : calls(DrawOp::TextOut)) {
      texts.push_back(c.text);
    }
    return texts;
  }
  // The lines drawn as (from, to) pairs.
  std::vector<std::pair<Point, Point>> lines() const {
    std::vector<std::pair<Point, Point>> found;
    for (const DrawCall& c : calls(DrawOp::LineTo)) {
      found.emplace_back(c.from, c.point);
    }
    return found;
  }
  bool hasLine(Point a, Point b) const {
    const auto all = lines();
    return std::find(all.begin(), all.end(), std::make_pair(a, b)) != all.end();
  }

  ScriptedPlatform platform;
  RecordingView view{platform.printing};
  PrintFileChoice fileChoice;
  Settings settings = defaultSettings();
  AxisRange timeAxis;
  AxisRange currentAxis;
  std::vector<MeasuredPoint> points;
  std::string fileName;
  bool untitled = true;
};

MeasuredPoint at(long double time, long double current) {
  return {Real6::of(time), Real6::of(current)};
}

// The defaults on a printer of 300 pixels per inch: L 236, T 118, R 2126,
// B 2953 (W 1890, H 2835).
constexpr int L = 236, T = 118, R = 2126, B = 2953, yMid = 1535;

TEST_F(PrintTest, FrameBandsAndTextLinesLieWhereTheLayoutPutsThem) {
  EXPECT_EQ(pageFrame(settings.pageLayout, {300, 300}), (PageFrame{L, T, R, B}));
  EXPECT_EQ(pageFrame(settings.pageLayout, {300, 300}).headerBottom(), 354);
  EXPECT_EQ(pageFrame(settings.pageLayout, {300, 300}).yMid(), yMid);

  ASSERT_TRUE(print());
  const std::vector<DrawCall> rects = calls(DrawOp::Rectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].rect, (Rect{L, T, R, B}));
  EXPECT_EQ(rects[0].pen, (Pen{kBlack, 1, PenStyle::Solid}));
  EXPECT_TRUE(hasLine({L, 354}, {R, 354}));
  EXPECT_TRUE(hasLine({R, yMid}, {L, yMid}));

  const std::vector<DrawCall> title = calls(DrawOp::DrawText);
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].text, "Tarnivex");
  EXPECT_EQ(title[0].rect, (Rect{L, T, R, 354}));
  EXPECT_EQ(title[0].align, TextAlign::Center);
  EXPECT_TRUE(title[0].verticalCenter);
  EXPECT_EQ(title[0].font->height, 36);  // rnd(300 * 0.01 * 12)

  const std::vector<DrawCall> text = calls(DrawOp::TextOut);
  ASSERT_EQ(text.size(), 16u);
  for (int k = 0; k < 16; ++k) {
    const long double step = Real6::of(2835.0L / 44).toLongDouble();
    EXPECT_EQ(text[k].point,
              (Point{L + 1890 / 30, T + static_cast<int>(std::nearbyint(step * (k + 5)))}))
        << k;
    EXPECT_EQ(text[k].clip, (Rect{L, T, R, B})) << k;
  }
  EXPECT_EQ(text[0].point.y, 440);
  EXPECT_EQ(text[15].point.y, 118 + 1289);  // rnd(20 * 64.43...)

  // Left and right marks on the current axis are tickX = 11 long, the marks
  // on the time axis tickY = 11.
  EXPECT_TRUE(hasLine({L, 2952}, {L + 11, 2952}));
  EXPECT_TRUE(hasLine({R, 2952}, {R - 11, 2952}));
  EXPECT_TRUE(hasLine({R - 189, yMid}, {R - 189, yMid + 11}));
  EXPECT_TRUE(hasLine({R - 189, B}, {R - 189, B - 11}));
}

TEST_F(PrintTest, MarksFallOnTheZeroLines) {
  struct Case {
    const char* timeFrom;
    const char* timeTo;
    const char* currentFrom;
    const char* currentTo;
  };
  for (const Case& c : {Case{"0", "100 s", "-1", "1 uA"}, Case{"-30", "70 s", "-0.2", "1.8 mA"},
                        Case{"-100", "100 s", "0", "1 uA"}}) {
    platform.printing.clear();
    setAxes(c.timeFrom, c.timeTo, c.currentFrom, c.currentTo);
    ASSERT_TRUE(print());
    const bool currentZero = currentAxis.from < 0;
    const bool timeZero = timeAxis.from < 0;
    const int y0 = B + static_cast<int>(std::nearbyint(currentAxis.from * 0.5L * 2835 /
                                                       (currentAxis.to - currentAxis.from)));
    const int x0 =
        L - static_cast<int>(std::nearbyint(timeAxis.from * 1890 / (timeAxis.to - timeAxis.from)));
    EXPECT_EQ(hasLine({L, y0}, {R, y0}), currentZero) << c.currentFrom;
    EXPECT_EQ(hasLine({x0, B}, {x0, yMid}), timeZero) << c.timeFrom;

    // Ten marks on each edge of the graph, 189 and 141.75 pixels apart,
    // every one inside the graph band, one of them on the zero line.
    std::vector<int> leftMarks, bottomMarks;
    for (const auto& [from, to] : lines()) {
      if (from.x == L && to.x == L + 11 && from.y == to.y) leftMarks.push_back(from.y);
      if (from.y == B && to.y == B - 11 && from.x == to.x) bottomMarks.push_back(from.x);
    }
    ASSERT_EQ(leftMarks.size(), 10u) << c.currentFrom;
    ASSERT_EQ(bottomMarks.size(), 10u) << c.timeFrom;
    for (std::size_t k = 1; k < 10; ++k) {
      EXPECT_NEAR(leftMarks[k - 1] - leftMarks[k], 141.75, 1) << k;
      EXPECT_EQ(bottomMarks[k] - bottomMarks[k - 1], 189) << k;  // from the left: k = 10..1
    }
    EXPECT_GE(*std::min_element(leftMarks.begin(), leftMarks.end()), yMid);
    EXPECT_LE(*std::max_element(leftMarks.begin(), leftMarks.end()), B);
    EXPECT_GE(*std::min_element(bottomMarks.begin(), bottomMarks.end()), L);
    EXPECT_LE(*std::max_element(bottomMarks.begin(), bottomMarks.end()), R);
    // A mark on the zero line: exactly for the symmetric axis, within the
    // pixel that rounding both the zero line and the marks can cost.
    const auto nearest = [](const std::vector<int>& marks, int value) {
      int best = 1 << 30;
      for (const int m : marks) best = std::min(best, std::abs(m - value));
      return best;
    };
    if (currentZero) {
      EXPECT_LE(nearest(leftMarks, y0), currentAxis.from == -currentAxis.to ? 0 : 1);
      const int x = bottomMarks.front();
      EXPECT_TRUE(hasLine({x, y0 - 11}, {x, y0 + 11}));  // a cross mark on the zero line
    } else {
      EXPECT_EQ(leftMarks.back(), yMid);  // the tenth on the graph band's top
    }
    if (timeZero) {
      EXPECT_LE(nearest(bottomMarks, x0), timeAxis.from == -timeAxis.to ? 0 : 1);
    } else {
      EXPECT_EQ(bottomMarks.front(), L);  // the tenth on the left edge
      EXPECT_EQ(bottomMarks.back(), R - 189);
    }
  }
}

TEST_F(PrintTest, TheSixteenLinesNameTheFileAndTheSettings) {
  settings.description[0].assign("2026.12.22");
  settings.description[1].assign("6:10:00");
  settings.description[2].assign("Ferrocyanide");
  settings.description[3].assign("Ann");
  settings.description[9].assign("last comment");
  settings.period = Real6::of(0.25L);
  std::vector<std::string> expected = {
      "File:",
      "Date:     2026.12.22",
      "Time:     6:10:00",
      "Name:     Ferrocyanide",
      "Operator: Ann",
      "",
      "",
      "",
      "",
      "",
      "last comment",
      "Potential: 100 mV",
      "Damping:  50 %",
      "Period:   0.3 s",
      "X Axis:   0 .. 100 s",
      "Y Axis:   -1 .. 1 uA",
  };
  ASSERT_TRUE(print());
  EXPECT_EQ(printedTexts(), expected);

  platform.printing.clear();
  fileName = "/home/lab/data/RUN1.ELS";
  untitled = false;
  ASSERT_TRUE(print());
  expected[0] = "File:     RUN1.ELS";
  EXPECT_EQ(printedTexts(), expected);
}

// The file's name is shown as names are shown, decoded as UTF-8 with a
// stray byte as U+FFFD, and handed to the page as UTF-8; the texts of the
// record (here a Latin-1 name) stay 8-bit.
TEST_F(PrintTest, TheFileLineShowsTheNameDecodedAsUtf8) {
  settings.description[2].assign("M\xFCller");  // Latin-1, as the record holds it
  untitled = false;
  const struct {
    std::string fileName;
    std::string line;
  } cases[] = {
      {"/home/lab/M\xC3\xBCller Zelle.els", "File:     M\xC3\xBCller Zelle.els"},
      {"/home/lab/Messung_\xE4\xFF.els", "File:     Messung_\xEF\xBF\xBD\xEF\xBF\xBD.els"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    platform.printing.clear();
    fileName = c.fileName;
    ASSERT_TRUE(print());
    const std::vector<DrawCall> texts = calls(DrawOp::TextOut);
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(texts[0].text, c.line);
    EXPECT_TRUE(texts[0].utf8);
    EXPECT_EQ(texts[3].text, "Name:     M\xFCller");
    EXPECT_FALSE(texts[3].utf8);
  }
}

TEST_F(PrintTest, OneJobWithTheWaitCursorAndThePrintingState) {
  settings.pageLayout.printFontColor = rgb(0, 0, 128);
  points = {at(0, 0), at(50, 0.5e-6L)};
  ASSERT_TRUE(print());
  const auto& log = platform.printing.calls;
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().op, DrawOp::StartDocument);
  EXPECT_EQ(log.front().text, "Tarnivex");
  EXPECT_EQ(log[log.size() - 2].op, DrawOp::EndPage);
  EXPECT_EQ(log.back().op, DrawOp::EndDocument);
  EXPECT_EQ(calls(DrawOp::StartDocument).size(), 1u);
  EXPECT_EQ(calls(DrawOp::TextOut).front().textColor, rgb(0, 0, 128));
  const std::string end = " @" + std::to_string(log.size());
  EXPECT_EQ(view.events, (std::vector<std::string>{"wait @0", "state '  Printing' @0", "redraw @0",
                                                   "state ''" + end, "arrow" + end}));
  EXPECT_EQ(platform.printing.contextsAlive, 0);  // the printer context is given back
  EXPECT_TRUE(platform.messageBoxes.empty());

  // A cancelled print dialog prints and shows nothing.
  view.events.clear();
  platform.printerAnswers.push_back(std::nullopt);
  EXPECT_FALSE(printMeasurement(platform, view, fileChoice, measurement()));
  EXPECT_TRUE(view.events.empty());
  EXPECT_EQ(platform.printDialogs, 2);
}

TEST_F(PrintTest, SelectionPrintsOnlyTheCurveClippedToTheGraphBand) {
  points = {at(0, -1e-6L), at(50, 0), at(100, 0.8e-6L)};
  ScriptedPlatform::PrinterAnswer answer;
  answer.selectionOnly = true;
  ASSERT_TRUE(print(answer));
  EXPECT_TRUE(calls(DrawOp::Rectangle).empty());
  EXPECT_TRUE(calls(DrawOp::TextOut).empty());
  EXPECT_TRUE(calls(DrawOp::DrawText).empty());
  const std::vector<DrawCall> drawn = calls(DrawOp::LineTo);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].from, (Point{L, B}));
  EXPECT_EQ(drawn[0].point, (Point{L + 945, 2244}));
  EXPECT_EQ(drawn[1].point, (Point{R, B - 1276}));
  for (const DrawCall& c : drawn) {
    EXPECT_EQ(c.clip, (Rect{L, yMid, R, B}));
    EXPECT_EQ(c.pen, (Pen{kBlack, 1, PenStyle::Solid}));
  }
}

TEST_F(PrintTest, FarPointsAreCutAtTheBandWhereTheirLineCrossesIt) {
  settings.pageLayout.printLineColor = rgb(0, 128, 0);
  // 1 A on a 1 uA axis lies some 700 million pixels above the band; a time
  // of 10^30 s beyond the right edge by far more than any 32-bit coordinate.
  points = {at(10, 0),          at(20, 1.0L),     at(30, 0),     at(40, 0.5e-6L),
            at(1e30L, 0.5e-6L), at(1e30L, -1.0L), at(60, -1.0L), at(70, 0)};
  ASSERT_TRUE(print());
  std::vector<DrawCall> curve;
  for (const DrawCall& c : calls(DrawOp::LineTo)) {
    if (c.pen.color == rgb(0, 128, 0)) curve.push_back(c);
  }
  const long double sy = Real6::of(2835 * 0.5L / 2e-6L).toLongDouble();
  const auto py = [&](long double current) { return B - std::nearbyint(sy * (current + 1e-6L)); };
  const int x10 = L + 189, x20 = L + 378, x30 = L + 567, x40 = L + 756, x60 = L + 1134,
            x70 = L + 1323;
  const long double y0 = py(0), yUp = py(1.0L), yHalf = py(0.5e-6L);
  // Where the exact line from (x0, ya) to (x1, yb) meets row y.
  const auto crossX = [](long double x0, long double ya, long double x1, long double yb,
                         long double y) { return x0 + (y - ya) * (x1 - x0) / (yb - ya); };
  for (const DrawCall& c : curve) {
    for (const Point p : {c.from, c.point}) {
      EXPECT_GE(p.x, L - 2);
      EXPECT_LE(p.x, R + 2);
      EXPECT_GE(p.y, yMid - 2);
      EXPECT_LE(p.y, B + 2);
    }
  }
  // Up to the far point and back: two pieces, each ending at the band's top
  // (two pixels beyond it) where the steep line crosses.
  ASSERT_EQ(curve.size(), 5u);
  EXPECT_EQ(curve[0].from, (Point{x10, static_cast<int>(y0)}));
  EXPECT_EQ(curve[0].point.y, yMid - 2);
  EXPECT_NEAR(curve[0].point.x, crossX(x10, y0, x20, yUp, yMid - 2), 0.5);
  EXPECT_EQ(curve[1].from.y, yMid - 2);
  EXPECT_NEAR(curve[1].from.x, crossX(x20, yUp, x30, y0, yMid - 2), 0.5);
  EXPECT_EQ(curve[1].point, (Point{x30, static_cast<int>(y0)}));
  EXPECT_EQ(curve[2].point, (Point{x40, static_cast<int>(yHalf)}));
  // Towards 10^30 s: flat to the right edge (two pixels beyond it).
  EXPECT_EQ(curve[3].point, (Point{R + 2, static_cast<int>(yHalf)}));
  // Back from far below at the right to 60 s, 1 A below the band: nothing
  // of it shows; then up from there to 70 s, cut at the band's bottom.
  EXPECT_EQ(curve[4].from.y, B + 2);
  EXPECT_NEAR(curve[4].from.x, x70 - (x70 - x60) * (py(0) - (B + 2)) / (py(0) - py(-1.0L)), 0.5);
  EXPECT_EQ(curve[4].point, (Point{x70, static_cast<int>(y0)}));
}

TEST_F(PrintTest, AJobThePrintingSystemRefusesOrCannotFinishIsReported) {
  struct Case {
    DrawOp failAt;
    bool drawn;
    const char* says;
  };
  for (const Case& c : {Case{DrawOp::StartDocument, false, "did not accept the job"},
                        Case{DrawOp::EndPage, true, "could not be finished"},
                        Case{DrawOp::EndDocument, true, "could not be finished"}}) {
    platform.printing.clear();
    platform.messageBoxes.clear();
    view.events.clear();
    ScriptedPlatform::PrinterAnswer answer;
    answer.failAt = c.failAt;
    EXPECT_FALSE(print(answer));
    EXPECT_EQ(calls(DrawOp::Rectangle).empty(), !c.drawn);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    const auto& box = platform.messageBoxes[0];
    EXPECT_NE(box.text.find(c.says), std::string::npos) << box.text;
    EXPECT_EQ(box.caption, "Tarnivex");
    EXPECT_EQ(box.icon, MessageIcon::Exclamation);
    // The window is back to normal before the message shows.
    ASSERT_GE(view.events.size(), 2u);
    EXPECT_EQ(view.events[view.events.size() - 2].substr(0, 8), "state ''");
    EXPECT_EQ(view.events.back().substr(0, 5), "arrow");
    EXPECT_EQ(platform.printing.contextsAlive, 0);
  }
}

// A page printed into a file is written by the program: the whole page
// replaces an earlier file of that name, and a disk without room leaves that
// file as it was and says which file could not be written and why.
TEST_F(PrintTest, APageIntoAFileIsWrittenWholeOrReportedWithTheFileLeftAsItWas) {
  const std::vector<std::uint8_t> old = {'o', 'l', 'd', ' ', 'p', 'a', 'g', 'e'};
  for (const bool full : {false, true}) {
    testing::SmallFileSystem disk;
    if (!disk.mounted()) {
      GTEST_SKIP() << "no permission to mount a small file system";
    }
    const std::string pdf = disk.file("page.pdf");
    testing::writeBytes(pdf, old);
    if (full) {
      ASSERT_TRUE(disk.fill());
    }
    platform.messageBoxes.clear();
    view.events.clear();
    ScriptedPlatform::PrinterAnswer answer;
    answer.pdfFile = pdf;

    EXPECT_EQ(print(answer), !full);

    const std::vector<std::uint8_t> bytes = testing::readBytes(pdf);
    if (!full) {
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()).substr(0, 9), "%PDF-1.4\n");
      EXPECT_TRUE(platform.messageBoxes.empty());
      continue;
    }
    EXPECT_EQ(bytes, old);
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    const auto& box = platform.messageBoxes[0];
    EXPECT_EQ(box.text, "Cannot save the PDF file \"" + pdf +
                            "\": writing failed: No space left on device. Any earlier file of "
                            "that name is unchanged.");
    EXPECT_EQ(box.caption, "Tarnivex");
    EXPECT_EQ(box.icon, MessageIcon::Exclamation);
    EXPECT_EQ(view.events.back().substr(0, 5), "arrow");
    EXPECT_EQ(platform.printing.contextsAlive, 0);
  }
}

TEST(PrintFile, TheMeasurementsPdfIsItsNameWithPdfInItsFolder) {
  const struct {
    const char* fileName;
    bool untitled;
    const char* pdf;
  } cases[] = {
      {"", true, "/lab/Tarnivex.pdf"},
      {"/data/old.els", true, "/lab/Tarnivex.pdf"},  // untitled: the name is not the file's
      {"/data/RUN1.ELS", false, "/data/RUN1.pdf"},
      {"run.els", false, "/lab/run.pdf"},
      {"sub/run.els", false, "/lab/sub/run.pdf"},
      {"/data/cell", false, "/data/cell.pdf"},
      {"/data/M\xc3\xbcller Zelle.els", false, "/data/M\xc3\xbcller Zelle.pdf"},
      {"/data/run.pdf", false, "/data/run.pdf.pdf"},  // never the data file itself
  };
  for (const auto& c : cases) {
    EXPECT_EQ(measurementPdfFile(c.fileName, c.untitled, "/lab"), c.pdf) << c.fileName;
  }
}

// The dialog offers the measurement's PDF at the first print and after the
// measurement's name changed, and otherwise the file of the previous print
// into a file, also after a print on a printer or a cancelled dialog.
TEST_F(PrintTest, ThePrintDialogOffersTheMeasurementsPdfOrThePreviousPrintsFile) {
  testing::TempDir dir;
  platform.systemServices.current = dir.path();
  const std::string chosen = dir.file("chosen.pdf");
  ScriptedPlatform::PrinterAnswer intoChosen;
  intoChosen.pdfFile = chosen;
  ScriptedPlatform::PrinterAnswer onPrinter;

  ASSERT_TRUE(print(intoChosen));  // untitled, first print
  ASSERT_TRUE(print(onPrinter));
  ASSERT_TRUE(print(onPrinter));
  fileName = dir.file("RUN1.els");
  untitled = false;  // saved as RUN1.els
  platform.printerAnswers.push_back(std::nullopt);
  EXPECT_FALSE(printMeasurement(platform, view, fileChoice, measurement()));
  ASSERT_TRUE(print(intoChosen));
  ASSERT_TRUE(print(onPrinter));
  fileName = dir.file("RUN2.els");  // saved as RUN2.els
  ASSERT_TRUE(print(onPrinter));

  EXPECT_EQ(
      platform.offeredPdfFiles,
      (std::vector<std::string>{dir.file("Tarnivex.pdf"), chosen, chosen, dir.file("RUN1.pdf"),
                                dir.file("RUN1.pdf"), chosen, dir.file("RUN2.pdf")}));
  // Only the prints into a file wrote one.
  EXPECT_TRUE(std::filesystem::exists(chosen));
  EXPECT_FALSE(std::filesystem::exists(dir.file("Tarnivex.pdf")));
}

}  // namespace
}  // namespace tarnivex
