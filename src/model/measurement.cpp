/*
 * Moves a measurement between its states: runStarted, loaded, recovered, saved and cleared first
 * set the points, flags and path they change and only then call the listener, so it reads the
 * finished state. addPoint and replacePoints call no listener.
 */
#include "model/measurement.h"

#include <filesystem>
#include <utility>

#include "platform/displayed_name.h"
#include "resources/program_messages.h"

namespace tarnivex {

std::string measurementTitle(const std::string& path) {
  // The title is UTF-8: the name as names are shown, whatever its bytes.
  return "Tarnivex - [" + displayedName(std::filesystem::path(path).filename().string()) + "]";
}

std::string Measurement::title() const {
  return untitled_ ? std::string(kProgramCaption) : measurementTitle(fileName_);
}

void Measurement::tellTitle() const {
  if (listener_ != nullptr) listener_->titleChanged(*this);
}

void Measurement::tellPoints() const {
  if (listener_ != nullptr) listener_->pointsReplaced(*this);
}

void Measurement::runStarted() {
  // clear keeps the vector's capacity, so the room reserved for the points is still there for the
  // new run.
  points_.clear();
  dataModified_ = true;
  untitled_ = true;
  tellPoints();
  tellTitle();
}

void Measurement::addPoint(const MeasuredPoint& point) {
  points_.push_back(point);
  dataModified_ = true;
}

void Measurement::loaded(std::vector<MeasuredPoint> points, std::string path) {
  replacePoints(std::move(points));
  fileName_ = std::move(path);
  untitled_ = false;
  dataModified_ = false;
  tellPoints();
  tellTitle();
}

void Measurement::recovered(std::vector<MeasuredPoint> points) {
  replacePoints(std::move(points));
  dataModified_ = true;
  untitled_ = true;
  tellPoints();
  tellTitle();
}

void Measurement::saved(std::string path) {
  fileName_ = std::move(path);
  untitled_ = false;
  dataModified_ = false;
  // The points are the same as before, so only the title is told.
  tellTitle();
}

void Measurement::cleared() {
  points_.clear();
  dataModified_ = false;
  untitled_ = true;
  tellPoints();
  tellTitle();
}

void Measurement::replacePoints(std::vector<MeasuredPoint> points) {
  points_ = std::move(points);
  // The vector moved in brings its own capacity, perhaps just enough for 500 points; reserving
  // again lets addPoint grow it to kPointRoom without reallocating.
  points_.reserve(kPointRoom);
}

}  // namespace tarnivex
