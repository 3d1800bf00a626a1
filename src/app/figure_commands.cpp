// File, Export figure: the plot as an SVG, PNG or PDF figure at a size in
// centimetres, with the overlays and the legend. The size is kept in the
// workspace file; nothing of the measurement, the set-up or the current
// folder changes.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_handlers.h"
#include "app/measurement_window.h"
#include "engine/measurement_outputs.h"
#include "files/file_result.h"
#include "printing/figure_file.h"
#include "printing/figure_size_dialog.h"
#include "resources/program_messages.h"

namespace tarnivex {

namespace {

constexpr std::string_view kWidthKey = "figure.width_cm";
constexpr std::string_view kHeightKey = "figure.height_cm";
// The file an untitled measurement's figure is offered as, before its
// extension.
constexpr std::string_view kUntitledFigureName = "Tarnivex";

// The side a workspace value gives, the default's when it has none; a value
// that cannot be used is said in problems (when given) and the default's
// side taken.
double sideOf(const WorkspaceFile& workspace, std::string_view key, double fallback,
              std::vector<StartupProblem>* problems) {
  const std::optional<std::string> text = workspace.value(key);
  if (!text) return fallback;
  if (const std::optional<double> cm = parseFigureLength(*text)) return *cm;
  if (problems) {
    problems->push_back(workspace.unusableValue(
        key, "\"" + *text + "\" is not a length " + figureSizeLimitsText()));
  }
  return fallback;
}

FigureSize figureSizeOf(const WorkspaceFile& workspace, std::vector<StartupProblem>* problems) {
  return {sideOf(workspace, kWidthKey, kDefaultFigureSize.widthCm, problems),
          sideOf(workspace, kHeightKey, kDefaultFigureSize.heightCm, problems)};
}

}  // namespace

void MeasurementWindow::checkFigureSize() { figureSizeOf(workspace_, &startupProblems_); }

void exportFigure(MeasurementWindow& window) {
  const Measurement& measurement = window.measurement();
  const Settings& settings = window.setup().settings();
  Platform& platform = window.platform();

  // Offered: the measurement's name in its folder, as the print offers it.
  std::string offered(kUntitledFigureName);
  std::string folder = settings.fileDirectory.str();
  if (!measurement.untitled() && !measurement.fileName().empty()) {
    const std::filesystem::path file(measurement.fileName());
    offered = file.stem().string();
    if (file.has_parent_path()) folder = file.parent_path().string();
  }
  const FileDialogs::FigureChoice choice = window.fileDialogs().chooseFigure(offered, folder);
  if (!choice.file.accepted) {
    window.redrawPlot();
    return;
  }
  const std::string& path = choice.file.path;
  // The dialog asked about the name typed, not about the one the type's
  // extension made of it.
  if (choice.extensionAdded && platform.system().fileExists(path)) {
    const MessageAnswer answer =
        platform.messageBox("The file " + quotedFileName(path) + " exists already. Replace it?",
                            kProgramCaption, MessageButtons::YesNo, MessageIcon::Question);
    if (answer != MessageAnswer::Yes) {
      window.redrawPlot();
      return;
    }
  }

  const std::optional<FigureSize> size =
      editFigureSize(platform, figureSizeOf(window.workspace(), nullptr));
  if (!size) {
    window.redrawPlot();
    return;
  }
  WriteResult kept = window.workspace().set(kWidthKey, figureLengthText(size->widthCm));
  if (kept.ok()) kept = window.workspace().set(kHeightKey, figureLengthText(size->heightCm));
  if (!kept.ok()) {
    window.fileView().reportProblem(kept.message +
                                    " The figure is written at this size all the same; the next "
                                    "start offers the size last written.");
  }

  const PlotView& plot = window.plotView();
  const std::vector<Color> colors = plot.overlayColors(settings.backgroundColor);
  std::vector<FigureCurve> overlays;
  for (std::size_t i = 0; i < plot.overlays().entries().size(); ++i) {
    const PlotOverlay& overlay = plot.overlays().entries()[i];
    overlays.push_back({overlay.points, overlay.name, colors[i]});
  }
  window.session().writeOutput(OutputKind::Figure, path, window.fileView(), {},
                               FigureRequest{overlays, *size, window.figureFiles()});
  window.redrawPlot();
}

}  // namespace tarnivex
