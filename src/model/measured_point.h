#pragma once

#include "values/real6.h"

namespace tarnivex {

// One sample of a run: run time in seconds and the current in amperes.
struct MeasuredPoint {
  Real6 time;
  Real6 current;
  friend bool operator==(const MeasuredPoint&, const MeasuredPoint&) = default;
};

}  // namespace tarnivex
