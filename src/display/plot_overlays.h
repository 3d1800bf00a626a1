#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "display/overlay_palette.h"
#include "model/measured_point.h"

namespace tarnivex {

// A saved measurement drawn behind the measurement's own curve: only its
// points, read from its data file; nothing of its header is used.
struct PlotOverlay {
  // The data file, as the system's bytes.
  std::string path;
  // Its name without the folder, as the program shows names (UTF-8).
  std::string name;
  std::vector<MeasuredPoint> points;
};

// The overlays of the plot, in the order they were added: the only writer
// of that list. Each overlay's colour follows from its place in the list.
class PlotOverlays {
 public:
  enum class AddResult {
    Added,
    Full,          // kMaxOverlays (overlay_palette.h) are shown already
    AlreadyShown,  // a file of that path is one of them
  };

  AddResult add(std::string path, std::vector<MeasuredPoint> points);
  void clear() { entries_.clear(); }

  const std::vector<PlotOverlay>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  bool full() const { return entries_.size() >= kMaxOverlays; }
  // The files, in order.
  std::vector<std::string> paths() const;

 private:
  std::vector<PlotOverlay> entries_;
};

}  // namespace tarnivex
