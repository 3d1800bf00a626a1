#include "platform/qt/qt_figure_files.h"

#include <png.h>
#include <zlib.h>
#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSvgGenerator>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/qt/qt_text.h"

namespace tarnivex {

namespace {

QColor qColor(Color color) { return QColor(redOf(color), greenOf(color), blueOf(color)); }

// The figure's pixels: a whole number of them, at least one.
int pixelsOf(double cm) {
  return std::max(1, static_cast<int>(std::lround(cm * kFigureDotsPerCm)));
}

// What every format draws with: a painter on the format's device. The
// device's units are the figure's dots, or scale() of them to a dot (the
// painter then scales every dot to them); fonts are made to the device's
// resolution, so that a font's points are points of the printed figure.
class PainterCanvas : public FigureCanvas {
 public:
  explicit PainterCanvas(double scale = 1) : scale_(scale) {}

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
    drawPolyline(polygon_, pen(color, width, Qt::RoundCap, Qt::RoundJoin));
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
    // A figure's layout measures its labels again for every step it tries.
    const auto key = std::make_pair(std::string(text), sizePoints);
    if (const auto known = extents_.find(key); known != extents_.end()) return known->second;
    const QFontMetricsF metrics(fontOf(sizePoints), painter_.device());
    const FigureExtent extent{metrics.horizontalAdvance(utf8ToQString(text)), metrics.height()};
    extents_.emplace(key, extent);
    return extent;
  }

 protected:
  bool begin(QPaintDevice& device) {
    if (!painter_.begin(&device)) return false;
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter_.scale(scale_, scale_);
    return true;
  }
  bool end() { return !painter_.isActive() || painter_.end(); }
  QPainter& painter() { return painter_; }
  // Draws the line through points (in dots) with pen (its width in dots).
  virtual void drawPolyline(const QPolygonF& points, const QPen& pen) {
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(points.constData(), static_cast<int>(points.size()));
  }

 private:
  static QPen pen(Color color, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    return QPen(qColor(color), width, Qt::SolidLine, cap, join);
  }
  // The font of that size in points on the device, drawn through the
  // painter's scale.
  const QFont& fontOf(double sizePoints) {
    if (fontPoints_ != sizePoints) {
      fontPoints_ = sizePoints;
      font_ = QFont(QStringLiteral("DejaVu Sans"));
      font_.setStyleHint(QFont::SansSerif);
      font_.setPointSizeF(sizePoints / scale_);
      // Letters one by one, no ligatures: a file name with "fi" stays
      // searchable in the PDF as the letters f and i. Qt shapes without
      // ligatures when letters are spaced; 1/64 of a dot is no space to see.
      font_.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
      // The glyphs' own outlines, not fitted to the device's pixels: the
      // same widths in every format, and no hinting program run for each
      // text measured.
      font_.setHintingPreference(QFont::PreferNoHinting);
    }
    return font_;
  }

