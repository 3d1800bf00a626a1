// File, Export figure: the file asked for, the size asked for and kept in
// the workspace file, the figure of the curve and the overlays written
// through the figure documents the program is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/measurement_header.h"
#include "files/measurement_stream.h"
#include "files/settings.h"
#include "files/workspace_file.h"
#include "resources/command_ids.h"
#include "resources/figure_size_dialog_template.h"
#include "support/window_test.h"

namespace tarnivex {
namespace {

using testing::ScriptedDialog;

constexpr Color kFigureRed = rgb(255, 0, 0);
constexpr Color kOrange = rgb(230, 159, 0);
constexpr Color kSkyBlue = rgb(86, 180, 233);

// Figure documents that keep what was drawn on them: the colours of the
// lines with the number of their points, and the texts. A document's file
// is a line naming its format and size.
class RecordingFigureFiles final : public FigureFiles {
 public:
  struct Drawn {
    FigureFormat format = FigureFormat::Svg;
    double widthCm = 0;
    double heightCm = 0;
    std::map<Color, std::size_t> linePoints;
    std::vector<std::string> texts;
  };

  std::unique_ptr<FigureDocument> newDocument(FigureFormat format, double widthCm,
                                              double heightCm) override {
    drawn.push_back({format, widthCm, heightCm, {}, {}});
    return std::make_unique<Document>(drawn.back());
  }

  std::vector<Drawn> drawn;

 private:
  class Document final : public FigureDocument, public FigureCanvas {
   public:
    explicit Document(Drawn& drawn) : drawn_(drawn) {}
    FigureCanvas& canvas() override { return *this; }
    std::vector<std::uint8_t> finish() override {
      const std::string text = "figure " + std::to_string(static_cast<int>(drawn_.format)) + "\n";
      return {text.begin(), text.end()};
    }
    void fillRect(const FigureRect&, Color) override {}
    void strokeRect(const FigureRect&, Color, double) override {}
    void polyline(std::span<const FigurePoint> points, Color color, double) override {
      drawn_.linePoints[color] += points.size();
    }
    void text(FigurePoint, const FigureText& text) override {
      drawn_.texts.emplace_back(text.text);
    }
    FigureExtent textExtent(std::string_view text, double sizePoints) override {
      return {0.6 * sizePoints * kFigureDotsPerPoint * static_cast<double>(text.size()),
              1.2 * sizePoints * kFigureDotsPerPoint};
    }

   private:
    Drawn& drawn_;
  };
};

std::vector<MeasuredPoint> flatFigurePoints(long double current) {
  std::vector<MeasuredPoint> points;
  for (int i = 1; i <= 99; ++i) points.push_back({Real6::of(i), Real6::of(current)});
  return points;
}

class FigureCommandsTest : public WindowTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder.file("runs"));
    saveDataFile("runs/above.els", flatFigurePoints(5e-7L));
    saveDataFile("runs/below.els", flatFigurePoints(-5e-7L));
  }
  void begin() {
    start();
    window->setFigureFiles([this]() -> FigureFiles& { return files; });
  }
  void saveDataFile(const std::string& name, const std::vector<MeasuredPoint>& points) {
    writeFile(name, *encodeMeasurement(points, headerFromSettings(Settings{})));
  }
  void addOverlay(const std::string& name) {
    choose(name);
    command(command::kAddOverlay);
  }
  // The next figure size dialog: what it shows, then the size typed and OK,
  // or Cancel when width is empty.
  void sizeDialog(std::string width, std::string height) {
    platform.expectDialog("FIGURE_SIZE", [this, width, height](ScriptedDialog& d) {
      shownSize = d.text(kFigureWidthEditId) + " x " + d.text(kFigureHeightEditId);
      if (width.empty()) {
        d.pressCancel();
        return;
      }
      d.type(kFigureWidthEditId, width);
      d.type(kFigureHeightEditId, height);
      d.pressOk();
    });
  }
  std::string workspaceValue(const std::string& key) {
    return WorkspaceFile::loadFile(folder.file(std::string(kWorkspaceFileName)))
        .workspace.value(key)
        .value_or("<none>");
  }

  RecordingFigureFiles files;
  std::string shownSize;
};

