/*
 * Derives the PDF path offered for a measurement and remembers it between prints, keyed by the
 * measurement's name.
 */
#include "printing/print_file_choice.h"

#include <filesystem>

namespace tarnivex {

namespace {

constexpr std::string_view kUntitledPdfName = "Tarnivex.pdf";

}  // namespace

std::string measurementPdfFile(std::string_view fileName, bool untitled,
                               const std::string& currentDirectory) {
  const std::filesystem::path folder(currentDirectory);
  if (untitled || fileName.empty()) {
    return (folder / kUntitledPdfName).string();
  }
  std::filesystem::path file(fileName);
  if (file.is_relative()) file = folder / file;
  std::filesystem::path pdf = file;
  pdf.replace_extension(".pdf");
  // For "run.dat" the extension swap gives "run.pdf"; for "run.pdf" it changes nothing, so the
  // result becomes "run.pdf.pdf".
  if (pdf == file) pdf += ".pdf";
  return pdf.string();
}

std::string PrintFileChoice::offer(std::string_view fileName, bool untitled,
                                   const std::string& currentDirectory) {
  const std::string name = untitled ? std::string() : std::string(fileName);
  // The empty optional differs even from the untitled name "", so the first call computes a path.
  // A change of currentDirectory alone does not.
  if (!measurementName_ || *measurementName_ != name) {
    measurementName_ = name;
    file_ = measurementPdfFile(fileName, untitled, currentDirectory);
  }
  return file_;
}

}  // namespace tarnivex
