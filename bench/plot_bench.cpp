// The plot of a full run (frame, labels and 16000 curve points) on a
// 1280 x 800 client area of the real Qt window, on the Qt platform the
// environment names (QT_QPA_PLATFORM; offscreen when unset): scripts/bench.sh
// runs it on X11 under Xvfb and offscreen. Two paths are timed, each against
// a baseline doing the same work the same way, in turns within one run:
//
// - redrawPlot, the program's own repaint into the backing image, against the
//   same 16000 segments drawn as one QPainter::drawPolyline on that image.
//   Counters: repaint_ms, polyline_ms (medians) and ratio (goal: at most 1.5,
//   with repaint_ms at most 3).
// - the expose path as the window system drives it: the client area filled
//   with the background, the frame and the curve drawn, the image copied to
//   the screen and the display server caught up; against a fill, the one
//   polyline and the same copy and catch-up. Counters: expose_ms,
//   expose_baseline_ms and expose_ratio.
//
// - with 8 overlays of 16000 points behind the curve, redrawPlot and the
//   expose path against nine polylines (the curve's and each overlay's
//   points, each in its colour) on the same image: overlay_repaint_ms,
//   nine_polylines_ms, overlay_ratio; overlay_expose_ms,
//   overlay_expose_baseline_ms, overlay_expose_ratio (goal: at most 1.2).
//   The overlays are taken away again at the end.
//
// The peer baseline is matplotlib's Agg drawing the same line into an image
// of the same size (agg_plot_baseline.py, run from here).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGuiApplication>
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
#include "display/plot_overlays.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_window.h"

namespace tarnivex {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;
constexpr int kPoints = 16000;

// A charging spike decaying to a noisy background, across the whole time
// axis (0 to 100 s) and inside the current axis (-1 to 1 uA), in count
// points.
std::vector<MeasuredPoint> runOf(int count) {
  std::vector<MeasuredPoint> points;
  for (int i = 0; i < count; ++i) {
    const long double t = (i + 0.5L) / count;
    const long double current =
        1e-6L * (0.8L * std::exp(-t * 8.0L) + 0.05L * std::sin(i * 0.7L) - 0.2L);
    points.push_back({Real6::of(t * 100.0L), Real6::of(current)});
  }
  return points;
}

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

    window->measurement().replacePoints(runOf(kPoints));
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

  // The backing image on the screen now, and the display server done with
  // it (a round trip on X11).
  void copyToTheScreen() {
    qtWindow->client()->repaint();
    QGuiApplication::sync();
  }

  // What an expose of the whole client area does: fill, frame and curve
  // through the window's paint handler, then the copy to the screen.
  void expose() {
    qtWindow->invalidate();
    qtWindow->processPaint();
    copyToTheScreen();
  }

  // The same steps with the polyline for the frame and curve.
  void exposeBaseline() {
    qtWindow->surface().fillAll(Qt::white);
    polylineOnTheSameImage();
    copyToTheScreen();
  }

  // Eight overlays of a full run each behind the curve, each its own
  // distance below it, and their points as pixel positions.
  void addOverlays() {
    const PlotView& plot = window->plotView();
    overlayColors.clear();
    overlayPolylines.clear();
    for (std::size_t k = 0; k < kMaxOverlays; ++k) {
      std::vector<MeasuredPoint> points;
      QPolygon polygon;
      polygon.reserve(kPoints);
      const long double shift = -6e-8L * static_cast<long double>(k + 1);
      for (const MeasuredPoint& p : window->measurement().points()) {
        const MeasuredPoint q{p.time, Real6::of(p.current.toLongDouble() + shift)};
        points.push_back(q);
        polygon.append(QPoint(timeToX(q.time.toLongDouble(), plot.plotRect(),
                                      window->setup().timeAxis(), plot.timeScale()),
                              currentToY(q.current.toLongDouble(), plot.plotRect(),
                                         window->setup().currentAxis(), plot.currentScale())));
      }
      window->plotView().overlays().add("overlay" + std::to_string(k + 1) + ".els",
                                        std::move(points));
      overlayPolylines.push_back(std::move(polygon));
    }
    for (Color c : plot.overlayColors(window->setup().settings().backgroundColor)) {
      overlayColors.push_back(QColor(redOf(c), greenOf(c), blueOf(c)));
    }
    window->redrawPlot();
    QApplication::processEvents();
  }
  void clearOverlays() {
    window->plotView().overlays().clear();
    window->redrawPlot();
    QApplication::processEvents();
  }

  // The overlays' and the curve's points as nine polylines, each in its
  // colour, on the backing image.
  void ninePolylinesOnTheSameImage() {
    qtWindow->surface().endPainter();
    QImage* image = qtWindow->surface().pixels();
    QPainter painter(image);
    for (std::size_t k = 0; k < overlayPolylines.size(); ++k) {
      painter.setPen(QPen(overlayColors[k], 1));
      painter.drawPolyline(overlayPolylines[k]);
    }
    painter.setPen(QPen(QColor(255, 0, 0), 1));
    painter.drawPolyline(polyline);
    painter.end();
  }
  void exposeNinePolylines() {
    qtWindow->surface().fillAll(Qt::white);
    ninePolylinesOnTheSameImage();
    copyToTheScreen();
  }