TEST_F(FigureCommandsTest, TheFigureOfTheCurveAndTheOverlaysIsWrittenAtTheSizeAskedFor) {
  begin();
  window->measurement().replacePoints(flatFigurePoints(0));
  addOverlay("runs/above.els");
  addOverlay("runs/below.els");
  const Settings settings = window->setup().settings();
  const std::string current = platform.systemServices.current;

  // A name without a figure extension, the PNG type chosen.
  choose("runs/figure", 2);
  sizeDialog("20", "12.5");
  command(command::kExportFigure);

  const auto& dialog = platform.fileDialogs.back();
  EXPECT_TRUE(dialog.save);
  ASSERT_EQ(dialog.request.filters.size(), 3u);
  EXPECT_EQ(dialog.request.filters[0].pattern, "*.svg");
  EXPECT_EQ(dialog.request.filters[1].pattern, "*.png");
  EXPECT_EQ(dialog.request.filters[2].pattern, "*.pdf");
  EXPECT_EQ(dialog.request.fileName, "Tarnivex.svg");
  EXPECT_TRUE(dialog.request.confirmOverwrite);
  EXPECT_EQ(shownSize, "16 x 10");
  EXPECT_TRUE(platform.messageBoxes.empty());

  ASSERT_EQ(files.drawn.size(), 1u);
  const RecordingFigureFiles::Drawn& drawn = files.drawn[0];
  EXPECT_EQ(drawn.format, FigureFormat::Png);
  EXPECT_EQ(drawn.widthCm, 20);
  EXPECT_EQ(drawn.heightCm, 12.5);
  // The curve and each overlay in the colours of the window's plot.
  for (Color color : {kFigureRed, kOrange, kSkyBlue}) EXPECT_GE(drawn.linePoints.count(color), 1u);
  for (const char* name : {"Unsaved measurement", "above.els", "below.els"}) {
    EXPECT_NE(std::find(drawn.texts.begin(), drawn.texts.end(), name), drawn.texts.end()) << name;
  }
  EXPECT_EQ(bytesOf("runs/figure.png"),
            (std::vector<std::uint8_t>{'f', 'i', 'g', 'u', 'r', 'e', ' ', '1', '\n'}));
  // Kept for the next figure; nothing else changed.
  EXPECT_EQ(workspaceValue("figure.width_cm"), "20");
  EXPECT_EQ(workspaceValue("figure.height_cm"), "12.5");
  EXPECT_EQ(window->setup().settings(), settings);
  EXPECT_EQ(platform.systemServices.current, current);
  EXPECT_FALSE(window->measurement().dataModified());

  // The next export starts with the same type in the same folder.
  cancelDialog();
  command(command::kExportFigure);
  EXPECT_EQ(platform.fileDialogs.back().request.filterIndex, 2);
  EXPECT_EQ(platform.fileDialogs.back().request.initialDirectory, folder.file("runs"));
  EXPECT_EQ(platform.fileDialogs.back().request.fileName, "Tarnivex.png");

  // The size is offered again after a restart; the name's extension, not
  // the type chosen, decides the format.
  window.reset();
  begin();
  choose("runs/again.pdf", 1);
  sizeDialog("8.5", "6");
  command(command::kExportFigure);
  EXPECT_EQ(shownSize, "20 x 12.5");
  ASSERT_EQ(files.drawn.size(), 2u);
  EXPECT_EQ(files.drawn[1].format, FigureFormat::Pdf);
  EXPECT_TRUE(exists("runs/again.pdf"));
}

TEST_F(FigureCommandsTest, ACancelledOrRefusedExportWritesNothingAndAFailedOneSaysWhy) {
  begin();
  // Cancel in the size dialog.
  choose("figure.svg");
  sizeDialog("", "");
  command(command::kExportFigure);
  EXPECT_TRUE(files.drawn.empty());
  EXPECT_FALSE(exists("figure.svg"));

  // A name the type's extension makes into one that exists: asked first.
  writeFile("old.svg", std::vector<std::uint8_t>{'o', 'l', 'd'});
  choose("old", 1);
  platform.messageAnswers.push_back(MessageAnswer::No);
  command(command::kExportFigure);
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text,
            "The file \"" + folder.file("old.svg") + "\" exists already. Replace it?");
  EXPECT_EQ(bytesOf("old.svg"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_TRUE(files.drawn.empty());

  // A folder that is not there.
  platform.messageBoxes.clear();
  choose("gone/figure.svg");
  sizeDialog("16", "10");
  command(command::kExportFigure);
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text.rfind(
                "Cannot save the figure \"" + folder.file("gone/figure.svg") + "\": ", 0),
            0u)
      << platform.messageBoxes[0].text;
  EXPECT_EQ(platform.messageBoxes[0].caption, "Tarnivex");
}

TEST_F(FigureCommandsTest, AFigureSizeInTheWorkspaceThatCannotBeUsedIsSaidAtStart) {
  folder.write(std::string(kWorkspaceFileName), "figure.width_cm = wide\nfigure.height_cm = 12\n");
  begin();
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text,
            "The workspace file \"" + folder.file(std::string(kWorkspaceFileName)) +
                "\" cannot be used for figure.width_cm: \"wide\" is not a length from 4 to 50 "
                "cm. The default is used.");
  choose("figure.svg");
  sizeDialog("", "");
  command(command::kExportFigure);
  EXPECT_EQ(shownSize, "16 x 12");
}

}  // namespace
}  // namespace tarnivex
