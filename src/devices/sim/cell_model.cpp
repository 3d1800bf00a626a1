/*
 * Computes the load current as a sum of parts that are kept as a short history and evaluated only
 * when asked. connect() and setPotential() feed changes into step(), which updates one running
 * charging exponential and a bounded list of coverage changes. current() adds these up for a given
 * time without altering them. Times must not run backwards between changes, because the charging
 * term is decayed from the last change to the new one.
 */
#include "devices/sim/cell_model.h"

#include <cmath>

namespace tarnivex::sim {

CellParameters cellParametersOf(const CellChemistry& chemistry) {
  constexpr double kFaraday = 96485.33212;  // C/mol
  constexpr double kPi = 3.141592653589793;
  constexpr double kThermalVoltage = 0.025693;  // RT/F at 25 degrees C
  const double n = chemistry.electrons;
  const double nfac = n * kFaraday * chemistry.areaCm2 * chemistry.concentrationMm * 1e-6;
  CellParameters p;
  p.formalPotential = chemistry.formalPotential;
  // Two electrons halve this to about 0.0128 V, which makes the wave of coverage() twice as steep.
  p.thermalVoltage = kThermalVoltage / n;
  p.cottrellCoefficient = nfac * std::sqrt(chemistry.diffusionCm2PerS / kPi);
  p.steadyCurrent =
      chemistry.radiusCm ? nfac * chemistry.diffusionCm2PerS / *chemistry.radiusCm : 0;
  return p;
}

CellModel::CellModel(Load load, double resistorOhms, CellParameters parameters)
    : load_(load), resistorOhms_(resistorOhms), p_(parameters) {}

// The oxidised fraction, between 0 and 1: 0.5 at the formal potential and about 0.73 one thermal
// voltage above it.
double CellModel::coverage(double potential) const {
  return 1.0 / (1.0 + std::exp((p_.formalPotential - potential) / p_.thermalVoltage));
}

void CellModel::connect(double t, double potential) {
  connected_ = true;
  chargeCurrent_ = 0;
  chargeTime_ = t;
  stepCount_ = 0;
  potential_ = 0;
  // Starting from 0 V turns the held potential into an ordinary step, so connecting at 0.5 V with
  // the default 1000 ohms starts a charging spike of 0.5 mA.
  step(t, 0, potential);
}

void CellModel::disconnect() {
  connected_ = false;
  stepCount_ = 0;
  chargeCurrent_ = 0;
}

void CellModel::setPotential(double t, double potential) {
  if (!connected_) {
    potential_ = potential;
    return;
  }
  if (potential == potential_) return;
  step(t, potential_, potential);
}

void CellModel::step(double t, double from, double to) {
  potential_ = to;
  const double rc = p_.solutionResistance * p_.doubleLayerCapacitance;
  // Charging spikes add up; one exponential carries their sum.
  chargeCurrent_ =
      chargeCurrent_ * std::exp(-(t - chargeTime_) / rc) + (to - from) / p_.solutionResistance;
  // Moved only after the old charge was decayed over t - chargeTime_; set earlier, the previous
  // spike would not fade at all.
  chargeTime_ = t;
  const double change = coverage(to) - coverage(from);
  // A step far from the wave hardly changes the coverage, so it charges the cell but takes no slot
  // from a decay that matters.
  if (std::fabs(change) < 1e-12) return;
  if (stepCount_ == kMaxSteps) {
    // The oldest decay has run longest and changes least; it gives way.
    for (std::size_t i = 1; i < kMaxSteps; ++i) steps_[i - 1] = steps_[i];
    --stepCount_;
  }
  steps_[stepCount_++] = {t, change};
}

double CellModel::current(double t, double matchedOhms) const {
  if (!connected_) return 0;
  switch (load_) {
    case Load::OpenCircuit:
      return 0;
    case Load::Resistor: {
      // A configured resistance of zero or less selects the matched one.
      const double ohms = resistorOhms_ > 0 ? resistorOhms_ : matchedOhms;
      return ohms > 0 ? potential_ / ohms : 0;
    }
    case Load::Cell:
      break;
  }
  const double rc = p_.solutionResistance * p_.doubleLayerCapacitance;
  double amperes = potential_ / p_.leakResistance + p_.steadyCurrent * coverage(potential_);
  amperes += chargeCurrent_ * std::exp(-(t - chargeTime_) / rc);
  for (std::size_t i = 0; i < stepCount_; ++i) {
    // The age never goes below zero, so the root is taken of at least onsetTime. With the defaults
    // a full change of coverage therefore starts at about 38 uA instead of growing without bound.
    const double age = t > steps_[i].time ? t - steps_[i].time : 0.0;
    amperes += p_.cottrellCoefficient * steps_[i].coverageChange / std::sqrt(age + p_.onsetTime);
  }
  return amperes;
}

}  // namespace tarnivex::sim
