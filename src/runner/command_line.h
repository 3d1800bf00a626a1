#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/figure_canvas.h"
#include "printing/pdf_file.h"

namespace tarnivex {

// Exit statuses of tarnivex-run.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;  // a device or file error, with its message
inline constexpr int kExitUsage = 2;   // bad usage

// tarnivex-run with these arguments (those after the program name): a run
// of the instrument without a window, or a conversion of data files.
// Returns the exit status.
// --version prints version. --pdf prints through the printer that
// makePdfPrinter makes when a PDF is asked for, and --figure draws on what
// makeFigureFiles makes when a figure is; without one (a build without
// printing), that option is bad usage.
using PdfPrinterMaker = std::function<std::unique_ptr<PdfFilePrinter>()>;
using FigureFilesMaker = std::function<std::unique_ptr<FigureFiles>()>;
int runCommandLine(const std::vector<std::string>& arguments, std::string_view version,
                   const PdfPrinterMaker& makePdfPrinter,
                   const FigureFilesMaker& makeFigureFiles = {});

}  // namespace tarnivex
