// Figures written through Qt's SVG generator, on an image and through
// Qt's PDF writer, read back as a reader of the file would: the SVG's
// elements, the PDF's text with poppler's pdftotext and its pixels with
// pdftoppm, the PNG's pixels.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "display/overlay_palette.h"
#include "platform/qt/qt_figure_files.h"
#include "printing/figure_file.h"
#include "support/axis_ranges.h"

namespace tarnivex {
namespace {

std::unique_ptr<QtFigureFiles> theFigures;

using testing::parsedAxis;

constexpr Color kLine = rgb(255, 0, 0);

// The run shown, a slow sine across the default axes, and two overlays
// beside it: flat at 0.8 uA and at -0.8 uA.
class FigureFilesTest : public ::testing::Test {
 protected:
  FigureFilesTest() {
    for (int k = 0; k < 200; ++k) {
      const long double t = 0.25L + k * 0.5L;
      own.push_back({Real6::of(t), Real6::of(0.6e-6L * std::sin(t / 10))});
      first.push_back({Real6::of(t), Real6::of(0.8e-6L)});
      second.push_back({Real6::of(t), Real6::of(-0.8e-6L)});
    }
    overlays = {{first, "first.els", overlayColor(0, kWhite, kLine)},
                {second, "second.els", overlayColor(1, kWhite, kLine)}};
  }

  FigureContent content(bool withOverlays) const {
    return {time,
            current,
            kWhite,
            {own, "own.els", kLine},
            withOverlays ? std::span<const FigureCurve>(overlays) : std::span<const FigureCurve>()};
  }

  std::string write(const char* name, bool withOverlays, FigureSize size = kDefaultFigureSize) {
    const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
    const WriteResult result =
        writeFigureFile(*theFigures, path, content(withOverlays), size, FileSync::Skip);
    EXPECT_TRUE(result.ok()) << result.message;
    return path;
  }

