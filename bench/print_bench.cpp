// A 16000-point measurement printed to a PDF file through the printing
// code on the Qt printer context (the frame, the sixteen text lines and the
// curve cut to the graph band, as File, Print writes it), against the same
// page written straight with QPainter on the same PDF printer, its curve as
// one QPainter::drawPolyline, measured in turns within one run.
//
// Counters: print_ms and polyline_ms are medians; ratio is their quotient
// (goal: at most 1.5); pdf_bytes and polyline_pdf_bytes are the sizes of
// the two files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "display/plot_geometry.h"
#include "files/settings.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_printer_context.h"
#include "printing/print_font.h"
#include "printing/print_measurement.h"
#include "values/value_text.h"

namespace tarnivex {
namespace {

constexpr int kPoints = 16000;

struct PrintFixture {
  PrintFixture() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string problem;
    platform = QtPlatform::create(argc, argv, problem);
    if (!platform || !dir.isValid()) {
      std::fprintf(stderr, "%s\n", problem.empty() ? "no temporary folder" : problem.c_str());
      std::exit(1);
    }
    settings = defaultSettings();
    parseTimeAxis(settings.timeAxis, timeAxis);
    parseCurrentAxis(settings.currentAxis, currentAxis);
    // A charging spike decaying to a noisy background, across the whole
    // time axis (0 to 100 s) and inside the current axis (-1 to 1 uA).
    for (int i = 0; i < kPoints; ++i) {
      const long double t = (i + 0.5L) / kPoints;
      const long double current =
          1e-6L * (0.8L * std::exp(-t * 8.0L) + 0.05L * std::sin(i * 0.7L) - 0.2L);
      points.push_back({Real6::of(t * 100.0L), Real6::of(current)});
    }
    for (int k = 0; k < 16; ++k) {
      lines.push_back(QString::fromLatin1(buildPrintLine(k, measurement())));
    }
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // As the print dialog hands over a PDF file printer.
    printer->setResolution(300);
  }

  PrintedMeasurement measurement() const {
    return {settings, timeAxis, currentAxis, points, "/data/RUN1.ELS", false};
  }

  void toFile(const char* name) { printer->setOutputFileName(dir.filePath(QString(name))); }

  // File, Print after the dialog: one page on the printer context.
  void printed() {
    toFile("printed.pdf");
    QtPrinterContext dc(*printer);
    if (printPage(dc, false, measurement()) != PrintOutcome::Printed) {
      std::fprintf(stderr, "the page was not printed\n");
      std::exit(1);
    }
  }

  // The same page in plain QPainter calls: frame, bands, zero line, marks,
  // title and text lines, and the curve's points as one polyline.
  void polyline() {
    toFile("polyline.pdf");
    QPainter painter(printer.get());
    const int dpiY = printer->logicalDpiY();
    const PageFrame f = pageFrame(settings.pageLayout, {printer->logicalDpiX(), dpiY});
    const int L = static_cast<int>(f.left), T = static_cast<int>(f.top);
    const int R = static_cast<int>(f.right), B = static_cast<int>(f.bottom);
    const int yMid = static_cast<int>(f.yMid()), head = static_cast<int>(f.headerBottom());
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(L, T, R - L - 1, B - T - 1);
    painter.drawLine(L, head, R, head);
    painter.drawLine(R, yMid, L, yMid);
    const int y0 = (yMid + B) / 2;
    painter.drawLine(L, y0, R, y0);
    const int tick = (R - L) / 160;
    for (int k = 1; k <= 10; ++k) {
      const int x = R - k * (R - L) / 10;
      const int y = B - k * (B - yMid) / 10;
      painter.drawLine(x, yMid, x, yMid + tick);
      painter.drawLine(x, B, x, B - tick);
      painter.drawLine(x, y0 - tick, x, y0 + tick);
      painter.drawLine(L, y, L + tick, y);
      painter.drawLine(R, y, R - tick, y);
    }
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(printerFont(settings.pageLayout.printFont, dpiY).height);
    painter.setFont(font);
    painter.drawText(QRect(L, T, R - L, head - T), Qt::AlignCenter, QStringLiteral("Tarnivex"));
    const long double step = Real6::of((B - T) / 44.0L).toLongDouble();
    for (int k = 0; k < 16; ++k) {
      const int y = T + roundToPixel(step * (k + 5));
      painter.drawText(L + (R - L) / 30, y + painter.fontMetrics().ascent(), lines[k]);
    }
    const long double sx = Real6::of((R - L) / (timeAxis.to - timeAxis.from)).toLongDouble();
    const long double sy =
        Real6::of((B - T) * 0.5L / (currentAxis.to - currentAxis.from)).toLongDouble();
    QPolygon curve;
    curve.reserve(kPoints);
    for (const MeasuredPoint& p : points) {
      curve.append(QPoint(L + roundToPixel(sx * (p.time.toLongDouble() - timeAxis.from)),
                          B - roundToPixel(sy * (p.current.toLongDouble() - currentAxis.from))));
    }
    painter.setClipRect(QRect(L, yMid, R - L, B - yMid));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolyline(curve);
    painter.end();
  }

  double bytes(const char* name) const {
    return static_cast<double>(QFileInfo(dir.filePath(QString(name))).size());
  }

  int argc = 1;
  char name[9] = "tarnivex";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QtPlatform> platform;
  QTemporaryDir dir;
  // Made once the application object exists.
  std::unique_ptr<QPrinter> printer;
  Settings settings;
  AxisRange timeAxis;
  AxisRange currentAxis;
  std::vector<MeasuredPoint> points;
  std::vector<QString> lines;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <typename F>
double millisecondsOf(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

void BM_PrintToPdfVsPolyline(benchmark::State& state) {
  static PrintFixture f;
  std::vector<double> printed;
  std::vector<double> polyline;
  for (auto _ : state) {
    const double p = millisecondsOf([&] { f.printed(); });
    state.SetIterationTime(p / 1000.0);
    state.PauseTiming();
    polyline.push_back(millisecondsOf([&] { f.polyline(); }));
    printed.push_back(p);
    state.ResumeTiming();
  }
  const double printMs = median(printed);
  const double polylineMs = median(polyline);
  state.counters["print_ms"] = printMs;
  state.counters["polyline_ms"] = polylineMs;
  state.counters["ratio"] = printMs / polylineMs;
  state.counters["pdf_bytes"] = f.bytes("printed.pdf");
  state.counters["polyline_pdf_bytes"] = f.bytes("polyline.pdf");
  state.counters["points"] = kPoints;
}
BENCHMARK(BM_PrintToPdfVsPolyline)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace tarnivex
