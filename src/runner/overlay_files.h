#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/measured_point.h"
#include "platform/color.h"
#include "printing/figure.h"

namespace tarnivex {

// The data files a figure draws behind the measurement: only their points,
// and their names for the legend.
class OverlayFiles {
 public:
  // Reads every file whole and checked, as Open reads a data file. Why the
  // first that cannot be read fails, naming it; empty when all were read.
  std::optional<std::string> load(const std::vector<std::string>& paths);

  // The overlays as curves of a figure over that background beside a
  // measurement's curve of that line colour, each in its colour of the
  // overlay palette. They show the points held here.
  std::vector<FigureCurve> curves(Color background, Color lineColor) const;

 private:
  struct Overlay {
    std::string name;
    std::vector<MeasuredPoint> points;
  };
  std::vector<Overlay> overlays_;
};

}  // namespace tarnivex
