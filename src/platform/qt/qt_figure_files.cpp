#include "platform/qt/qt_figure_files.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSvgGenerator>
#include <cmath>

#include "platform/qt/qt_text.h"

namespace tarnivex {

namespace {

QColor qColor(Color color) { return QColor(redOf(color), greenOf(color), blueOf(color)); }

// The figure's pixels: a whole number of them, at least one.
int pixelsOf(double cm) {
  return std::max(1, static_cast<int>(std::lround(cm * kFigureDotsPerCm)));
}

// What every format draws with: a painter on the format's device, whose
// resolution is kFigureDotsPerInch, so that its units are the figure's dots
// and a font's points are points of the printed figure.
class PainterCanvas : public FigureCanvas {
 public:
  void fillRect(const FigureRect& rect, Color color) override {
    painter_.fillRect(QRectF(rect.left, rect.top, rect.width(), rect.height()), qColor(color));
  }
  void strokeRect(const FigureRect& rect, Color color, double width) override {
    painter_.setPen(pen(color, width, Qt::SquareCap, Qt::MiterJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(QRectF(rect.left, rect.top, rect.width(), rect.height()));
  }
  void polyline(std::span<const FigurePoint> points, Color color, double width) override {
    if (points.size() < 2) return;
    polygon_.resize(static_cast<qsizetype>(points.size()));
    QPointF* out = polygon_.data();
    for (const FigurePoint& p : points) *out++ = QPointF(p.x, p.y);
    painter_.setPen(pen(color, width, Qt::FlatCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(polygon_.constData(), static_cast<int>(polygon_.size()));
  }
  void text(FigurePoint at, const FigureText& text) override {
    const QFont& font = fontOf(text.sizePoints);
    const QFontMetricsF metrics(font, painter_.device());
    const QString shown = utf8ToQString(text.text);
    const double width = metrics.horizontalAdvance(shown);
    const double height = metrics.height();
    double x = 0;
    if (text.alignX == FigureAlignX::Center) x = -width / 2;
    if (text.alignX == FigureAlignX::Right) x = -width;
    double y = 0;
    if (text.alignY == FigureAlignY::Middle) y = -height / 2;
    if (text.alignY == FigureAlignY::Bottom) y = -height;
    painter_.save();
    painter_.translate(at.x, at.y);
    if (text.upright) painter_.rotate(-90);
    painter_.setFont(font);
    painter_.setPen(qColor(text.color));
    painter_.drawText(QPointF(x, y + metrics.ascent()), shown);
    painter_.restore();
  }
  FigureExtent textExtent(std::string_view text, double sizePoints) override {
    const QFontMetricsF metrics(fontOf(sizePoints), painter_.device());
    return {metrics.horizontalAdvance(utf8ToQString(text)), metrics.height()};
  }

 protected:
  bool begin(QPaintDevice& device) {
    if (!painter_.begin(&device)) return false;
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    return true;
  }
  bool end() { return !painter_.isActive() || painter_.end(); }

 private:
  static QPen pen(Color color, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    QPen pen(qColor(color), width, Qt::SolidLine, cap, join);
    return pen;
  }
  const QFont& fontOf(double sizePoints) {
    if (font_.pointSizeF() != sizePoints) {
      font_ = QFont(QStringLiteral("DejaVu Sans"));
      font_.setStyleHint(QFont::SansSerif);
      font_.setPointSizeF(sizePoints);
      // Letters one by one, no ligatures: a file name with "fi" stays
      // searchable in the PDF as the letters f and i. Qt shapes without
      // ligatures when letters are spaced; 1/64 of a dot is no space to see.
      font_.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    }
    return font_;
  }

  QPainter painter_;
  QPolygonF polygon_;
  QFont font_;
};

// The generator gives the SVG's size from whole pixels at its resolution
// ("160.02mm" for 16 cm); the figure's own size in its place.
void setExactSize(QByteArray& svg, double widthCm, double heightCm) {
  const qsizetype start = svg.indexOf("<svg width=\"");
  const qsizetype height = svg.indexOf("height=\"", start);
  const qsizetype end = height < 0 ? -1 : svg.indexOf('"', height + 8);
  if (start < 0 || end < 0) return;
  const QByteArray exact = "<svg width=\"" + QByteArray::number(widthCm * 10, 'g', 10) +
                           "mm\" height=\"" + QByteArray::number(heightCm * 10, 'g', 10) + "mm\"";
  svg.replace(start, end + 1 - start, exact);
}

class SvgFigure final : public PainterCanvas, public FigureDocument {
 public:
  SvgFigure(double widthCm, double heightCm) : widthCm_(widthCm), heightCm_(heightCm) {
    buffer_.open(QIODevice::WriteOnly);
    generator_.setOutputDevice(&buffer_);
    generator_.setResolution(static_cast<int>(kFigureDotsPerInch));
    generator_.setSize(QSize(pixelsOf(widthCm), pixelsOf(heightCm)));
    generator_.setViewBox(QRectF(0, 0, widthCm * kFigureDotsPerCm, heightCm * kFigureDotsPerCm));
    generator_.setTitle(QStringLiteral("Tarnivex figure"));
    ok_ = begin(generator_);
  }
  bool ok() const { return ok_; }
  FigureCanvas& canvas() override { return *this; }
  std::vector<std::uint8_t> finish() override {
    if (!ok_ || !end()) return {};
    QByteArray data = buffer_.data();
    setExactSize(data, widthCm_, heightCm_);
    return {data.begin(), data.end()};
  }

 private:
  double widthCm_;
  double heightCm_;
  QBuffer buffer_;
  QSvgGenerator generator_;
  bool ok_ = false;
};

class PngFigure final : public PainterCanvas, public FigureDocument {
 public:
  PngFigure(double widthCm, double heightCm)
      : image_(pixelsOf(widthCm), pixelsOf(heightCm), QImage::Format_RGB32) {
    if (image_.isNull()) return;
    const int perMetre = static_cast<int>(std::lround(kFigureDotsPerCm * 100));
    image_.setDotsPerMeterX(perMetre);
    image_.setDotsPerMeterY(perMetre);
    image_.fill(Qt::white);
    ok_ = begin(image_);
  }
  bool ok() const { return ok_; }
  FigureCanvas& canvas() override { return *this; }
  std::vector<std::uint8_t> finish() override {
    if (!ok_ || !end()) return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image_)) return {};
    return {data.begin(), data.end()};
  }

 private:
  QImage image_;
  bool ok_ = false;
};

class PdfFigure final : public PainterCanvas, public FigureDocument {
 public:
  PdfFigure(double widthCm, double heightCm) : writer_(&buffer_) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setResolution(static_cast<int>(kFigureDotsPerInch));
    writer_.setCreator(QStringLiteral("Tarnivex"));
    writer_.setTitle(QStringLiteral("Tarnivex figure"));
    const QPageSize page(QSizeF(widthCm * 10, heightCm * 10), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    ok_ = writer_.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0))) &&
          begin(writer_);
  }
  bool ok() const { return ok_; }
  FigureCanvas& canvas() override { return *this; }
  std::vector<std::uint8_t> finish() override {
    if (!ok_ || !end()) return {};
    const QByteArray& data = buffer_.data();
    return {data.begin(), data.end()};
  }

 private:
  QBuffer buffer_;
  QPdfWriter writer_;
  bool ok_ = false;
};

template <class Figure>
std::unique_ptr<FigureDocument> made(double widthCm, double heightCm) {
  auto figure = std::make_unique<Figure>(widthCm, heightCm);
  if (!figure->ok()) return nullptr;
  return figure;
}

}  // namespace

QtFigureFiles::QtFigureFiles() : application_(QtOffscreenApplication::startIfNone()) {}

QtFigureFiles::~QtFigureFiles() = default;

std::unique_ptr<FigureDocument> QtFigureFiles::newDocument(FigureFormat format, double widthCm,
                                                           double heightCm) {
  if (!(widthCm > 0) || !(heightCm > 0)) return nullptr;
  switch (format) {
    case FigureFormat::Svg:
      return made<SvgFigure>(widthCm, heightCm);
    case FigureFormat::Png:
      return made<PngFigure>(widthCm, heightCm);
    case FigureFormat::Pdf:
      return made<PdfFigure>(widthCm, heightCm);
  }
  return nullptr;
}

}  // namespace tarnivex
