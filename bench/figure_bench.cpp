// A 16000-point measurement exported as a 16 x 10 cm figure (numbered axes,
// titles, the curve) to SVG, PNG at 300 pixels per inch and PDF, each
// written with the program's safe write (its fsync left out), against
// matplotlib's savefig of the same line at the same size and resolution
// into a file of each format (figure_baseline.py, run from here in the same
// run).
//
// Counters: svg_ms, png_ms, pdf_ms are medians of the export; mpl_svg_ms,
// mpl_png_ms, mpl_pdf_ms matplotlib's; *_speedup the quotient matplotlib /
// ours (goal: PNG and PDF at least 2, SVG at least 1); *_bytes the sizes of
// our files.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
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

#include "platform/qt/qt_figure_files.h"
#include "printing/figure_file.h"
#include "values/value_text.h"

namespace tarnivex {
namespace {

constexpr int kPoints = 16000;

struct FigureFixture {
  FigureFixture() {
    if (!dir.isValid()) {
      std::fprintf(stderr, "no temporary folder\n");
      std::exit(1);
    }
    parseTimeAxis({Text21("0"), Text21("100 s")}, timeAxis);
    parseCurrentAxis({Text21("-1"), Text21("1 uA")}, currentAxis);
    // A charging spike decaying to a noisy background, across the whole
    // time axis (0 to 100 s) and inside the current axis (-1 to 1 uA).
    for (int i = 0; i < kPoints; ++i) {
      const long double t = (i + 0.5L) / kPoints;
      const long double current =
          1e-6L * (0.8L * std::exp(-t * 8.0L) + 0.05L * std::sin(i * 0.7L) - 0.2L);
      points.push_back({Real6::of(t * 100.0L), Real6::of(current)});
    }
  }

  std::string path(const char* name) const { return dir.filePath(QString(name)).toStdString(); }

  void exported(const char* name) {
    const FigureContent content{
        timeAxis, currentAxis, kWhite, {points, "run.els", rgb(255, 0, 0)}, {}};
    const WriteResult result =
        writeFigureFile(files, path(name), content, kDefaultFigureSize, FileSync::Skip);
    if (!result.ok()) {
      std::fprintf(stderr, "%s\n", result.message.c_str());
      std::exit(1);
    }
  }

  double bytes(const char* name) const {
    return static_cast<double>(QFileInfo(QString::fromStdString(path(name))).size());
  }

  QtFigureFiles files;
  QTemporaryDir dir;
  AxisRange timeAxis;
  AxisRange currentAxis;
  std::vector<MeasuredPoint> points;
};

FigureFixture& fixture() {
  static FigureFixture f;
  return f;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::map<std::string, double> gOurs;

void exportBenchmark(benchmark::State& state, const char* format) {
  FigureFixture& f = fixture();
  const std::string name = std::string("figure.") + format;
  f.exported(name.c_str());  // a first export: fonts loaded
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    f.exported(name.c_str());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    samples.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  gOurs[format] = median(samples);
  state.counters[std::string(format) + "_ms"] = gOurs[format];
  state.counters[std::string(format) + "_bytes"] = f.bytes(name.c_str());
}

void BM_FigureSvg(benchmark::State& state) { exportBenchmark(state, "svg"); }
void BM_FigurePng(benchmark::State& state) { exportBenchmark(state, "png"); }
void BM_FigurePdf(benchmark::State& state) { exportBenchmark(state, "pdf"); }
BENCHMARK(BM_FigureSvg)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FigurePng)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FigurePdf)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// matplotlib's savefig of the same line, 20 saves of each format.
std::map<std::string, double> matplotlibFigures() {
  const std::string script = std::string(TARNIVEX_BENCH_DIR) + "/figure_baseline.py";
  const char* python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string command = std::string(python) + " '" + script + "' 20 '" +
                              fixture().dir.path().toStdString() + "' 2>/dev/null";
  std::map<std::string, double> figures;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return figures;
  char name[64];
  double ms = 0;
  while (std::fscanf(pipe, "%63s %lf", name, &ms) == 2) figures[name] = ms;
  ::pclose(pipe);
  return figures;
}

void BM_MatplotlibBaseline(benchmark::State& state) {
  std::map<std::string, double> figures;
  for (auto _ : state) figures = matplotlibFigures();
  if (!figures.count("mpl_png")) {
    state.SkipWithError("matplotlib (python3-matplotlib) is not available");
    return;
  }
  for (const char* format : {"svg", "png", "pdf"}) {
    const double theirs = figures[std::string("mpl_") + format];
    state.counters[std::string("mpl_") + format + "_ms"] = theirs;
    if (gOurs.count(format)) {
      state.counters[std::string(format) + "_speedup"] = theirs / gOurs[format];
    }
  }
}
BENCHMARK(BM_MatplotlibBaseline)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnivex
