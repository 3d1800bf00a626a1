#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnivex {

// The file a print into a PDF file goes to when the user prints the
// measurement: its name with ".pdf" in its folder, relative names taken
// from currentDirectory; "Tarnivex.pdf" in currentDirectory for an untitled
// measurement. A data file whose own name ends in ".pdf" gets a second
// ".pdf", so that the page never replaces the measurement.
std::string measurementPdfFile(std::string_view fileName, bool untitled,
                               const std::string& currentDirectory);

// The output file the print dialog offers. At the first print of the
// program's run, and after the measurement's file name changed, it is the
// measurement's PDF file (measurementPdfFile); otherwise it is the file of
// the previous print into a file, as the dialog keeps the other choices of
// the previous print.
class PrintFileChoice {
 public:
  // The file to offer at this print.
  std::string offer(std::string_view fileName, bool untitled, const std::string& currentDirectory);
  // The user printed into `file`.
  void printedTo(const std::string& file) { file_ = file; }

 private:
  // The measurement's file name at the previous print ("" when untitled).
  std::optional<std::string> measurementName_;
  std::string file_;
};

}  // namespace tarnivex
