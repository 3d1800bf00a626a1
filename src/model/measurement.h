#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/measured_point.h"

namespace tarnivex {

class Measurement;

// Told after each transition that names the measurement's file or takes the
// name away (a run started, loaded, recovered, saved, cleared): the title
// may have changed. Those that replace the points (a run started, loaded,
// recovered, cleared) say so first; a run's new points are not told here.
class MeasurementListener {
 public:
  virtual ~MeasurementListener() = default;
  virtual void pointsReplaced(const Measurement& measurement) { (void)measurement; }
  virtual void titleChanged(const Measurement& measurement) = 0;
};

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

  // The window title: the program's caption while untitled, otherwise
  // measurementTitle() of the data file.
  std::string title() const;
  // The one listener told of a new title; none when null.
  void setListener(MeasurementListener* listener) { listener_ = listener; }

  // ---- What happens to a measurement ----
  // A run started: no points yet, unsaved and untitled until it is saved.
  void runStarted();
  // A new point of a run; the measurement is then unsaved.
  void addPoint(const MeasuredPoint& point);
  // The points of the data file at path: titled by it and saved.
  void loaded(std::vector<MeasuredPoint> points, std::string path);
  // The points of a run journal offered back: unsaved and untitled.
  void recovered(std::vector<MeasuredPoint> points);
  // The points are in the data file at path: titled by it and saved.
  void saved(std::string path);
  // No points and nothing to save (New, Open, the close-down); untitled.
  // The file name stays, unused while untitled.
  void cleared();

  // ---- For tests that set up a state directly ----
  // The points replaced; the flags and the file name stay as they are.
  void replacePoints(std::vector<MeasuredPoint> points);
  void setDataModified(bool modified) { dataModified_ = modified; }

 private:
  std::vector<MeasuredPoint> points_;
  bool dataModified_ = false;
  bool untitled_ = true;
  std::string fileName_;
  MeasurementListener* listener_ = nullptr;

  void tellTitle() const;
  void tellPoints() const;
};

// The window title of a measurement file: "Tarnivex - [" name "]", the name
// without its directory.
std::string measurementTitle(const std::string& path);

}  // namespace tarnivex