  QTemporaryDir dir;
  AxisRange time = parsedAxis(false, "0", "100 s");
  AxisRange current = parsedAxis(true, "-1", "1 uA");
  std::vector<MeasuredPoint> own;
  std::vector<MeasuredPoint> first;
  std::vector<MeasuredPoint> second;
  std::vector<FigureCurve> overlays;
};

const std::vector<std::string> kTimeLabels = {"0",  "10", "20", "30", "40", "50",
                                              "60", "70", "80", "90", "100"};
const std::vector<std::string> kCurrentLabels = {"-1.0", "-0.8", "-0.6", "-0.4", "-0.2", "0",
                                                 "0.2",  "0.4",  "0.6",  "0.8",  "1.0"};

// Runs a poppler tool; its standard output, or a failure when it cannot run.
std::string runPoppler(const QString& program, const QStringList& arguments) {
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

// An SVG as a reader sees it: its texts, its rectangles and its lines,
// each with the stroke and fill of the groups around it and placed by
// their transforms (Qt's generator writes translations and turns only).
struct SvgLine {
  QString stroke;
  std::vector<FigurePoint> points;
};
struct SvgRect {
  QString stroke;
  QString fill;
  FigureRect rect;
};
struct SvgFile {
  std::vector<std::string> texts;
  std::vector<SvgLine> lines;
  std::vector<SvgRect> rects;
  QString width;
  QString height;
  QString viewBox;
};

SvgFile readSvg(const std::string& path) {
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  struct Group {
    QString stroke;
    QString fill;
    double dx = 0;
    double dy = 0;
  };
  std::vector<Group> groups{{}};
  SvgFile svg;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement() && xml.name() == QLatin1String("g")) groups.pop_back();
    if (!xml.isStartElement()) continue;
    const auto attributes = xml.attributes();
    const auto value = [&attributes](const char* name) {
      return attributes.value(QLatin1String(name)).toString();
    };
    if (xml.name() == QLatin1String("svg")) {
      svg.width = value("width");
      svg.height = value("height");
      svg.viewBox = value("viewBox");
    } else if (xml.name() == QLatin1String("g")) {
      Group g = groups.back();
      if (attributes.hasAttribute(QLatin1String("stroke"))) g.stroke = value("stroke");
      if (attributes.hasAttribute(QLatin1String("fill"))) g.fill = value("fill");
      const QRegularExpressionMatch m =
          QRegularExpression(QStringLiteral("matrix\\(([^)]*)\\)")).match(value("transform"));
      if (m.hasMatch()) {
        const QStringList n = m.captured(1).split(QLatin1Char(','));
        if (n.size() == 6) {
          g.dx = n[4].toDouble();
          g.dy = n[5].toDouble();
        }
      }
      groups.push_back(g);
    } else if (xml.name() == QLatin1String("text")) {
      svg.texts.push_back(xml.readElementText().toStdString());
    } else if (xml.name() == QLatin1String("polyline")) {
      SvgLine line{groups.back().stroke, {}};
      for (const QString& pair : value("points").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        line.points.push_back(
            {xy[0].toDouble() + groups.back().dx, xy[1].toDouble() + groups.back().dy});
      }
      svg.lines.push_back(line);
    } else if (xml.name() == QLatin1String("rect")) {
      const double x = value("x").toDouble() + groups.back().dx;
      const double y = value("y").toDouble() + groups.back().dy;
      svg.rects.push_back({groups.back().stroke,
                           groups.back().fill,
                           {x, y, x + value("width").toDouble(), y + value("height").toDouble()}});
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return svg;
}

bool holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(FigureFilesTest, TheSvgHoldsItsTextsAsTextAndItsCurveMapsBackToThePoints) {
  ASSERT_TRUE(dir.isValid());
  const SvgFile svg = readSvg(write("figure.svg", false));
  EXPECT_EQ(svg.width, QStringLiteral("160mm"));
  EXPECT_EQ(svg.height, QStringLiteral("100mm"));
  for (const auto* labels : {&kTimeLabels, &kCurrentLabels}) {
    for (const std::string& label : *labels) EXPECT_TRUE(holds(svg.texts, label)) << label;
  }
  EXPECT_TRUE(holds(svg.texts, "Time / s"));
  EXPECT_TRUE(holds(svg.texts, "Current / uA"));
  // No overlays, no legend.
  EXPECT_FALSE(holds(svg.texts, "own.els"));

  // The frame: the one black outline; the curve: the one red line, through
  // every point, each within half a pixel (of the PNG, 1/300 inch) of where
  // the frame and the axes put it.
  std::vector<FigureRect> frames;
  for (const SvgRect& r : svg.rects) {
    if (r.stroke == QStringLiteral("#000000") && r.fill == QStringLiteral("none")) {
      frames.push_back(r.rect);
    }
  }
  ASSERT_EQ(frames.size(), 1u);
  const FigureRect f = frames[0];
  std::vector<const SvgLine*> curves;
  for (const SvgLine& line : svg.lines) {
    if (line.stroke == QStringLiteral("#ff0000")) curves.push_back(&line);
  }
  ASSERT_EQ(curves.size(), 1u);
  ASSERT_EQ(curves[0]->points.size(), own.size());
  for (std::size_t k = 0; k < own.size(); ++k) {
    const FigurePoint p = curves[0]->points[k];
    const double t = (p.x - f.left) / f.width() * 100;
    const double i = -1e-6 + (f.bottom - p.y) / f.height() * 2e-6;
    EXPECT_NEAR(t, static_cast<double>(own[k].time.toLongDouble()), 0.5 * 100 / f.width()) << k;
    EXPECT_NEAR(i, static_cast<double>(own[k].current.toLongDouble()), 0.5 * 2e-6 / f.height())
        << k;
  }
}

bool near(QRgb pixel, Color color, int tolerance = 60) {
  return std::abs(qRed(pixel) - redOf(color)) + std::abs(qGreen(pixel) - greenOf(color)) +
             std::abs(qBlue(pixel) - blueOf(color)) <=
         tolerance;
}

bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 100; }

// The frame of a figure's pixels: the first and last columns and rows
// that are dark over most of the figure's height or width.
FigureRect frameOf(const QImage& image) {
  FigureRect frame{-1, -1, -1, -1};
  for (int x = 0; x < image.width(); ++x) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) count += dark(image, x, y);
    if (count > image.height() / 2) {
      if (frame.left < 0) frame.left = x;
      frame.right = x;
    }
  }
  for (int y = 0; y < image.height(); ++y) {
    int count = 0;
    for (int x = 0; x < image.width(); ++x) count += dark(image, x, y);
    if (count > image.width() / 2) {
      if (frame.top < 0) frame.top = y;
      frame.bottom = y;
    }
  }
  return frame;
}

