#include "printing/pdf_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/file_read.h"
#include "printing/print_measurement.h"

namespace tarnivex {

namespace {

// A new empty file in the temporary folder, removed again with its owner.
class ScratchFile {
 public:
  ScratchFile() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) folder = "/tmp";
    std::string pattern = (folder / "tarnivex-page-XXXXXX.pdf").string();
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) {
      reason_ = std::strerror(errno);
      return;
    }
    ::close(fd);
    path_ = pattern;
  }
  ~ScratchFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Empty when no file could be made; reason() then says why.
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

WriteResult failed(const std::string& path, const std::string& why) {
  return {WriteOutcome::Failed, "Cannot save the PDF file " + quotedFileName(path) + ": " + why +
                                    ". Any earlier file of that name is unchanged."};
}

}  // namespace

WriteResult printPdfFile(PdfFilePrinter& printer, const std::string& path,
                         const PrintedMeasurement& measurement, FileSync sync) {
  const ScratchFile scratch;
  if (scratch.path().empty()) {
    return failed(path, "no scratch file for the page (" + scratch.reason() + ")");
  }
  {
    // The context, with the font and pens made on it, lives for this job.
    std::unique_ptr<PrinterContext> job = printer.openPdf(scratch.path());
    if (job == nullptr || printPage(*job, false, measurement) != PrintOutcome::Printed) {
      return failed(path, "the page could not be printed");
    }
  }
  const FileReadResult page = readFileStart(scratch.path(), std::numeric_limits<int>::max());
  if (!page.ok || page.longer) {
    return failed(path, "the printed page could not be read back (" + page.reason + ")");
  }
  return saveFileBytes("PDF file", path, page.bytes, sync);
}

}  // namespace tarnivex
