#pragma once

#include <cstddef>

#include "devices/sim/sim_config.h"

namespace tarnivex::sim {

// The electrochemistry of the simulated cell: one redox couple at a
// microelectrode in a solution with some leakage. The defaults are those
// of the default CellChemistry.
struct CellParameters {
  double solutionResistance = 1.0e3;      // ohms, limits the charging spike
  double doubleLayerCapacitance = 10e-6;  // farads; with the above 10 ms
  double leakResistance = 2.0e6;          // ohms: the steady background current
  double formalPotential = 0.150;         // volts, of the redox couple
  double thermalVoltage = 0.025693;       // RT/nF at 25 degrees C, n = 1
  // n F A C sqrt(D / pi), A s^1/2: the decay sqrt(D / (pi t)) after a step
  // that converts the whole couple.
  double cottrellCoefficient = 5.3665631459994955e-6;
  double steadyCurrent = 1.2e-6;  // n F A C D / r, amperes; 0 for a planar electrode
  double onsetTime = 0.02;        // seconds: smooths the start of each decay
};

// The cell of that chemistry (C in mol/cm^3 = mM * 1e-6, so that
// n F A C D / r is in amperes), with the other values as above.
CellParameters cellParametersOf(const CellChemistry& chemistry);

// The current through the load as it follows the potential the potentiostat
// applies, in time. With a cell: every potential step drives a charging
// spike through the solution resistance (decaying with its RC time) and a
// diffusion-limited faradaic current that decays as 1/sqrt(t) towards the
// steady value of the new potential (a Nernstian wave), on top of the
// background through the leak. With a reference resistor the current is
// E / R; with an open circuit, or with the electrodes off, it is 0.
class CellModel {
 public:
  explicit CellModel(Load load = Load::Cell, double resistorOhms = 0,
                     CellParameters parameters = {});

  // The electrodes are connected at time t with the potential the
  // potentiostat holds; the cell starts from rest at 0 V.
  void connect(double t, double potential);
  void disconnect();
  bool connected() const { return connected_; }
  // The applied potential changes at time t (only while connected does it
  // drive a current).
  void setPotential(double t, double potential);
  double potential() const { return potential_; }

  // Amperes through the load at time t (not before the last change), without
  // noise. matchedOhms is the reference resistor when the configured one is
  // "matched".
  double current(double t, double matchedOhms) const;

  Load load() const { return load_; }

 private:
  struct Step {
    double time;
    double coverageChange;  // change of the oxidised fraction at the electrode
  };
  static constexpr std::size_t kMaxSteps = 16;

  double coverage(double potential) const;
  void step(double t, double from, double to);

  Load load_;
  double resistorOhms_;
  CellParameters p_;
  bool connected_ = false;
  double potential_ = 0;
  double chargeCurrent_ = 0;  // charging current at chargeTime_
  double chargeTime_ = 0;
  Step steps_[kMaxSteps] = {};
  std::size_t stepCount_ = 0;
};

}  // namespace tarnivex::sim
