#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/measured_point.h"

namespace tarnivex {

// The measurement in memory: its points, whether they changed since they
// were last saved or loaded, whether it has a data file of its own, and the
// path of that file. It is the only writer of these.
class Measurement {
 public:
  // Room reserved for the points; a run stops at 16000.
  static constexpr std::size_t kPointRoom = 16100;

  Measurement() { points_.reserve(kPointRoom); }

  const std::vector<MeasuredPoint>& points() const { return points_; }
  // Points that are not on disk yet.
  bool dataModified() const { return dataModified_; }
  // No data file of its own: Save asks for one.
  bool untitled() const { return untitled_; }
  // The data file with its directory; Save writes there wherever the current
  // directory has moved since.
  const std::string& fileName() const { return fileName_; }

  // A new point of a run; the measurement is then unsaved.
  void addPoint(const MeasuredPoint& point);
  // The points of a loaded file; the flags stay as they are.
  void replacePoints(std::vector<MeasuredPoint> points);
  // No points; the flags stay as they are.
  void clearPoints() { points_.clear(); }
  void setDataModified(bool modified) { dataModified_ = modified; }
  void setUntitled(bool untitled) { untitled_ = untitled; }
  void setFileName(std::string path) { fileName_ = std::move(path); }

 private:
  std::vector<MeasuredPoint> points_;
  bool dataModified_ = false;
  bool untitled_ = true;
  std::string fileName_;
};

}  // namespace tarnivex
