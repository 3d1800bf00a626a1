// A measurement printed through the real print dialog to a PDF file: the
// text on the page is real text, and the frame and the curve lie where the
// page layout puts them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "files/file_test_support.h"
#include "files/settings.h"
#include "platform/qt/qt_platform.h"
#include "printing/print_measurement.h"
#include "support/small_file_system.h"
#include "values/value_text.h"

namespace tarnivex {
namespace {

std::unique_ptr<QtPlatform> thePlatform;

// Runs `act` on the modal widget of type T as soon as it is open.
template <class T>
void whenOpen(std::function<void(T*)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      act(widget);
    }
  });
  poll->start(20);
}

// As a user on a machine without a printer: the print dialog's PDF file
// printer, writing to `path`, in colour or in grey; the file the dialog
// offered goes to `offered`.
void printToFile(const QString& path, QString* offered = nullptr, bool grey = false) {
  whenOpen<QPrintDialog>([path, offered, grey](QPrintDialog* dialog) {
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* all = dialog->findChild<QRadioButton*>(QStringLiteral("printAll"));
    auto* colour = dialog->findChild<QRadioButton*>(grey ? QStringLiteral("grayscale")
                                                         : QStringLiteral("color"));
    if (printers == nullptr || file == nullptr || all == nullptr || colour == nullptr) {
      ADD_FAILURE() << "print dialog parts missing";
      dialog->reject();
      return;
    }
    if (offered != nullptr) *offered = file->text();
    printers->setCurrentIndex(printers->count() - 1);
    emit printers->currentIndexChanged(printers->count() - 1);
    file->setText(path);
    all->click();
    colour->click();
    dialog->accept();
  });
}

class NoView : public PrintingView {
 public:
  void showPrintState(std::string_view text) override { states.emplace_back(text); }
  void setCursor(CursorShape) override {}
  void redrawPlot() override {}
  std::vector<std::string> states;
};

// Runs a poppler tool; its standard output, or a failure when it cannot run.
std::string runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed (" << process.errorString().toStdString()
                  << "); scripts/setup-deps.sh installs it (poppler-utils)";
    return {};
  }
  return process.readAllStandardOutput().toStdString();
}

class PrintPdfTest : public ::testing::Test {
 protected:
  PrintPdfTest() {
    settings = defaultSettings();
    settings.description[2].assign("Ferrocyanide");
    settings.pageLayout.printLineColor = rgb(255, 0, 0);
    parseTimeAxis(settings.timeAxis, timeAxis);
    parseCurrentAxis(settings.currentAxis, currentAxis);
    // A flat curve at 0.5 uA from 20 s to 80 s, then a far point above.
    for (int t = 20; t <= 80; ++t) {
      points.push_back({Real6::of(t), Real6::of(0.5e-6L)});
    }
    points.push_back({Real6::of(85), Real6::of(1.0L)});
    fileName = dir.filePath(QStringLiteral("RUN1.ELS")).toStdString();
  }

  bool print(const QString& pdf, QString* offered = nullptr, bool grey = false) {
    printToFile(pdf, offered, grey);
    return printMeasurement(*thePlatform, view, fileChoice,
                            {settings, timeAxis, currentAxis, points, fileName, false});
  }

  QTemporaryDir dir;
  Settings settings;
  AxisRange timeAxis;
  AxisRange currentAxis;
  std::vector<MeasuredPoint> points;
  std::string fileName;
  NoView view;
  PrintFileChoice fileChoice;
};

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }
bool red(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return qRed(p) > 160 && qGreen(p) < 100 && qBlue(p) < 100;
}