  double scale_;
  std::map<std::pair<std::string, double>, FigureExtent> extents_;
  QPainter painter_;
  QPolygonF polygon_;
  QFont font_;
  double fontPoints_ = -1;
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

// The rows of an RGB32 image as a PNG of that resolution, into out: the
// rows unfiltered, deflated fast. libpng's usual way, trying five filters
// on every row and deflating harder, takes three times as long for a file
// a little smaller. False when libpng fails (its error longjmps back here,
// past nothing that needs destroying).
extern "C" void appendPngBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  try {
    out->insert(out->end(), data, data + size);
  } catch (...) {
    png_error(png, "out of memory");
  }
}
extern "C" void flushNothing(png_structp) {}
extern "C" void pngQuiet(png_structp, png_const_charp) {}
extern "C" [[noreturn]] void pngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool encodePng(const QImage& image, png_uint_32 pixelsPerMetre, std::vector<std::uint8_t>* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &pngFailed, &pngQuiet);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, &appendPngBytes, &flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
               static_cast<png_uint_32>(image.height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, pixelsPerMetre, pixelsPerMetre, PNG_RESOLUTION_METER);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  // RGB32 is 0xffRRGGBB in a 32-bit word: B, G, R, 0xff in memory on this
  // little-endian machine.
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_set_bgr(png);
  for (int y = 0; y < image.height(); ++y) png_write_row(png, image.constScanLine(y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

class PngFigure final : public PainterCanvas, public FigureDocument {
 public:
  PngFigure(double widthCm, double heightCm)
      : image_(pixelsOf(widthCm), pixelsOf(heightCm), QImage::Format_RGB32) {
    if (image_.isNull()) return;
    image_.setDotsPerMeterX(kPixelsPerMetre);
    image_.setDotsPerMeterY(kPixelsPerMetre);
    image_.fill(Qt::white);
    ok_ = begin(image_);
  }
  bool ok() const { return ok_; }
  FigureCanvas& canvas() override { return *this; }
  std::vector<std::uint8_t> finish() override {
    if (!ok_ || !end()) return {};
    std::vector<std::uint8_t> bytes;
    if (!encodePng(image_, kPixelsPerMetre, &bytes)) return {};
    return bytes;
  }

 protected:
  // A long line in pieces of a few points, whose round ends join them as
  // the line's round joins would: Qt's rasteriser takes time that grows
  // faster than the length of one line it fills (a second for 16000 points
  // of a noisy curve), little for many short ones. The pieces are drawn in
  // up to eight layers of their own at once, laid over the figure in their
  // order.
  void drawPolyline(const QPolygonF& points, const QPen& pen) override {
    if (points.size() < kPiecesFrom) {
      PainterCanvas::drawPolyline(points, pen);
      return;
    }
    const QPen& round = pen;
    const qsizetype count = points.size();
    const qsizetype layers =
        std::min<qsizetype>(8, std::max(1u, std::thread::hardware_concurrency()));
    const qsizetype per = (count - 1 + layers - 1) / layers;
    std::vector<Layer> drawn(static_cast<std::size_t>(layers));
    std::vector<std::thread> threads;
    for (qsizetype k = 0; k < layers; ++k) {
      const qsizetype from = k * per;
      const qsizetype to = std::min(count - 1, (k + 1) * per);
      Layer& layer = drawn[static_cast<std::size_t>(k)];
      const auto draw = [&points, &round, &layer, from, to] {
        layer = drawLayer(points, from, to, round);
      };
      try {
        threads.emplace_back(draw);
      } catch (const std::system_error&) {
        draw();  // no thread to be had: drawn here
      }
    }
    for (std::thread& thread : threads) thread.join();
    for (const Layer& layer : drawn) painter().drawImage(layer.at, layer.image);
  }

 private:
  static constexpr int kPixelsPerMetre = static_cast<int>(kFigureDotsPerCm * 100 + 0.5);
  static constexpr qsizetype kPiecesFrom = 2000;
  static constexpr qsizetype kPiece = 16;

  struct Layer {
    QImage image;
    QPoint at;
  };
  // The points from index from to index to, on a transparent image of
  // their bounds, whole pixels from the figure's.
  static Layer drawLayer(const QPolygonF& points, qsizetype from, qsizetype to, const QPen& pen) {
    Layer layer;
    if (to <= from) return layer;
    // Point by point: a rectangle of no size unites with nothing.
    double left = points[from].x();
    double right = left;
    double top = points[from].y();
    double bottom = top;
    for (qsizetype i = from + 1; i <= to; ++i) {
      left = std::min(left, points[i].x());
      right = std::max(right, points[i].x());
      top = std::min(top, points[i].y());
      bottom = std::max(bottom, points[i].y());
    }
    const double margin = pen.widthF() / 2 + 2;
    layer.at = QPoint(static_cast<int>(std::floor(left - margin)),
                      static_cast<int>(std::floor(top - margin)));
    const QSize size(static_cast<int>(std::ceil(right + margin)) - layer.at.x() + 1,
                     static_cast<int>(std::ceil(bottom + margin)) - layer.at.y() + 1);
    layer.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (layer.image.isNull()) return layer;
    layer.image.fill(Qt::transparent);
    QPainter painter(&layer.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-layer.at);
    painter.setPen(pen);
    for (qsizetype start = from; start < to; start += kPiece) {
      const qsizetype n = std::min(kPiece, to - start) + 1;
      painter.drawPolyline(points.constData() + start, static_cast<int>(n));
    }
    return layer;
  }

  QImage image_;
  bool ok_ = false;
};

// The figure's fills and lines up to its first text, in a content stream
// of the page's own: in units of 1/1200 inch (the finest dot of a
// printer), y downward from the top of the page, a line's points whole
// units. Qt deflates its page at zlib's default level, which no setting
// changes, and a long line's path takes most of the export there; this
// stream is deflated fast instead, and drawn before Qt's, which holds
// everything from the first text on, so that all is drawn in the order
// it was asked for.
class PdfLines {
 public:
  explicit PdfLines(double pageHeightPoints) {
    // The page matrix Qt's writer starts its page with, and its graphics
    // state (stroke adjustment on), so that these lines lie where Qt's own
    // would.
    text_ = "q\n/GSa gs\n0.06 0 0 -0.06 0 ";
    number(pageHeightPoints);
    text_ += "cm\n";
  }
  void fillRect(const FigureRect& rect, Color color) {
    colour(color, "rg\n");
    rectangle(rect);
    text_ += "f\n";
  }
  void strokeRect(const FigureRect& rect, Color color, double width) {
    colour(color, "RG\n");
    number(width * kUnitsPerDot);
    text_ += "w 2 J 2 M 0 j []0 d\n";
    rectangle(rect);
    text_ += "S\n";
  }
  void polyline(std::span<const FigurePoint> points, Color color, double width) {
    colour(color, "RG\n");
    number(width * kUnitsPerDot);
    text_ += "w 1 J 1 j []0 d\n";
    const char* op = "m\n";
    for (const FigurePoint& p : points) {
      whole(p.x);
      whole(p.y);
      text_ += op;
      op = "l\n";
    }
    text_ += "S\n";
  }
  // The stream's bytes, deflated; empty when zlib fails.
  QByteArray deflated() const {
    const std::string all = text_ + "Q\n";
    uLongf size = compressBound(static_cast<uLong>(all.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(all.data()), static_cast<uLong>(all.size()),
                  Z_BEST_SPEED) != Z_OK) {
      return {};
    }
    out.truncate(static_cast<qsizetype>(size));
    return out;
  }

  static constexpr double kUnitsPerDot = 4;

 private:
  void colour(Color color, const char* op) {
    number(redOf(color) / 255.0);
    number(greenOf(color) / 255.0);
    number(blueOf(color) / 255.0);
    text_ += op;
  }
  void rectangle(const FigureRect& rect) {
    number(rect.left * kUnitsPerDot);
    number(rect.top * kUnitsPerDot);
    number(rect.width() * kUnitsPerDot);
    number(rect.height() * kUnitsPerDot);
    text_ += "re\n";
  }
  // A point's coordinate in whole units, as a line's points are written.
  void whole(double dots) {
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer,
                                            static_cast<long>(std::nearbyint(dots * kUnitsPerDot)));
    if (error == std::errc()) text_.append(buffer, end);
    text_ += ' ';
  }
  void number(double value) {
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (error != std::errc()) return;
    char* last = end;
    while (last[-1] == '0') --last;  // fixed with six decimals: a point is there
    if (last[-1] == '.') --last;
    text_.append(buffer, last);
    text_ += ' ';
  }

  std::string text_;
};

// The PDF's own stream added to Qt's one page as an update at the end of
// the file (the page again, its contents this stream and then Qt's, a
// cross-reference of the two objects and a trailer pointing back to Qt's):
// every reader reads a file so updated. Empty when Qt's file is not of the
// one-page form it writes.
QByteArray withLinesFirst(const QByteArray& pdf, const QByteArray& lines) {
  const auto numberAfter = [&pdf](const QByteArray& key, qsizetype from) -> qint64 {
    const qsizetype at = pdf.indexOf(key, from);
    if (at < 0) return -1;
    qsizetype i = at + key.size();
    while (i < pdf.size() && (pdf[i] == ' ' || pdf[i] == '\n' || pdf[i] == '\r')) ++i;
    qint64 value = 0;
    const qsizetype first = i;
    while (i < pdf.size() && pdf[i] >= '0' && pdf[i] <= '9') value = value * 10 + (pdf[i++] - '0');
    return i == first ? -1 : value;
  };
  const qsizetype pageKey = pdf.indexOf("/Type /Page\n");
  if (pageKey < 0 || pdf.indexOf("/Type /Page\n", pageKey + 1) >= 0) return {};
  const qsizetype dictStart = pdf.lastIndexOf("<<", pageKey);
  const qsizetype objKey = dictStart < 0 ? -1 : pdf.lastIndexOf(" 0 obj", dictStart);
  const qsizetype dictEnd = pdf.indexOf(">>\nendobj", pageKey);
  const qsizetype contentsAt = pdf.indexOf("/Contents ", pageKey);
  const qsizetype contentsEnd = contentsAt < 0 ? -1 : pdf.indexOf('\n', contentsAt);
  const qsizetype trailer = pdf.lastIndexOf("trailer");
  if (objKey < 0 || dictEnd < 0 || contentsEnd < 0 || contentsEnd > dictEnd || trailer < dictEnd ||
      lines.isEmpty()) {
    return {};
  }
  const qint64 page = numberAfter("", pdf.lastIndexOf('\n', objKey) + 1);
  const qint64 contents = numberAfter("/Contents ", pageKey);
  const qint64 size = numberAfter("/Size", trailer);
  const qint64 info = numberAfter("/Info", trailer);
  const qint64 root = numberAfter("/Root", trailer);
  const qint64 previous = numberAfter("startxref", trailer);
  if (page <= 0 || contents <= 0 || size <= 0 || info <= 0 || root <= 0 || previous <= 0) {
    return {};
  }
  const qint64 stream = size;
  QByteArray out = pdf;
  if (!out.endsWith('\n')) out += '\n';
  const qsizetype streamAt = out.size();
  out += QByteArray::number(stream) + " 0 obj\n<<\n/Length " + QByteArray::number(lines.size()) +
         "\n/Filter /FlateDecode\n>>\nstream\n" + lines + "\nendstream\nendobj\n";
  const qsizetype pageAt = out.size();
  out += QByteArray::number(page) + " 0 obj\n" + pdf.mid(dictStart, contentsAt - dictStart) +
         "/Contents [" + QByteArray::number(stream) + " 0 R " + QByteArray::number(contents) +
         " 0 R]" + pdf.mid(contentsEnd, dictEnd + 2 - contentsEnd) + "\nendobj\n";
  const qsizetype xrefAt = out.size();
  const auto entry = [](qsizetype offset) {
    return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  };
  out += "xref\n" + QByteArray::number(page) + " 1\n" + entry(pageAt) + QByteArray::number(stream) +
         " 1\n" + entry(streamAt) + "trailer\n<<\n/Size " + QByteArray::number(size + 1) +
         "\n/Info " + QByteArray::number(info) + " 0 R\n/Root " + QByteArray::number(root) +
         " 0 R\n/Prev " + QByteArray::number(previous) + "\n>>\nstartxref\n" +
         QByteArray::number(xrefAt) + "\n%%EOF\n";
  return out;
}

// A PDF of one page of the figure's size, by Qt's PDF writer at 1200 dots
// per inch, four to a figure's dot: its texts (searchable) and what comes
// after the first text are Qt's, the fills and lines before it a stream
// of the page's own (PdfLines), or Qt's as well when that is asked for.
// Either way every point of a line is drawn, in whole units.
class PdfFigure final : public PainterCanvas, public FigureDocument {
 public:
  PdfFigure(double widthCm, double heightCm, QtFigureFiles::PdfLineWriting writing)
      : PainterCanvas(PdfLines::kUnitsPerDot), writer_(&buffer_) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setResolution(static_cast<int>(kFigureDotsPerInch * PdfLines::kUnitsPerDot));
    writer_.setCreator(QStringLiteral("Tarnivex"));
    writer_.setTitle(QStringLiteral("Tarnivex figure"));
    const QPageSize page(QSizeF(widthCm * 10, heightCm * 10), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    const QPageLayout layout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    ok_ = writer_.setPageLayout(layout) && begin(writer_);
    if (writing == QtFigureFiles::PdfLineWriting::OwnStream) {
      lines_.emplace(writer_.pageLayout().fullRectPoints().height());
    }
  }
  bool ok() const { return ok_; }
  FigureCanvas& canvas() override { return *this; }

  void fillRect(const FigureRect& rect, Color color) override {
    if (lines_ && !textSeen_) return lines_->fillRect(rect, color);
    PainterCanvas::fillRect(rect, color);
  }
  void strokeRect(const FigureRect& rect, Color color, double width) override {
    if (lines_ && !textSeen_) return lines_->strokeRect(rect, color, width);
    PainterCanvas::strokeRect(rect, color, width);
  }
  void polyline(std::span<const FigurePoint> points, Color color, double width) override {
    if (points.size() < 2) return;
    if (lines_ && !textSeen_) return lines_->polyline(points, color, width);
    PainterCanvas::polyline(points, color, width);
  }
  void text(FigurePoint at, const FigureText& text) override {
    textSeen_ = true;
    PainterCanvas::text(at, text);
  }

  std::vector<std::uint8_t> finish() override {
    if (!ok_ || !end()) return {};
    const QByteArray& data = buffer_.data();
    if (!lines_) return {data.begin(), data.end()};
    const QByteArray updated = withLinesFirst(data, lines_->deflated());
    return {updated.begin(), updated.end()};
  }

 protected:
  // Through Qt's painter: the points in whole units, as one line.
  void drawPolyline(const QPolygonF& points, const QPen& pen) override {
    QPen inUnits = pen;
    inUnits.setWidthF(pen.widthF() * PdfLines::kUnitsPerDot);
    QPainter& p = painter();
    p.setPen(inUnits);
    p.setBrush(Qt::NoBrush);
    units_.resize(points.size());
    for (qsizetype i = 0; i < points.size(); ++i) {
      units_[i] = QPointF(std::nearbyint(points[i].x() * PdfLines::kUnitsPerDot),
                          std::nearbyint(points[i].y() * PdfLines::kUnitsPerDot));
    }
    p.save();
    p.resetTransform();
    p.drawPolyline(units_.constData(), static_cast<int>(units_.size()));
    p.restore();
  }

 private:
  QBuffer buffer_;
  QPdfWriter writer_;
  QPolygonF units_;
  std::optional<PdfLines> lines_;
  bool textSeen_ = false;
  bool ok_ = false;
};

template <class Figure, class... Options>
std::unique_ptr<FigureDocument> made(double widthCm, double heightCm, Options... options) {
  auto figure = std::make_unique<Figure>(widthCm, heightCm, options...);
  if (!figure->ok()) return nullptr;
  return figure;
}

}  // namespace

QtFigureFiles::QtFigureFiles(PdfLineWriting pdfLines)
    : application_(QtOffscreenApplication::startIfNone()), pdfLines_(pdfLines) {}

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
      if (pdfLines_ == PdfLineWriting::OwnStream && !ownStreamTried_) {
        // Once: a Qt whose PDF is not of the form the stream is added to
        // draws the lines itself.
        ownStreamTried_ = true;
        const auto tried = made<PdfFigure>(1, 1, pdfLines_);
        if (tried != nullptr) tried->canvas().fillRect({0, 0, 1, 1}, kWhite);
        if (tried == nullptr || tried->finish().empty()) pdfLines_ = PdfLineWriting::QtPainter;
      }
      return made<PdfFigure>(widthCm, heightCm, pdfLines_);
  }
  return nullptr;
}

}  // namespace tarnivex
