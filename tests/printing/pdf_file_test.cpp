/*
 * Checks that printing a measurement to a PDF file either puts a whole page in place or leaves the
 * old file as it was. Failures come from two sides: a scripted printer that refuses a document or
 * fails at a chosen drawing step, and a small mounted disk that is full or read-only. Each case
 * writes an old file, prints over it, then compares the result, the file's bytes and the folder's
 * entries.
 */
#include "printing/pdf_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/file_test_support.h"
#include "support/scripted_drawing.h"
#include "support/small_file_system.h"
#include "values/value_text.h"

namespace tarnivex {
namespace {

using testing::DrawLog;
using testing::DrawOp;
using testing::readBytes;
using testing::ScriptedPdfDocument;
using testing::SmallFileSystem;
using testing::TempDir;
using testing::writeBytes;

// Starts like a PDF but has a space where a printed page has a line break after "%PDF-1.4", so
// isPage cannot take it for a new page.
const std::vector<std::uint8_t> kOldFile = {'%', 'P', 'D', 'F', '-', '1',
                                            '.', '4', ' ', 'o', 'l', 'd'};

// Hands out documents that record into one log. The log belongs to the printer, not the document,
// so a test can still read it once printing is over.
class ScriptedPdfPrinter final : public PdfFilePrinter {
 public:
  std::unique_ptr<PdfDocument> newDocument() override {
    if (refuse) return nullptr;
    auto document =
        std::make_unique<ScriptedPdfDocument>(log, Size{2480, 3508}, Resolution{300, 300});
    // The failure is set on the document before it is handed out, so that even its first step,
    // StartDocument, can fail.
    if (failAt) document->scripted().failAt(*failAt);
    return document;
  }
  DrawLog log;
  bool refuse = false;
  std::optional<DrawOp> failAt;
};

class PdfFileTest : public ::testing::Test {
 protected:
  // The axes are parsed from the default settings' own texts, so they agree with the settings
  // passed along with them in print.
  PdfFileTest() {
    parseTimeAxis(settings.timeAxis, timeAxis);
    parseCurrentAxis(settings.currentAxis, currentAxis);
  }
  WriteResult print(ScriptedPdfPrinter& printer, const std::string& path,
                    FileSync sync = FileSync::Skip) {
    return printPdfFile(printer, path, {settings, timeAxis, currentAxis, points, "run.els", false},
                        sync);
  }
  static bool isPage(const std::vector<std::uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    return text.starts_with("%PDF-1.4\n% a page of ") && text.ends_with("%%EOF\n");
  }

  Settings settings = defaultSettings();
  AxisRange timeAxis;
  AxisRange currentAxis;
  std::vector<MeasuredPoint> points = {{Real6::of(1), Real6::of(5e-7L)}};
};

// The page is made in memory; only a whole page replaces the old file, and
// nothing else is left in its folder either way.
TEST_F(PdfFileTest, OnlyAWholePageReplacesTheOldFile) {
  // A null reason marks the case that must succeed; the others give the exact reason expected in
  // the message.
  const struct {
    const char* name;
    bool refuse;
    std::optional<DrawOp> failAt;
    const char* why;
  } cases[] = {
      {"printed", false, std::nullopt, nullptr},
      {"no document", true, std::nullopt, "no PDF document could be made for the page"},
      {"job refused", false, DrawOp::StartDocument, "the page could not be printed"},
      {"job not finished", false, DrawOp::EndDocument, "the page could not be printed"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file("run.pdf");
    writeBytes(path, kOldFile);
    ScriptedPdfPrinter printer;
    printer.refuse = c.refuse;
    printer.failAt = c.failAt;

    const WriteResult result = print(printer, path);

    EXPECT_EQ(result.ok(), c.why == nullptr) << c.name;
    if (c.why == nullptr) {
      EXPECT_TRUE(isPage(readBytes(path))) << c.name;
    } else {
      EXPECT_EQ(readBytes(path), kOldFile) << c.name;
      EXPECT_EQ(result.message, "Cannot save the PDF file \"" + path + "\": " + c.why +
                                    ". Any earlier file of that name is unchanged.")
          << c.name;
    }
    // A leftover temporary file would show up here as a second entry.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"run.pdf"}) << c.name;
    // Drawing contexts must be released on the failing paths as well as after a finished page.
    EXPECT_EQ(printer.log.contextsAlive, 0) << c.name;
  }
}

// A disk without room, or mounted read-only: the write fails where it
// happens, the old file keeps every byte, and the message names the file
// and the system's reason.
TEST_F(PdfFileTest, AFullOrReadOnlyDiskLeavesTheOldFileAndNamesIt) {
  const struct {
    const char* name;
    bool readOnly;
    const char* why;
  } cases[] = {
      {"full", false, "writing failed: No space left on device"},
      {"read-only", true, "Read-only file system"},
  };
  for (const auto& c : cases) {
    SmallFileSystem disk;
    // Mounting needs rights that the test run may lack; the test is then skipped instead of
    // failing.
    if (!disk.mounted()) {
      GTEST_SKIP() << "no permission to mount a small file system";
    }
    const std::string path = disk.file("run.pdf");
    // The old file has to be written while the disk still has room and accepts writes; only then
    // is the disk filled or made read-only.
    writeBytes(path, kOldFile);
    ASSERT_TRUE(c.readOnly ? disk.makeReadOnly() : disk.fill()) << c.name;
    ScriptedPdfPrinter printer;

    // Unlike the other test, this one asks for a durable write, on a real file system.
    const WriteResult result = print(printer, path, FileSync::Durable);

    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.message, "Cannot save the PDF file \"" + path + "\": " + c.why +
                                  ". Any earlier file of that name is unchanged.")
        << c.name;
    EXPECT_EQ(readBytes(path), kOldFile) << c.name;
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(disk.path())) {
      left.push_back(e.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    // "filler" is what used up the room on the full disk, so it is expected there; any further
    // name would be a remnant of the failed save.
    EXPECT_EQ(left, (c.readOnly ? std::vector<std::string>{"run.pdf"}
                                : std::vector<std::string>{"filler", "run.pdf"}))
        << c.name;
  }
}

}  // namespace
}  // namespace tarnivex