  int argc = 1;
  char name[9] = "tarnivex";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QtPlatform> platform;
  std::unique_ptr<BoundModules> modules;
  std::unique_ptr<MeasurementWindow> window;
  QtWindow* qtWindow = nullptr;
  QPolygon polyline;
  std::vector<QPolygon> overlayPolylines;
  std::vector<QColor> overlayColors;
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
  state.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(BM_FullRepaintVsPolyline)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ExposeVsBaseline(benchmark::State& state) {
  PlotFixture& f = fixture();
  std::vector<double> expose;
  std::vector<double> baseline;
  for (auto _ : state) {
    const double e = millisecondsOf([&] { f.expose(); });
    state.SetIterationTime(e / 1000.0);
    state.PauseTiming();
    baseline.push_back(millisecondsOf([&] { f.exposeBaseline(); }));
    expose.push_back(e);
    QApplication::processEvents();  // anything posted meanwhile, outside the timings
    state.ResumeTiming();
  }
  const double exposeMs = median(expose);
  const double baselineMs = median(baseline);
  state.counters["expose_ms"] = exposeMs;
  state.counters["expose_baseline_ms"] = baselineMs;
  state.counters["expose_ratio"] = exposeMs / baselineMs;
  state.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(BM_ExposeVsBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OverlayRepaintVsNinePolylines(benchmark::State& state) {
  PlotFixture& f = fixture();
  f.addOverlays();
  std::vector<double> repaint;
  std::vector<double> polylines;
  for (auto _ : state) {
    const double r = millisecondsOf([&] { f.window->redrawPlot(); });
    state.SetIterationTime(r / 1000.0);
    state.PauseTiming();
    polylines.push_back(millisecondsOf([&] { f.ninePolylinesOnTheSameImage(); }));
    repaint.push_back(r);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  f.clearOverlays();
  const double repaintMs = median(repaint);
  const double polylinesMs = median(polylines);
  state.counters["overlay_repaint_ms"] = repaintMs;
  state.counters["nine_polylines_ms"] = polylinesMs;
  state.counters["overlay_ratio"] = repaintMs / polylinesMs;
  state.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(BM_OverlayRepaintVsNinePolylines)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_OverlayExposeVsNinePolylines(benchmark::State& state) {
  PlotFixture& f = fixture();
  f.addOverlays();
  std::vector<double> expose;
  std::vector<double> baseline;
  for (auto _ : state) {
    const double e = millisecondsOf([&] { f.expose(); });
    state.SetIterationTime(e / 1000.0);
    state.PauseTiming();
    baseline.push_back(millisecondsOf([&] { f.exposeNinePolylines(); }));
    expose.push_back(e);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  f.clearOverlays();
  const double exposeMs = median(expose);
  const double baselineMs = median(baseline);
  state.counters["overlay_expose_ms"] = exposeMs;
  state.counters["overlay_expose_baseline_ms"] = baselineMs;
  state.counters["overlay_expose_ratio"] = exposeMs / baselineMs;
  state.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(BM_OverlayExposeVsNinePolylines)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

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

// redrawPlot of 1,000, 4,000 and 16,000 points over the same axes, the sizes
// in turns within one run. Counters: repaint_ms_1000, repaint_ms_4000,
// repaint_ms_16000 (medians) and growth, the cost at 16,000 points against
// the cost at 4,000 (goal: linear, at most 4.4). The full run is put back
// at the end.
void BM_RepaintGrowth(benchmark::State& state) {
  PlotFixture& f = fixture();
  constexpr int kSizes[] = {1000, 4000, 16000};
  std::vector<MeasuredPoint> runs[3];
  for (int i = 0; i < 3; ++i) runs[i] = runOf(kSizes[i]);
  std::vector<double> ms[3];
  for (auto _ : state) {
    double total = 0;
    for (int i = 0; i < 3; ++i) {
      state.PauseTiming();
      f.window->measurement().replacePoints(runs[i]);
      state.ResumeTiming();
      const double r = millisecondsOf([&] { f.window->redrawPlot(); });
      ms[i].push_back(r);
      total += r;
      state.PauseTiming();
      QApplication::processEvents();  // show the image, outside the timings
      state.ResumeTiming();
    }
    state.SetIterationTime(total / 1000.0);
  }
  f.window->measurement().replacePoints(runOf(kPoints));
  f.window->redrawPlot();
  double medians[3];
  for (int i = 0; i < 3; ++i) {
    medians[i] = median(ms[i]);
    state.counters["repaint_ms_" + std::to_string(kSizes[i])] = medians[i];
  }
  state.counters["growth"] = medians[2] / medians[1];
  state.counters["growth_1000_to_4000"] = medians[1] / medians[0];
  state.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(BM_RepaintGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace tarnivex
