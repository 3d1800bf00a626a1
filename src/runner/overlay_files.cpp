/*
 * Reads the data files that a figure draws behind a measurement, keeps their names and points, and
 * builds the figure's curves from them on request.
 */
#include "runner/overlay_files.h"

#include <filesystem>
#include <utility>

#include "display/overlay_palette.h"
#include "files/measurement_file.h"
#include "platform/displayed_name.h"

namespace tarnivex {

std::optional<std::string> OverlayFiles::load(const std::vector<std::string>& paths) {
  // A new load replaces what an earlier one held; when a file fails, the ones read before it stay
  // held.
  overlays_.clear();
  for (const std::string& path : paths) {
    MeasurementLoad loaded = loadMeasurementFile(path);
    if (!loaded.ok()) return "--overlay: " + loaded.message;
    overlays_.push_back({displayedName(std::filesystem::path(path).filename().string()),
                         std::move(loaded.data->points)});
  }
  return std::nullopt;
}

std::vector<FigureCurve> OverlayFiles::curves(Color background, Color lineColor) const {
  std::vector<FigureCurve> curves;
  for (std::size_t i = 0; i < overlays_.size(); ++i) {
    curves.push_back(
        {overlays_[i].points, overlays_[i].name, overlayColor(i, background, lineColor)});
  }
  return curves;
}

}  // namespace tarnivex