// Each curve's colour where its points are (the middle of the time axis,
// away from the legend's corners), to within two pixels.
void expectCurvesWhereTheirPointsAre(const QImage& image, const std::vector<MeasuredPoint>& own,
                                     const std::vector<FigureCurve>& overlays) {
  const FigureRect f = frameOf(image);
  ASSERT_GT(f.width(), image.width() / 2);
  ASSERT_GT(f.height(), image.height() / 2);
  std::vector<std::pair<const std::vector<MeasuredPoint>*, Color>> curves;
  std::vector<std::vector<MeasuredPoint>> overlayPoints;
  for (const FigureCurve& overlay : overlays) {
    overlayPoints.emplace_back(overlay.points.begin(), overlay.points.end());
  }
  for (std::size_t k = 0; k < overlays.size(); ++k) {
    curves.emplace_back(&overlayPoints[k], overlays[k].color);
  }
  curves.emplace_back(&own, kLine);
  for (const auto& [points, color] : curves) {
    int checked = 0;
    for (const MeasuredPoint& p : *points) {
      const double t = static_cast<double>(p.time.toLongDouble());
      if (t < 30 || t > 70) continue;
      const double x = f.left + t / 100 * f.width();
      const double y =
          f.bottom - (static_cast<double>(p.current.toLongDouble()) + 1e-6) / 2e-6 * f.height();
      bool found = false;
      for (int dy = -2; dy <= 2 && !found; ++dy) {
        for (int dx = -2; dx <= 2 && !found; ++dx) {
          found = near(image.pixel(static_cast<int>(std::lround(x)) + dx,
                                   static_cast<int>(std::lround(y)) + dy),
                       color);
        }
      }
      EXPECT_TRUE(found) << "colour " << std::hex << color << std::dec << " not at " << t << " s";
      ++checked;
    }
    EXPECT_GT(checked, 50);
  }
}

TEST_F(FigureFilesTest, ThePdfIsSearchableAndShowsEachCurveWhereItsPointsAre) {
  ASSERT_TRUE(dir.isValid());
  const QString pdf = QString::fromStdString(write("figure.pdf", true));
  const std::string text = runPoppler(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  for (const char* pattern :
       {"Time / s", "Current / uA", "own\\.els", "first\\.els", "second\\.els",
        "0 +10 +20 +30 +40 +50 +60 +70 +80 +90 +100", "-0\\.8", "0\\.6", "1\\.0"}) {
    EXPECT_TRUE(QRegularExpression(QString::fromLatin1(pattern))
                    .match(QString::fromStdString(text))
                    .hasMatch())
        << pattern << " not in:\n"
        << text;
  }
  // The legend names the measurement first.
  EXPECT_LT(text.find("own.els"), text.find("first.els"));
  EXPECT_LT(text.find("first.els"), text.find("second.els"));

  const QString prefix = dir.filePath(QStringLiteral("figure"));
  runPoppler(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
              QStringLiteral("-singlefile"), pdf, prefix});
  const QImage page(prefix + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  // The page is the figure's 16 x 10 cm, in the whole points of a PDF page
  // as Qt writes it (454 x 283).
  EXPECT_NEAR(page.width(), 1890, 3);
  EXPECT_NEAR(page.height(), 1181, 3);
  expectCurvesWhereTheirPointsAre(page.convertToFormat(QImage::Format_RGB32), own, overlays);
}

// A PDF's fills and lines before its first text are a content stream of
// the figure's own, added to Qt's page; rendered, the page has the very
// pixels of the same figure whose every line Qt's painter drew, with a
// long noisy run (the benchmark's kind of curve) and overlays, at the
// figure's resolution and at twice it, and at another size.
TEST_F(FigureFilesTest, APdfsOwnLinesRenderAsQtsPainterDrawsThem) {
  ASSERT_TRUE(dir.isValid());
  own.clear();
  for (int i = 0; i < 16000; ++i) {
    const long double t = (i + 0.5L) / 16000;
    own.push_back({Real6::of(t * 100), Real6::of(1e-6L * (0.8L * std::exp(-t * 8) +
                                                          0.05L * std::sin(i * 0.7L) - 0.2L))});
  }
  QtFigureFiles painted(QtFigureFiles::PdfLineWriting::QtPainter);
  const struct {
    FigureSize size;
    const char* resolution;
  } cases[] = {{kDefaultFigureSize, "300"}, {kDefaultFigureSize, "600"}, {{8.5, 6}, "300"}};
  QString ours;
  for (const auto& c : cases) {
    ours = QString::fromStdString(write("ours.pdf", true, c.size));
    const std::string qtPath = dir.filePath(QStringLiteral("qt.pdf")).toStdString();
    const WriteResult result =
        writeFigureFile(painted, qtPath, content(true), c.size, FileSync::Skip);
    ASSERT_TRUE(result.ok()) << result.message;
    // Ours is Qt's file with its page updated to take the stream first.
    QFile file(ours);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("/Contents [") && bytes.contains("/Prev ")) << "not updated";

    const auto rendered = [&](const QString& pdf, const char* name) {
      const QString prefix = dir.filePath(QString::fromLatin1(name));
      runPoppler(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::fromLatin1(c.resolution), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, prefix});
      return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    };
    const QImage a = rendered(ours, "ours");
    const QImage b = rendered(QString::fromStdString(qtPath), "qt");
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    int curve = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        differing += a.pixel(x, y) != b.pixel(x, y);
        curve += near(b.pixel(x, y), kLine, 0);
      }
    }
    EXPECT_EQ(differing, 0) << c.size.widthCm << " cm at " << c.resolution << " dpi";
    EXPECT_GT(curve, 5000) << c.size.widthCm << " cm at " << c.resolution << " dpi";
  }
  // Both are still one page whose texts are text.
  const std::string text = runPoppler(QStringLiteral("pdftotext"), {ours, QStringLiteral("-")});
  EXPECT_NE(text.find("Current / uA"), std::string::npos) << text;
  EXPECT_NE(text.find("own.els"), std::string::npos) << text;
  // A reader finds the update whole: no error to repair (poppler says on
  // its error output when it has to rebuild a file's cross-reference).
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {ours});
  ASSERT_TRUE(info.waitForFinished(60000));
  const QString said = QString::fromLocal8Bit(info.readAllStandardOutput());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("Pages: +1\\n")).match(said).hasMatch())
      << said.toStdString();
  EXPECT_EQ(info.readAllStandardError().toStdString(), "");
}

