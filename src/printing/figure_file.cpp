/*
 * Turns a figure into the bytes of an SVG, PNG or PDF file and has them saved, and converts figure
 * sizes to and from text. writeFigureFile takes the format from the path, lets drawFigure draw on
 * the canvas of a new document and hands the finished bytes to saveFileBytes. Its own refusals all
 * come before that last call, so nothing has been passed on for saving when they are returned.
 * Parsing, writing and the messages share one range check and one number format, which keeps the
 * limits and their wording in step.
 */
#include "printing/figure_file.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "values/value_text.h"

namespace tarnivex {

namespace {

std::string lowered(std::string_view text) {
  std::string low(text);
  for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return low;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A plain decimal number: digits with at most one point, nothing else.
std::optional<double> centimetres(std::string_view text) {
  text = trimmed(text);
  // The character test keeps signs, exponents and commas away from parseDecimal, so "-5", "1e1"
  // and "8,5" all give nothing.
  if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789.") != text.npos ||
      text.find('.') != text.rfind('.') || text == ".") {
    return std::nullopt;
  }
  const DecimalResult parsed = parseDecimal(text);
  if (!parsed.ok()) return std::nullopt;
  return static_cast<double>(parsed.value);
}

// A number without trailing zeros: "16", "8.5".
std::string shortNumber(double value) {
  std::string text = fixedText(value, 2);
  // Zeros are cut only when there is a point: "16.00" becomes "16." and then "16", while a text
  // such as "50" keeps its zero.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

// The last sentence of the message holds only while this is returned before saveFileBytes has run.
WriteResult failed(const std::string& path, const std::string& why) {
  return {WriteOutcome::Failed, "Cannot save the figure " + quotedFileName(path) + ": " + why +
                                    ". Any earlier file of that name is unchanged."};
}

}  // namespace

std::optional<FigureFormat> figureFormatOf(std::string_view path) {
  // Lowering makes ".PNG" match, and only the last extension counts: "a.svg.txt" has no format.
  const std::string extension =
      lowered(std::filesystem::path(std::string(path)).extension().string());
  if (extension == ".svg") return FigureFormat::Svg;
  if (extension == ".png") return FigureFormat::Png;
  if (extension == ".pdf") return FigureFormat::Pdf;
  return std::nullopt;
}

std::string_view figureFormatName(FigureFormat format) {
  switch (format) {
    case FigureFormat::Svg:
      return "SVG";
    case FigureFormat::Png:
      return "PNG";
    case FigureFormat::Pdf:
      return "PDF";
  }
  return "";
}

bool figureSizeAllowed(FigureSize size) {
  // Both limits themselves are allowed; a NaN fails the comparisons and is refused.
  const auto inside = [](double side) { return side >= kFigureMinCm && side <= kFigureMaxCm; };
  return inside(size.widthCm) && inside(size.heightCm);
}

std::string figureSizeLimitsText() {
  return "from " + shortNumber(kFigureMinCm) + " to " + shortNumber(kFigureMaxCm) + " cm";
}

std::optional<FigureSize> parseFigureSize(std::string_view text) {
  // The first x splits the text, so "16x10x2" leaves "10x2" as the height, which centimetres
  // refuses.
  const std::size_t by = text.find_first_of("xX");
  if (by == std::string_view::npos) return std::nullopt;
  const std::optional<double> width = centimetres(text.substr(0, by));
  const std::optional<double> height = centimetres(text.substr(by + 1));
  if (!width || !height) return std::nullopt;
  const FigureSize size{*width, *height};
  if (!figureSizeAllowed(size)) return std::nullopt;
  return size;
}

std::string figureSizeText(FigureSize size) {
  return shortNumber(size.widthCm) + "x" + shortNumber(size.heightCm);
}

WriteResult writeFigureFile(FigureFiles& files, const std::string& path,
                            const FigureContent& content, FigureSize size, FileSync sync) {
  const std::optional<FigureFormat> format = figureFormatOf(path);
  if (!format) return failed(path, "its name ends neither in .svg, nor in .png, nor in .pdf");
  if (!figureSizeAllowed(size)) {
    return failed(path, "a figure is " + figureSizeLimitsText() + " wide and high, not " +
                            figureSizeText(size) + " cm");
  }
  const std::unique_ptr<FigureDocument> document =
      files.newDocument(*format, size.widthCm, size.heightCm);
  if (document == nullptr) {
    return failed(
        path, "no " + std::string(figureFormatName(*format)) + " document could be made for it");
  }
  drawFigure(document->canvas(), content, size);
  // The bytes are taken once drawing is complete; an empty result stops here so that it cannot
  // replace an existing file.
  const std::vector<std::uint8_t> bytes = document->finish();
  if (bytes.empty()) return failed(path, "the figure came out empty");
  return saveFileBytes("figure", path, bytes, sync);
}

}  // namespace tarnivex
