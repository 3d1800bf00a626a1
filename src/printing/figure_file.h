#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_result.h"
#include "platform/figure_canvas.h"
#include "printing/figure.h"

namespace tarnivex {

// The format a figure file's name asks for by its extension (".svg",
// ".png" or ".pdf", in any case); none for another one.
std::optional<FigureFormat> figureFormatOf(std::string_view path);

// "SVG", "PNG" or "PDF".
std::string_view figureFormatName(FigureFormat format);

// A size as typed: width and height in centimetres, "16x10" or "8.5 x 6"
// ("x" or "X", blanks around it, a decimal point), each from kFigureMinCm to
// kFigureMaxCm. None for anything else.
std::optional<FigureSize> parseFigureSize(std::string_view text);
// The size as parseFigureSize reads it back: "16x10", "8.5x6".
std::string figureSizeText(FigureSize size);
// Each side from kFigureMinCm to kFigureMaxCm.
bool figureSizeAllowed(FigureSize size);
// What a size must be, for messages: "from 4 to 50 cm".
std::string figureSizeLimitsText();

// The figure of content drawn at size in the format that the extension of
// path names, in a document of files, whose bytes then replace the file at
// path safely: path is the old file or the whole new one, never a figure
// half-written, and a write that fails is seen. Failed with the reason,
// naming the file, otherwise (also for a name without one of the three
// extensions and a size out of its limits).
WriteResult writeFigureFile(FigureFiles& files, const std::string& path,
                            const FigureContent& content, FigureSize size = kDefaultFigureSize,
                            FileSync sync = FileSync::Durable);

}  // namespace tarnivex
