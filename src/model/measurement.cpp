#include "model/measurement.h"

#include <utility>

namespace tarnivex {

void Measurement::addPoint(const MeasuredPoint& point) {
  points_.push_back(point);
  dataModified_ = true;
}

void Measurement::replacePoints(std::vector<MeasuredPoint> points) {
  points_ = std::move(points);
  points_.reserve(kPointRoom);
}

}  // namespace tarnivex
