#include "printing/pdf_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "files/file_test_support.h"
#include "support/scripted_drawing.h"
#include "values/value_text.h"

namespace tarnivex {
namespace {

using testing::DrawLog;
using testing::DrawOp;
using testing::readBytes;
using testing::ScriptedDrawContext;
using testing::TempDir;
using testing::writeBytes;

const std::vector<std::uint8_t> kOldFile = {'o', 'l', 'd'};
const std::vector<std::uint8_t> kPage = {'%', 'P', 'D', 'F', '-', '1', '.', '4'};

// A printing system that writes the job's file when the job ends.
class PageContext final : public ScriptedDrawContext {
 public:
  PageContext(DrawLog& log, std::string path)
      : ScriptedDrawContext(log, {2480, 3508}, {300, 300}), path_(std::move(path)) {}
  bool endDocument() override {
    if (!ScriptedDrawContext::endDocument()) return false;
    writeBytes(path_, kPage);
    return true;
  }

 private:
  std::string path_;
};

class ScriptedPdfPrinter final : public PdfFilePrinter {
 public:
  std::unique_ptr<PrinterContext> openPdf(const std::string& path) override {
    opened = path;
    if (refuse) return nullptr;
    auto context = std::make_unique<PageContext>(log, path);
    if (failAt) context->failAt(*failAt);
    return context;
  }
  DrawLog log;
  bool refuse = false;
  std::optional<DrawOp> failAt;
  std::string opened;
};

// The page goes to a scratch file first; only a whole page replaces the
// old file, and the scratch file is gone afterwards either way.
TEST(PdfFile, OnlyAWholePageReplacesTheOldFile) {
  const struct {
    const char* name;
    bool refuse;
    std::optional<DrawOp> failAt;
  } cases[] = {
      {"printed", false, std::nullopt},
      {"no printer", true, std::nullopt},
      {"job refused", false, DrawOp::StartDocument},
      {"job not finished", false, DrawOp::EndDocument},
  };
  Settings settings = defaultSettings();
  AxisRange timeAxis;
  AxisRange currentAxis;
  ASSERT_TRUE(parseTimeAxis(settings.timeAxis, timeAxis));
  ASSERT_TRUE(parseCurrentAxis(settings.currentAxis, currentAxis));
  const std::vector<MeasuredPoint> points = {{Real6::of(1), Real6::of(5e-7L)}};
  for (const auto& c : cases) {
    TempDir dir;
    const std::string path = dir.file("run.pdf");
    writeBytes(path, kOldFile);
    ScriptedPdfPrinter printer;
    printer.refuse = c.refuse;
    printer.failAt = c.failAt;

    const WriteResult result = printPdfFile(
        printer, path, {settings, timeAxis, currentAxis, points, dir.file("run.els"), false},
        FileSync::Skip);

    const bool printed = !c.refuse && !c.failAt;
    EXPECT_EQ(result.ok(), printed) << c.name;
    EXPECT_EQ(readBytes(path), printed ? kPage : kOldFile) << c.name;
    if (!printed) {
      EXPECT_EQ(result.message, "Cannot save the PDF file \"" + path +
                                    "\": the page could not be printed. Any earlier file of "
                                    "that name is unchanged.")
          << c.name;
    }
    EXPECT_NE(printer.opened, path) << c.name;
    EXPECT_FALSE(std::filesystem::exists(printer.opened)) << c.name << ": " << printer.opened;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"run.pdf"}) << c.name;
  }
}

}  // namespace
}  // namespace tarnivex
