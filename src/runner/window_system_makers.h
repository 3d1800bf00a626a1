#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/figure_canvas.h"
#include "platform/print_dialog.h"

namespace tarnivex {

// The outputs of tarnivex-run that need the window system. The runner links
// no library of it: these makers live in a library of the program's own,
// kWindowSystemLibraryFile in its module directory, which the runner loads
// only when one of these outputs is asked for (--pdf, --figure). The library exports
// one C function, kWindowSystemMakersSymbol, that returns its set of makers.
//
// The library is built from the same sources as the runner and hands it C++
// objects, so it must come from the same build: `size` and `programVersion`
// are checked before any maker is used. Another output of this kind is one
// more maker field here, one more entry in the library's set
// (runner/window_system_module.cpp) and one more line in missingMaker().
struct WindowSystemMakers {
  // sizeof(WindowSystemMakers) of the library's build; first, so that it can
  // be read in a library built with another set of makers.
  std::size_t size = sizeof(WindowSystemMakers);
  // The version of the program the library belongs to.
  const char* programVersion = nullptr;

  // The printer of --pdf: PDF documents on the offscreen platform, with no
  // display opened.
  std::unique_ptr<PdfFilePrinter> (*makePdfPrinter)() = nullptr;
  // What draws the figures of --figure (SVG, PNG, PDF), with no display
  // opened either.
  std::unique_ptr<FigureFiles> (*makeFigureFiles)() = nullptr;
};

// The file of the library in the module directory.
inline constexpr std::string_view kWindowSystemLibraryFile = "libtarnivex_run_qt.so";
// The C function it exports: const WindowSystemMakers* (void).
#define TARNIVEX_WINDOW_SYSTEM_MAKERS_SYMBOL "tarnivexWindowSystemMakers"
inline constexpr std::string_view kWindowSystemMakersSymbol = TARNIVEX_WINDOW_SYSTEM_MAKERS_SYMBOL;
using WindowSystemMakersFn = const WindowSystemMakers* (*)();

// The name of the first maker the set lacks; empty when it has every one.
inline std::string_view missingMaker(const WindowSystemMakers& makers) {
  if (makers.makePdfPrinter == nullptr) return "makePdfPrinter";
  if (makers.makeFigureFiles == nullptr) return "makeFigureFiles";
  return {};
}

}  // namespace tarnivex
