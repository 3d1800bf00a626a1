// A full repaint of the plot (frame, labels and 16000 curve points) on a
// 1280 x 800 client area of the real Qt window, against the same 16000
// segments drawn as one QPainter::drawPolyline on the same backing image,
// measured in turns within one run. The peer baseline is matplotlib's Agg
// drawing the same line into an image of the same size
// (agg_plot_baseline.py, run from here).
//
// Counters: repaint_ms and polyline_ms are medians; ratio is their quotient
// (goal: at most 1.5, with repaint_ms at most 3).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/measurement_window.h"
#include "devices/bound_modules.h"
#include "display/plot_geometry.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"

namespace tarnivex {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kPoints = 16000;

// The program's main window on the Qt platform, sized to the bench's client
// area and holding a full run of points.
struct PlotFixture {
  PlotFixture() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string problem;
    platform = QtPlatform::create(argc, argv, problem);
    if (!platform) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      std::exit(1);
    }
    modules = BoundModules::bind(std::string());  // no instrument needed
    window = std::make_unique<MeasurementWindow>(*platform, modules->modules());
    window->setUpWindow();
    window->show();
    qtWindow = &dynamic_cast<QtWindow&>(window->window());
    // Size the top-level window so that its client area is exactly the
    // bench's size (the menu bar takes its own height).
    for (int attempt = 0; attempt < 5; ++attempt) {
      QApplication::processEvents();
      const Size client = window->window().clientSize();
      if (client.width == kWidth && client.height == kHeight) {
        break;
      }
      const QSize top = qtWindow->topLevel()->size();
      qtWindow->topLevel()->resize(top.width() + kWidth - client.width,
                                   top.height() + kHeight - client.height);
    }
    QApplication::processEvents();
    const Size client = window->window().clientSize();
    if (client.width != kWidth || client.height != kHeight) {
      std::fprintf(stderr, "client area is %d x %d, not %d x %d\n", client.width, client.height,
                   kWidth, kHeight);
      std::exit(1);
    }

    // A charging spike decaying to a noisy background, across the whole
    // time axis (0 to 100 s) and inside the current axis (-1 to 1 uA).
    std::vector<MeasuredPoint> points;
    for (int i = 0; i < kPoints; ++i) {
      const long double t = (i + 0.5L) / kPoints;
      const long double current =
          1e-6L * (0.8L * std::exp(-t * 8.0L) + 0.05L * std::sin(i * 0.7L) - 0.2L);
      points.push_back({Real6::of(t * 100.0L), Real6::of(current)});
    }
    window->measurement().replacePoints(std::move(points));
    window->redrawPlot();
    QApplication::processEvents();

    // The same segments as pixel positions, for the polyline.
    const PlotView& plot = window->plotView();
    polyline.reserve(kPoints);
    for (const MeasuredPoint& p : window->measurement().points()) {
      polyline.append(QPoint(timeToX(p.time.toLongDouble(), plot.plotRect(),
                                     window->setup().timeAxis(), plot.timeScale()),
                             currentToY(p.current.toLongDouble(), plot.plotRect(),
                                        window->setup().currentAxis(), plot.currentScale())));
    }
  }
  ~PlotFixture() {
    window.reset();
    modules.reset();
    platform.reset();
  }

  void polylineOnTheSameImage() {
    qtWindow->surface().endPainter();
    QImage* image = qtWindow->surface().pixels();
    QPainter painter(image);
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    painter.drawPolyline(polyline);
    painter.end();
  }

  int argc = 1;
  char name[9] = "tarnivex";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QtPlatform> platform;
  std::unique_ptr<BoundModules> modules;
  std::unique_ptr<MeasurementWindow> window;
  QtWindow* qtWindow = nullptr;
  QPolygon polyline;
};

PlotFixture& fixture() {
  static PlotFixture f;
  return f;
}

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

double gRepaintMedianMs = 0;

void BM_FullRepaintVsPolyline(benchmark::State& state) {
  PlotFixture& f = fixture();
  std::vector<double> repaint;
  std::vector<double> polyline;
  for (auto _ : state) {
    const double r = millisecondsOf([&] { f.window->redrawPlot(); });
    state.SetIterationTime(r / 1000.0);
    state.PauseTiming();
    polyline.push_back(millisecondsOf([&] { f.polylineOnTheSameImage(); }));
    repaint.push_back(r);
    QApplication::processEvents();  // show the image, outside the timings
    state.ResumeTiming();
  }
  gRepaintMedianMs = median(repaint);
  const double polylineMs = median(polyline);
  state.counters["repaint_ms"] = gRepaintMedianMs;
  state.counters["polyline_ms"] = polylineMs;
  state.counters["ratio"] = gRepaintMedianMs / polylineMs;
  state.counters["points"] = static_cast<double>(f.window->measurement().points().size());
}
BENCHMARK(BM_FullRepaintVsPolyline)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// matplotlib's Agg, the renderer several open-source potentiostat programs
// plot with, drawing the same line into an image of the same size.
std::map<std::string, double> aggFigures() {
  const std::string script = std::string(TARNIVEX_BENCH_DIR) + "/agg_plot_baseline.py";
  const char* python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string command = std::string(python) + " '" + script + "' 30 2>/dev/null";
  std::map<std::string, double> figures;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) {
    return figures;
  }
  char name[64];
  double ms = 0;
  while (std::fscanf(pipe, "%63s %lf", name, &ms) == 2) {
    figures[name] = ms;
  }
  ::pclose(pipe);
  return figures;
}

void BM_AggPeerBaseline(benchmark::State& state) {
  std::map<std::string, double> figures;
  for (auto _ : state) {
    figures = aggFigures();
  }
  if (!figures.count("agg_line")) {
    state.SkipWithError("matplotlib (python3-matplotlib) is not available");
    return;
  }
  state.counters["agg_line_ms"] = figures["agg_line"];
  state.counters["agg_figure_ms"] = figures["agg_figure"];
  if (gRepaintMedianMs > 0) {
    state.counters["repaint_vs_agg_line"] = gRepaintMedianMs / figures["agg_line"];
    state.counters["repaint_vs_agg_figure"] = gRepaintMedianMs / figures["agg_figure"];
  }
}
BENCHMARK(BM_AggPeerBaseline)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnivex
