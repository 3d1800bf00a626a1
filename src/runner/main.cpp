// tarnivex-run: measurements and conversions from the command line, without
// a window or a display.
#include <string>
#include <vector>

#include "runner/command_line.h"
#ifdef TARNIVEX_RUNNER_PRINTING
#include "platform/qt/qt_figure_files.h"
#include "platform/qt/qt_pdf_files.h"
#endif

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  tarnivex::PdfPrinterMaker makePdfPrinter;
  tarnivex::FigureFilesMaker makeFigureFiles;
#ifdef TARNIVEX_RUNNER_PRINTING
  // The Qt printing system, started only when a PDF is asked for, and Qt's
  // painters, started only when a figure is.
  makePdfPrinter = [] { return std::make_unique<tarnivex::QtPdfFiles>(); };
  makeFigureFiles = [] { return std::make_unique<tarnivex::QtFigureFiles>(); };
#endif
  return tarnivex::runCommandLine(arguments, TARNIVEX_VERSION, makePdfPrinter, makeFigureFiles);
}