TEST_F(FigureFilesTest, APngHasThePixelsOfItsSizeAtThreeHundredPerInch) {
  ASSERT_TRUE(dir.isValid());
  const struct {
    FigureSize size;
    int width;
    int height;
  } cases[] = {{kDefaultFigureSize, 1890, 1181}, {{8.5, 6}, 1004, 709}, {{4, 4}, 472, 472}};
  for (const auto& c : cases) {
    const QImage image(QString::fromStdString(write("figure.png", true, c.size)));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    EXPECT_NEAR(image.dotsPerMeterX(), 300 / 0.0254, 1);
  }
  const QImage image(QString::fromStdString(write("figure.png", true)));
  expectCurvesWhereTheirPointsAre(image.convertToFormat(QImage::Format_RGB32), own, overlays);
}

// A long line is drawn in pieces on layers of their own; laid together
// they give what Qt draws for the whole line at once, to within the
// antialiased rims, where the pieces' coverages add up where the whole
// line's is taken once.
TEST(FigurePng, ALongLineInPiecesLooksAsDrawnWhole) {
  const Color line = rgb(0, 114, 178);
  std::vector<FigurePoint> points;
  for (int i = 0; i < 16000; ++i) {
    const double t = i / 15999.0;
    points.push_back(
        {100 + t * 1700, 590 - 400 * std::sin(t * 20) * std::exp(-t * 2) + 15 * std::sin(i * 0.7)});
  }
  const std::unique_ptr<FigureDocument> document =
      theFigures->newDocument(FigureFormat::Png, 16, 10);
  ASSERT_NE(document, nullptr);
  document->canvas().polyline(points, line, 4.1667);
  const std::vector<std::uint8_t> bytes = document->finish();
  QImage drawn = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG")
                     .convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(drawn.isNull());

  QImage whole(drawn.size(), QImage::Format_RGB32);
  whole.fill(Qt::white);
  {
    QPainter painter(&whole);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 114, 178), 4.1667, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF polygon;
    for (const FigurePoint& p : points) polygon << QPointF(p.x, p.y);
    painter.drawPolyline(polygon);
  }
  int differing = 0;
  int covered = 0;
  int largest = 0;
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) {
      const int a = qRed(drawn.pixel(x, y));
      const int b = qRed(whole.pixel(x, y));
      covered += b < 255;
      differing += std::abs(a - b) > 8;
      largest = std::max(largest, std::abs(a - b));
    }
  }
  // No piece missing or out of place (that would leave whole pixels of the
  // line white, or draw them where it is not): only rims differ, by less
  // than half the line's colour.
  ASSERT_GT(covered, 50000);
  EXPECT_LT(differing, covered / 20) << differing << " of " << covered;
  EXPECT_LE(largest, 128);
}

}  // namespace
}  // namespace tarnivex

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Made here, before the tests: it makes the application object, on the
  // offscreen platform, that every figure draws under.
  tarnivex::theFigures = std::make_unique<tarnivex::QtFigureFiles>();
  const int result = RUN_ALL_TESTS();
  tarnivex::theFigures.reset();
  return result;
}
