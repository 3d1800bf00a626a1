// The plot as the real Qt window draws it: frame, zero line, labels padded
// and clipped to their rectangles, the curve clipped to the frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/measurement_window.h"
#include "devices/bound_modules.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"

namespace tarnivex {
namespace {

// Made by main before the tests run and released after them; fixtures only borrow it by reference,
// so each window must be gone before main resets it.
std::unique_ptr<QtPlatform> thePlatform;

class PlotPixelsTest : public ::testing::Test {
 protected:
  PlotPixelsTest() {
    modules_ = BoundModules::bind(std::string());  // no instrument needed
    window = std::make_unique<MeasurementWindow>(*thePlatform, modules_->modules());
    window->setUpWindow();
    window->show();
    qtWindow = &dynamic_cast<QtWindow&>(window->window());
    // The outer size is corrected by what the client area lacks: a client height of 380 under an
    // outer height of 420 gives 420 + 400 - 380 = 440. Layout follows only once events are
    // processed, hence the repeats. Giving up after five rounds is silent, so the first test
    // asserts the size.
    for (int attempt = 0; attempt < 5 && window->window().clientSize() != Size{600, 400};
         ++attempt) {
      QApplication::processEvents();
      const Size client = window->window().clientSize();
      const QSize top = qtWindow->topLevel()->size();
      qtWindow->topLevel()->resize(top.width() + 600 - client.width,
                                   top.height() + 400 - client.height);
      QApplication::processEvents();
    }
    QApplication::processEvents();
  }
  // Members die in reverse order of declaration, which would destroy modules_ before the window
  // built on its modules. The explicit reset turns that round.
  ~PlotPixelsTest() override { window.reset(); }

  template <typename Edit>
  void editSettings(Edit edit) {
    Settings settings = window->setup().settings();
    edit(settings);
    window->setup().replaceSettings(settings);
  }

  QImage redrawn() {
    window->redrawPlot();
    return qtWindow->surface().snapshot();
  }
  // The mask drops the alpha byte, so opaque black, 0xFF000000, compares equal to 0.
  static bool black(const QImage& image, int x, int y) {
    return (image.pixel(x, y) & 0xFFFFFF) == 0;
  }
  // Antialiased text is rarely pure black, so a channel mean below 128 counts: grey 127 sums to
  // 381 and is dark, grey 128 sums to 384 and is not.
  static bool dark(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return qRed(p) + qGreen(p) + qBlue(p) < 384;
  }
  static bool red(const QImage& image, int x, int y) {
    return (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
  }
  // x1 and y1 are exclusive, so neighbouring rectangles share no pixel.
  static int darkIn(const QImage& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        n += dark(image, x, y);
      }
    }
    return n;
  }

  std::unique_ptr<MeasurementWindow> window;
  QtWindow* qtWindow = nullptr;

 private:
  std::unique_ptr<BoundModules> modules_;
};

TEST_F(PlotPixelsTest, FrameAndZeroLineOnTheirPixels) {
  ASSERT_EQ(window->window().clientSize(), (Size{600, 400}));
  // Right and bottom are exclusive: the frame's last column is 579 and its last row 374.
  ASSERT_EQ(window->plotView().plotRect(), (PlotRect{60, 40, 580, 375}));
  const QImage image = redrawn();
  for (int x = 60; x < 580; ++x) {
    ASSERT_TRUE(black(image, x, 40) && black(image, x, 374)) << x;
  }
  for (int y = 40; y < 375; ++y) {
    ASSERT_TRUE(black(image, 60, y) && black(image, 579, y)) << y;
  }
  EXPECT_FALSE(black(image, 580, 200));
  EXPECT_FALSE(black(image, 300, 375));
  // y0 = 375 + rnd(-167.5) = 207: the half goes to the even neighbour.
  for (int x = 60; x < 580; ++x) {
    ASSERT_TRUE(black(image, x, 207)) << x;
  }
  EXPECT_FALSE(black(image, 300, 206));
  EXPECT_FALSE(black(image, 300, 208));
  EXPECT_EQ(image.pixel(300, 100) & 0xFFFFFF, 0xFFFFFFu) << "the background inside";
}

TEST_F(PlotPixelsTest, LabelsAreClippedToTheirRectangles) {
  editSettings([&](Settings& s) { s.timeAxis.from = Text21("12345678901234567890"); });
  editSettings([&](Settings& s) { s.currentAxis.to = Text21("12345678901234567890"); });
  const QImage image = redrawn();
  // Below the frame, the lower time label stops at left + 60; the upper one
  // starts at right - 60.
  EXPECT_GT(darkIn(image, 60, 375, 120, 395), 0);
  EXPECT_EQ(darkIn(image, 120, 375, 520, 395), 0);
  EXPECT_GT(darkIn(image, 520, 375, 580, 395), 0);
  // The upper current label ends at left - 2.
  EXPECT_GT(darkIn(image, 0, 30, 58, 50), 0);
  EXPECT_EQ(darkIn(image, 58, 30, 60, 50), 0);
}

TEST_F(PlotPixelsTest, AShorterLabelCoversWhatALongerOneLeft) {
  // "5 s" on a freshly erased client area, then after a longer label.
  editSettings([&](Settings& s) { s.timeAxis.to = Text21("5 s"); });
  const Color windowColor = thePlatform->systemColor(SystemColor::Window);
  // Wiping the surface first keeps remnants of earlier labels out of the reference image.
  qtWindow->surface().fillAll(
      QColor(redOf(windowColor), greenOf(windowColor), blueOf(windowColor)));
  const QImage clean = redrawn();
  editSettings([&](Settings& s) { s.timeAxis.to = Text21("1000000 s"); });
  const QImage longer = redrawn();
  editSettings([&](Settings& s) { s.timeAxis.to = Text21("5 s"); });
  const QImage after = redrawn();
  const QRect label(520, 375, 60, 20);
  // Without this check the test would also pass if the longer label had left no mark in the
  // rectangle.
  EXPECT_NE(longer.copy(label), clean.copy(label));
  EXPECT_EQ(after.copy(label), clean.copy(label));
}

TEST_F(PlotPixelsTest, TheCurveStaysInsideTheFrame) {
  for (int i = 1; i < 100; ++i) {
    // Alternately far above and far below the current axis.
    window->measurement().addPoint({Real6::of(i), Real6::of(i % 2 ? 1.0L : -1.0L)});
  }
  const QImage image = redrawn();
  int inside = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 600; ++x) {
      if (red(image, x, y)) {
        ASSERT_TRUE(x >= 60 && x < 580 && y >= 40 && y < 375) << x << "," << y;
        ++inside;
      }
    }
  }
  // The 99 points form 98 nearly vertical crossings of a 335-row frame, about 98 * 335 = 32830
  // pixels. The bound of 29700 leaves room for rows where the frame or zero line covers the curve,
  // yet fails if clipping drops whole segments.
  EXPECT_GT(inside, 99 * 300);
}

}  // namespace
}  // namespace tarnivex

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The final 0 keeps a platform already set in the environment. Qt reads the variable when its
  // application object is constructed, so it must be set before the platform is created.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string problem;
  tarnivex::thePlatform = tarnivex::QtPlatform::create(argc, argv, problem);
  if (!tarnivex::thePlatform) {
    std::cerr << problem << "\n";
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  // Released here, not during static destruction, when other objects Qt relies on may already be
  // gone.
  tarnivex::thePlatform.reset();
  return result;
}
