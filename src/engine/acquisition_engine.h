#pragma once

#include <string>

namespace tarnivex {

class MeasurementWindow;

// The acquisition engine runs a measurement on the main window's state; its
// commands are MeasurementWindow::run, pause, stop, onTick and
// applyHardwareSettings (acquisition_engine.cpp).
//
// States: Stopped -Run-> Measuring (new run), Stopped -Pause-> Holding (the
// cell held at the potential, nothing recorded), Measuring -Pause-> Paused,
// Paused -Run-> Measuring (resume: the run time goes on where it stopped),
// Holding -Run-> Measuring (a new run on the hardware already claimed), and
// Stop from every state -> Stopped with the hardware given back.

// The status line's texts of the latest sample: time and current in the
// display units of their axes, e.g. "12.5 s" and "0.123 uA".
std::string sampleTimeText(const MeasurementWindow& window);
std::string sampleCurrentText(const MeasurementWindow& window);

}  // namespace tarnivex