TEST_F(PrintPdfTest, ThePdfHoldsTheTextAndTheGraphWhereTheLayoutPutsThem) {
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
  ASSERT_TRUE(print(pdf));
  EXPECT_EQ(view.states, (std::vector<std::string>{"  Printing", ""}));

  const std::string text =
      runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  for (const char* pattern : {"Tarnivex", "File: +RUN1\\.ELS", "Name: +Ferrocyanide",
                              "Potential: 100 mV", "Damping: +50 %", "Period: +1\\.0 s",
                              "X Axis: +0 \\.\\. 100 s", "Y Axis: +-1 \\.\\. 1 uA"}) {
    EXPECT_TRUE(QRegularExpression(QString::fromLatin1(pattern))
                    .match(QString::fromStdString(text))
                    .hasMatch())
        << pattern << " not in:\n"
        << text;
  }

  // The page at 100 pixels per inch: 39.37 pixels per centimetre.
  const QString prefix = dir.filePath(QStringLiteral("page"));
  runTool(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-aa"), QStringLiteral("no"),
           QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
           QStringLiteral("-singlefile"), pdf, prefix});
  const QImage page(prefix + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  const double perCm = 100 / 2.54;

  // The frame: the first dark column and row from the top left, and its
  // width and height of 16 and 24 cm.
  int left = -1;
  int top = -1;
  const int probeY = page.height() / 2;
  for (int x = 0; x < page.width() && left < 0; ++x) {
    if (dark(page, x, probeY)) left = x;
  }
  for (int y = 0; y < page.height() && top < 0; ++y) {
    if (dark(page, left + 20, y)) top = y;
  }
  ASSERT_GE(left, 0);
  ASSERT_GE(top, 0);
  // At least the margins from the paper's edge (the printable area may start
  // a little inside it).
  EXPECT_GE(left, 2 * perCm - 1);
  EXPECT_GE(top, 1 * perCm - 1);
  int right = page.width() - 1;
  while (right > left && !dark(page, right, probeY)) --right;
  int bottom = page.height() - 1;
  while (bottom > top && !dark(page, left + 20, bottom)) --bottom;
  EXPECT_NEAR(right - left, 16 * perCm, 1.5);
  EXPECT_NEAR(bottom - top, 24 * perCm, 1.5);

  // The header line at 1/12 and the graph band from the middle; the current
  // zero line in the middle of the band.
  const int H = bottom - top;
  const auto lineAt = [&](double y) {
    for (int dy = -1; dy <= 1; ++dy) {
      const int row = static_cast<int>(std::lround(y)) + dy;
      if (dark(page, left + 40, row) && dark(page, right - 40, row)) return true;
    }
    return false;
  };
  EXPECT_TRUE(lineAt(top + H / 12.0));
  const double yMid = (top + bottom) / 2.0;
  EXPECT_TRUE(lineAt(yMid));
  EXPECT_TRUE(lineAt((yMid + bottom) / 2));
  EXPECT_FALSE(lineAt((yMid + bottom) / 2 - 40));

  // The red curve: flat at 0.5 uA (three quarters up the band) from 20 s to
  // 80 s of the frame's width, then cut at the band's top on its way up.
  const double curveY = bottom - 0.75 * (bottom - yMid);
  const double x20 = left + 0.2 * (right - left);
  const double x80 = left + 0.8 * (right - left);
  int redLeft = page.width();
  int redRight = -1;
  int redTop = page.height();
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (red(page, x, y)) {
        redLeft = std::min(redLeft, x);
        redRight = std::max(redRight, x);
        redTop = std::min(redTop, y);
        EXPECT_GE(y, yMid - 1.5) << x;  // nothing above the graph band
      }
    }
  }
  ASSERT_GE(redRight, 0) << "no curve";
  EXPECT_NEAR(redLeft, x20, 1.5);
  EXPECT_NEAR(redTop, yMid, 1.5);
  EXPECT_TRUE(red(page, static_cast<int>(std::lround((x20 + x80) / 2)),
                  static_cast<int>(std::lround(curveY))) ||
              red(page, static_cast<int>(std::lround((x20 + x80) / 2)),
                  static_cast<int>(std::lround(curveY)) - 1) ||
              red(page, static_cast<int>(std::lround((x20 + x80) / 2)),
                  static_cast<int>(std::lround(curveY)) + 1));
  // The steep line to the far point leaves the band just right of 80 s.
  EXPECT_NEAR(redRight, x80, 2.5);
}

