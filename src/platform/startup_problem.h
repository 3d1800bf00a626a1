#pragma once

#include <string>

namespace tarnivex {

// A file that a program reads at its start (its settings, its calibration,
// the instrument's configuration) that is there but cannot be used. The
// window program says both sentences and goes on with what the second names;
// the command-line runner says the first and does not run.
struct StartupProblem {
  // Which file and why, one sentence: "The calibration file "/data/kivo.cal"
  // cannot be used: it is a named pipe, not a file."
  std::string problem;
  // What is used instead, one sentence: "The default settings are used."
  std::string fallback;

  std::string text() const { return fallback.empty() ? problem : problem + " " + fallback; }
  bool operator==(const StartupProblem&) const = default;
};

}  // namespace tarnivex
