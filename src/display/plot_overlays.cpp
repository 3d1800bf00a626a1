/*
 * Keeps the list of overlay curves: a refused file leaves the list as it was, an accepted one goes
 * to its end.
 */
#include "display/plot_overlays.h"

#include <algorithm>
#include <utility>

#include "platform/displayed_name.h"

namespace tarnivex {

PlotOverlays::AddResult PlotOverlays::add(std::string path, std::vector<MeasuredPoint> points) {
  if (full()) return AddResult::Full;
  if (std::any_of(entries_.begin(), entries_.end(),
                  [&](const PlotOverlay& overlay) { return overlay.path == path; })) {
    return AddResult::AlreadyShown;
  }
  // Without a slash the whole path is the name; "runs/a.dat" has its slash at 4, so "a.dat" goes
  // to displayedName, before path is moved away below.
  const std::size_t slash = path.rfind('/');
  std::string name =
      displayedName(slash == std::string::npos ? path : std::string_view(path).substr(slash + 1));
  entries_.push_back(PlotOverlay{std::move(path), std::move(name), std::move(points)});
  return AddResult::Added;
}

std::vector<std::string> PlotOverlays::paths() const {
  std::vector<std::string> paths;
  paths.reserve(entries_.size());
  for (const PlotOverlay& overlay : entries_) paths.push_back(overlay.path);
  return paths;
}

}  // namespace tarnivex
