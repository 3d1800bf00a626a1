/*
 * Checks how a path's extension picks a figure format, how a size text is read and written, and
 * how a figure is saved to disk. Saving runs through a recording test double that can refuse to
 * supply a document and remembers the format last asked for. The failing saves come first, two of
 * them aimed at an existing old.png; the same path is then overwritten, which shows that the path
 * itself was not what stopped them.
 */
#include "printing/figure_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "files/file_test_support.h"
#include "support/axis_ranges.h"
#include "support/recording_figure.h"

namespace tarnivex {
namespace {

TEST(FigureFile, TheExtensionChoosesTheFormatAndASizeIsWidthByHeight) {
  // Case does not matter, and only the part after the last dot of the file name counts: "a.b.Pdf"
  // is a PDF, while "/d/x.svg/run" has its dot in a folder name and gives no format.
  const struct {
    const char* path;
    std::optional<FigureFormat> format;
  } formats[] = {{"/d/run.svg", FigureFormat::Svg}, {"run.PNG", FigureFormat::Png},
                 {"a.b.Pdf", FigureFormat::Pdf},    {"run.jpg", std::nullopt},
                 {"/d/svg", std::nullopt},          {"/d/x.svg/run", std::nullopt}};
  for (const auto& f : formats) EXPECT_EQ(figureFormatOf(f.path), f.format) << f.path;

  // Both limits, 4 and 50, are allowed, and spaces or a capital X may stand between the numbers.
  // "50x3.99" fails on its height alone, "16x10cm" on the text after it.
  const struct {
    const char* text;
    std::optional<FigureSize> size;
  } sizes[] = {{"16x10", FigureSize{16, 10}}, {"8.5 x 6", FigureSize{8.5, 6}},
               {"4X50", FigureSize{4, 50}},   {"50x3.99", std::nullopt},
               {"16", std::nullopt},          {"16x10cm", std::nullopt}};
  for (const auto& s : sizes) EXPECT_EQ(parseFigureSize(s.text), s.size) << s.text;
  EXPECT_EQ(figureSizeText({16, 10}), "16x10");
  EXPECT_EQ(figureSizeText({8.5, 6.25}), "8.5x6.25");
  EXPECT_EQ(parseFigureSize(figureSizeText({8.5, 6.25})), (FigureSize{8.5, 6.25}));
}

// A figure is written whole or not at all, and what stopped it is said,
// naming the file.
TEST(FigureFile, AFigureThatCannotBeWrittenIsNamedWithWhy) {
  testing::TempDir dir;
  const AxisRange time = testing::parsedAxis(false, "0", "100 s");
  const AxisRange current = testing::parsedAxis(true, "-1", "1 uA");
  // Neither points nor overlays are needed: the axes alone give the text looked for at the end.
  const FigureContent content{time, current, kWhite, {{}, "run.els", kBlack}, {}};
  std::ofstream(dir.file("old.png")) << "old figure";
  const std::string unchanged = ". Any earlier file of that name is unchanged.";
  const struct {
    std::string path;
    FigureSize size;
    bool refuse;
    std::string message;
  } cases[] = {
      {dir.file("run.jpg"), kDefaultFigureSize, false,
       "Cannot save the figure \"" + dir.file("run.jpg") +
           "\": its name ends neither in .svg, nor in .png, nor in .pdf" + unchanged},
      {dir.file("old.png"),
       {60, 10},
       false,
       "Cannot save the figure \"" + dir.file("old.png") +
           "\": a figure is from 4 to 50 cm wide and high, not 60x10 cm" + unchanged},
      {dir.file("old.png"), kDefaultFigureSize, true,
       "Cannot save the figure \"" + dir.file("old.png") +
           "\": no PNG document could be made for it" + unchanged},
      {dir.file("gone/run.svg"), kDefaultFigureSize, false,
       "Cannot save the figure \"" + dir.file("gone/run.svg") + "\": "},
  };
  // Only the start of each message is compared, because the last case leaves open the reason after
  // the colon. The common ending is therefore checked separately.
  for (const auto& c : cases) {
    testing::RecordingFigureFiles files;
    files.refuse = c.refuse;
    const WriteResult result = writeFigureFile(files, c.path, content, c.size, FileSync::Skip);
    EXPECT_EQ(result.outcome, WriteOutcome::Failed);
    EXPECT_EQ(result.message.substr(0, c.message.size()), c.message);
    EXPECT_TRUE(result.message.ends_with(unchanged)) << result.message;
  }
  // Two of the refused saves named this file, so its content must still be what was put there
  // before the loop.
  std::ifstream old(dir.file("old.png"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old figure");

  // Written: the document of the format asked for, its bytes in the file.
  testing::RecordingFigureFiles files;
  ASSERT_TRUE(
      writeFigureFile(files, dir.file("old.png"), content, kDefaultFigureSize, FileSync::Skip)
          .ok());
  EXPECT_EQ(files.latestFormat, FigureFormat::Png);
  std::ifstream written(dir.file("old.png"));
  const std::string text(std::istreambuf_iterator<char>(written), {});
  // The title is built from the current axis, so finding it shows that the drawn content reached
  // the file.
  EXPECT_NE(text.find("Current / uA\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace tarnivex