// Grey chosen in the dialog's options: the red curve is printed in its grey,
// and nothing on the page has a colour.
TEST_F(PrintPdfTest, AJobInGreyHasNoColour) {
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("grey.pdf"));
  ASSERT_TRUE(print(pdf, nullptr, true));
  const QString prefix = dir.filePath(QStringLiteral("grey"));
  runTool(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-aa"), QStringLiteral("no"),
           QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
           QStringLiteral("-singlefile"), pdf, prefix});
  const QImage page(prefix + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  int coloured = 0;
  int curveGrey = 0;  // the grey of red: qGray(255, 0, 0) = 79
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QRgb p = page.pixel(x, y);
      if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) ++coloured;
      if (std::abs(qRed(p) - qGray(qRgb(255, 0, 0))) <= 2) ++curveGrey;
    }
  }
  EXPECT_EQ(coloured, 0);
  EXPECT_GT(curveGrey, 20);
}

// A file that cannot be written (its folder is missing, its disk is full)
// is reported naming it and why, and an earlier file of that name keeps
// every byte: the page is written by the program, not by the PDF engine.
TEST_F(PrintPdfTest, APdfThatCannotBeWrittenIsReportedAndTheEarlierFileKept) {
  ASSERT_TRUE(dir.isValid());
  testing::SmallFileSystem disk;
  struct Case {
    std::string pdf;
    std::string why;
  };
  std::vector<Case> cases = {{dir.filePath(QStringLiteral("no such folder/page.pdf")).toStdString(),
                              "cannot create a file in its folder: No such file or directory"}};
  const std::vector<std::uint8_t> old = {'%', 'P', 'D', 'F', '-', '1',
                                         '.', '4', ' ', 'o', 'l', 'd'};
  if (disk.mounted()) {
    testing::writeBytes(disk.file("page.pdf"), old);
    ASSERT_TRUE(disk.fill());
    cases.push_back({disk.file("page.pdf"), "writing failed: No space left on device"});
  } else {
    std::cerr << "no permission to mount a small file system: the full disk is left out\n";
  }
  for (const Case& c : cases) {
    view.states.clear();
    QString shown;
    whenOpen<QMessageBox>([&shown](QMessageBox* box) {
      shown = box->text();
      box->accept();
    });
    EXPECT_FALSE(print(QString::fromStdString(c.pdf)));
    EXPECT_EQ(shown.toStdString(), "Cannot save the PDF file \"" + c.pdf + "\": " + c.why +
                                       ". Any earlier file of that name is unchanged.");
    EXPECT_EQ(view.states, (std::vector<std::string>{"  Printing", ""}));
  }
  if (disk.mounted()) {
    EXPECT_EQ(testing::readBytes(disk.file("page.pdf")), old);
  }
}

// The dialog's output file: the measurement's name with ".pdf" at the first
// print, then the file the user printed into, until the measurement's name
// changes.
TEST_F(PrintPdfTest, TheDialogOffersTheMeasurementsPdfThenThePreviousPrintsFile) {
  ASSERT_TRUE(dir.isValid());
  const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
  std::vector<QString> offered(3);
  ASSERT_TRUE(print(chosen, &offered[0]));
  ASSERT_TRUE(print(chosen, &offered[1]));
  fileName = dir.filePath(QStringLiteral("RUN2.ELS")).toStdString();
  ASSERT_TRUE(print(chosen, &offered[2]));
  EXPECT_EQ(offered, (std::vector<QString>{dir.filePath(QStringLiteral("RUN1.pdf")), chosen,
                                           dir.filePath(QStringLiteral("RUN2.pdf"))}));
}

}  // namespace
}  // namespace tarnivex

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string problem;
  tarnivex::thePlatform = tarnivex::QtPlatform::create(argc, argv, problem);
  if (!tarnivex::thePlatform) {
    std::cerr << problem << "\n";
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  tarnivex::thePlatform.reset();
  return result;
}
