/*
 * Draws through the DrawContext interface and reads single pixels back to pin down which ones are
 * set. The window tests share a fixture that opens a fresh main window and takes snapshots of the
 * image behind it, so several contexts can be seen working on the same pixels. The last test sends
 * the same kind of calls to a printer context that writes a PDF file.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/qt/qt_printer_context.h"
#include "platform/qt/qt_window.h"
#include "qt_test_platform.h"

namespace tarnivex {
namespace {

using qttest::platform;
using qttest::waitFor;

constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kBlue = rgb(0, 0, 255);

// Drops the alpha byte so that a pixel compares directly with the values from qrgbOf.
QRgb pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
// The two formats order their bytes differently: kRed is 0x0000FF as a Color and 0xFF0000 as a
// QRgb.
constexpr QRgb qrgbOf(Color c) {
  return (static_cast<QRgb>(redOf(c)) << 16) | (static_cast<QRgb>(greenOf(c)) << 8) | blueOf(c);
}

class QtDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    window = platform().createMainWindow();
    qtWindow = static_cast<QtWindow*>(window.get());
    window->show();
    // Showing a window may take effect later, so drawing waits until it is really visible.
    ASSERT_TRUE(waitFor([&] { return qtWindow->topLevel()->isVisible(); }));
  }
  QImage image() { return qtWindow->surface().snapshot(); }

  std::unique_ptr<Window> window;
  QtWindow* qtWindow = nullptr;
};

TEST_F(QtDrawing, RectanglesAndLinesFollowTheClassicPixelRules) {
  auto dc = window->drawContext();
  // A point far from all the drawing serves as the reference for untouched pixels.
  const QRgb background = pixel(image(), 300, 300);
  dc->setBrush({kBlue});
  // Right and bottom edges are excluded: the rectangle covers x 10 to 19 and y 10 to 14, a black
  // one-pixel frame around blue.
  dc->rectangle({10, 10, 20, 15});
  dc->moveTo({30, 30});
  dc->lineTo({40, 30});  // horizontal: 30..39
  dc->moveTo({50, 30});
  dc->lineTo({54, 38});  // steep: the end point (54, 38) stays empty
  QImage img = image();
  EXPECT_EQ(pixel(img, 10, 10), qrgbOf(kBlack));
  EXPECT_EQ(pixel(img, 19, 14), qrgbOf(kBlack));
  EXPECT_EQ(pixel(img, 15, 12), qrgbOf(kBlue));
  EXPECT_EQ(pixel(img, 20, 12), background);
  EXPECT_EQ(pixel(img, 15, 15), background);
  EXPECT_EQ(pixel(img, 30, 30), qrgbOf(kBlack));
  EXPECT_EQ(pixel(img, 39, 30), qrgbOf(kBlack));
  EXPECT_EQ(pixel(img, 40, 30), background);
  EXPECT_EQ(pixel(img, 50, 30), qrgbOf(kBlack));
  EXPECT_EQ(pixel(img, 54, 38), background);
  // A steep line sets exactly one pixel per row, here rows 30 to 37. The scan goes one column past
  // both ends, so a doubled or stray pixel is noticed.
  for (int y = 30; y < 38; ++y) {
    int drawn = 0;
    for (int x = 49; x <= 55; ++x) {
      drawn += pixel(img, x, y) == qrgbOf(kBlack) ? 1 : 0;
    }
    EXPECT_EQ(drawn, 1) << "row " << y;
  }
}

TEST_F(QtDrawing, ClipExcludesItsRightAndBottomEdgesAndFarPointsAreCut) {
  auto dc = window->drawContext();
  const QRgb background = pixel(image(), 300, 300);
  dc->intersectClip({50, 50, 60, 60});
  // A second clip narrows the first instead of replacing it: what remains is x 50 to 57 and y 50
  // to 59.
  dc->intersectClip({0, 0, 58, 1000});
  dc->setPen({kRed});
  dc->moveTo({40, 55});
  dc->lineTo({70, 55});
  dc->moveTo({55, 59});
  dc->lineTo({55, -32000});  // a steep far line cut at the top of the clip
  const QImage img = image();
  EXPECT_EQ(pixel(img, 49, 55), background);
  EXPECT_EQ(pixel(img, 50, 55), qrgbOf(kRed));
  EXPECT_EQ(pixel(img, 57, 55), qrgbOf(kRed));
  EXPECT_EQ(pixel(img, 58, 55), background);
  EXPECT_EQ(pixel(img, 55, 50), qrgbOf(kRed));
  EXPECT_EQ(pixel(img, 55, 49), background);
}

TEST_F(QtDrawing, InvertingTwiceRestoresThePixels) {
  auto dc = window->drawContext();
  dc->setBrush({kBlue});
  dc->rectangle({20, 20, 120, 90});
  dc->drawText({30, 40, 110, 60}, "1 uA", TextAlign::Right);
  const QImage before = image();
  auto other = window->drawContext();  // a second context in between
  // The strip is one pixel wide, x 60, as the right edge 61 is excluded.
  other->invertRect({60, 20, 61, 90});
  QImage once = image();
  // Inverting flips all colour bits: blue 0x0000FF becomes yellow 0xFFFF00.
  EXPECT_EQ(pixel(once, 60, 50), qrgbOf(kBlue) ^ 0xFFFFFF);
  EXPECT_EQ(pixel(once, 61, 50), qrgbOf(kBlue));
  // The first context undoes what the second one did, so inversion must work on the shared pixels
  // and not on anything a context remembers.
  dc->invertRect({60, 20, 61, 90});
  EXPECT_EQ(image(), before);
}

TEST_F(QtDrawing, LabelsAreOpaqueAlignedAndClippedToTheirRectangle) {
  auto dc = window->drawContext();
  dc->setBrush({kBlue});
  dc->rectangle({0, 100, 300, 140});
  dc->setBackgroundColor(rgb(0, 255, 0));
  // A long right-aligned text: its right edge meets the rectangle's, the
  // part beyond the left edge is cut off.
  dc->drawText({100, 110, 160, 130}, "             100000000000000 s", TextAlign::Right);
  const QImage img = image();
  // x 99 lies just left of the label and x 160 is its excluded right edge; both must keep the blue
  // beneath.
  EXPECT_EQ(pixel(img, 99, 112), qrgbOf(kBlue));
  EXPECT_EQ(pixel(img, 160, 112), qrgbOf(kBlue));
  // Counts background-coloured pixels near the top of the label. Some must be green, which shows
  // that the text fills its background instead of letting the blue through.
  int opaque = 0;
  for (int x = 100; x < 160; ++x) {
    opaque += pixel(img, x, 111) == 0x00FF00 ? 1 : 0;
  }
  EXPECT_GT(opaque, 0);
  const Size extent = dc->textExtent("100 s");
  EXPECT_GT(extent.width, 0);
  EXPECT_GT(extent.height, 0);
}

// A run's context, held from start to stop, keeps drawing segments on every
// tick, also after repaints and while other contexts draw text.
TEST_F(QtDrawing, AContextHeldAcrossTicksKeepsDrawing) {
  struct Run : WindowHandler {
    Window* window = nullptr;
    std::unique_ptr<DrawContext> held;
    int ticks = 0;
    int paints = 0;
    void onTimer(int) override {
      // The first tick creates the context and sets pen, clip and start point once. Later ticks
      // rely on the context keeping them, with each line starting where the last one ended.
      if (held == nullptr) {
        held = window->drawContext();
        held->setPen({kRed});
        held->intersectClip({0, 0, 200, 400});
        held->moveTo({10, 100});
      }
      ++ticks;
      // Tick 1 draws to x 30 and tick 12 to x 250, so the last segments run past the clip's right
      // edge at 200.
      held->lineTo({10 + 20 * ticks, 100});
      auto label = window->drawContext();
      label->drawText({0, 150, 60, 170}, "tick", TextAlign::Left);
      // Forces a repaint in the middle of the run, to show that painting neither wipes the earlier
      // segments nor upsets the held context.
      if (ticks == 2) {
        window->invalidate();
      }
      if (ticks == 12) {
        window->killTimer(0);
      }
    }
    void onPaint(DrawContext& dc) override {
      ++paints;
      dc.drawText({0, 200, 60, 220}, "paint", TextAlign::Left);
    }
  } run;
  run.window = window.get();
  window->setHandler(&run);
  ASSERT_TRUE(window->startTimer(0, 5));
  ASSERT_TRUE(waitFor([&] { return run.ticks >= 12; }));
  // Runs events a little longer; a timer that outlived killTimer would raise the count above 12.
  waitFor([] { return false; }, 50);
  EXPECT_EQ(run.ticks, 12);
  EXPECT_GE(run.paints, 1);
  const QImage img = image();
  // Segments up to the clip's right edge (x 199) are there; beyond it none.
  for (int x : {70, 120, 150, 199}) {
    EXPECT_EQ(pixel(img, x, 100), qrgbOf(kRed)) << "x " << x;
  }
  EXPECT_NE(pixel(img, 200, 100), qrgbOf(kRed));
  // The widget shows what the image holds.
  const QImage shown = qtWindow->client()->grab().toImage();
  EXPECT_EQ(pixel(shown, 150, 100), qrgbOf(kRed));
  // The handler is a local of this test while the window lives on in the fixture, so it is
  // detached before it goes out of scope.
  window->setHandler(nullptr);
}

TEST(QtPrinting, APrinterContextWritesOnePageJob) {
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("page.pdf"));
  QtPrinterContext dc(printer);
  // Drawing coordinates are device pixels, so the context must report the printer's own resolution
  // for callers to scale by.
  EXPECT_EQ(dc.resolution().x, printer.logicalDpiX());
  EXPECT_GT(dc.deviceSize().width, 1000);
  ASSERT_TRUE(dc.startDocument("Tarnivex"));
  dc.rectangle({236, 118, 2126, 2953});
  dc.drawText({236, 118, 2126, 354}, "Tarnivex", TextAlign::Center, true);
  dc.textOut({300, 440}, "File:");
  dc.moveTo({236, 1535});
  dc.lineTo({2126, 1535});
  // The page is ended before the document, and the file size is read after both, when the PDF has
  // been written out.
  EXPECT_TRUE(dc.endPage());
  EXPECT_TRUE(dc.endDocument());
  EXPECT_GT(QFileInfo(dir.filePath("page.pdf")).size(), 500);
}

}  // namespace
}  // namespace tarnivex
