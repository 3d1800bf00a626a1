// libtarnivex_run_qt.so: the outputs of tarnivex-run that need the window
// system, on Qt. tarnivex-run loads it from its module directory only when
// one of them is asked for, so that every other command starts without Qt.
#include <memory>

#include "platform/qt/qt_figure_files.h"
#include "platform/qt/qt_pdf_files.h"
#include "runner/window_system_makers.h"

namespace tarnivex {
namespace {

// The Qt printing system, started when the first PDF document is made.
std::unique_ptr<PdfFilePrinter> makePdfPrinter() { return std::make_unique<QtPdfFiles>(); }
// Qt's painters on the offscreen platform, started when the first figure is
// drawn.
std::unique_ptr<FigureFiles> makeFigureFiles() { return std::make_unique<QtFigureFiles>(); }

constexpr WindowSystemMakers kMakers{
    .programVersion = TARNIVEX_VERSION,
    .makePdfPrinter = &makePdfPrinter,
    .makeFigureFiles = &makeFigureFiles,
};

}  // namespace
}  // namespace tarnivex

// The one symbol the library exports.
extern "C" __attribute__((visibility("default"))) const tarnivex::WindowSystemMakers*
tarnivexWindowSystemMakers() {
  return &tarnivex::kMakers;
}
