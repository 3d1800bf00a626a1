#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "devices/sim/cell_model.h"
#include "devices/sim/claim_registry.h"
#include "devices/sim/meter.h"
#include "devices/sim/noise.h"
#include "devices/sim/sim_clock.h"
#include "devices/sim/sim_config.h"

namespace tarnivex::sim {

// The simulated potentiostat behind the four modules: the DAC that sets the
// cell potential, the KIVO potentiostat with its current ranges and
// electrode switch, the ADC that reads the current signal, and the TIMERS
// clock. Every value follows the elapsed time of its clock, not the number
// of calls. One thread uses it at a time (the program has one).
class Simulator {
 public:
  Simulator(const SimConfig& config, SimClock& clock);

  // TIMERS
  std::int32_t timerClock();
  void timerWait(double milliseconds);
  std::uint8_t timerAllocate();
  void timerClaim(std::uint8_t timer, std::string_view owner);
  // The claims answer whether the owner holds the resource now; another
  // process's claim stays with it.
  bool timerTryClaim(std::uint8_t timer, std::string_view owner);

  // KIVO
  void kivoClaim(std::string_view owner) { claims_.claim("KIVO", owner); }
  std::string kivoOwner() const { return claims_.owner("KIVO"); }
  bool kivoTryClaim(std::string_view owner) { return claims_.claim("KIVO", owner); }
  bool kivoSupportsElectrodes(std::uint8_t count) const;
  void kivoSetElectrodes(std::uint8_t count);
  std::uint8_t kivoElectrodes() const { return electrodes_; }
  void kivoPrepare();
  void kivoElectrodesOn();
  void kivoElectrodesOff();
  bool kivoElectrodesAreOn() const { return cell_.connected(); }
  void kivoPreset(double value) { preset_ = value; }
  void kivoSelectCurrentRange(std::uint8_t range);
  std::uint8_t kivoActiveCurrentRange() const { return currentRange_; }
  double kivoActiveRangeScale() const;
  void kivoReset();
  std::uint8_t kivoRangeForCurrent(double amperes) const;
  std::string_view kivoRangeTextForCurrent(double amperes) const;
  std::uint8_t kivoLowestCurrentRange() const;
  std::uint8_t kivoHighestCurrentRange() const;
  std::string_view kivoCurrentRangeName(std::uint8_t range) const;
  double kivoCurrentRangeScale(std::uint8_t range) const;
  double kivoPotentialLimit() const;

  // DAC
  void dacClaim(std::string_view owner) { claims_.claim("DAC", owner); }
  std::string dacOwner() const { return claims_.owner("DAC"); }
  bool dacTryClaim(std::string_view owner) { return claims_.claim("DAC", owner); }
  std::uint8_t dacSelectRangeFor(double volts);
  void dacSelectRange(std::uint8_t range);
  std::uint8_t dacActiveRange() const { return dacRange_; }
  void dacOutput(double volts);
  void dacOutputCode(std::uint16_t code);
  std::uint16_t dacCodeFor(double volts) const;
  std::uint8_t dacRangeFor(double volts) const;
  std::string_view dacRangeTextFor(double volts) const;
  std::uint8_t dacLowestRange() const;
  std::uint8_t dacHighestRange() const;
  std::string_view dacRangeName(std::uint8_t range) const;
  double dacRangeFullScale(std::uint8_t range) const;

  // ADC
  void adcClaim(std::string_view owner) { claims_.claim("ADC", owner); }
  std::string adcOwner() const { return claims_.owner("ADC"); }
  bool adcTryClaim(std::string_view owner) { return claims_.claim("ADC", owner); }
  std::uint8_t adcLowestInput() const;
  std::uint8_t adcHighestInput() const;
  std::string_view adcInputName(std::uint8_t input) const;
  std::string_view adcRangeText(std::uint8_t input, double rangeValue) const;
  void adcSelectInput(std::uint8_t input, double rangeValue);
  void adcStart();
  void adcConvert();
  std::uint16_t adcReadRaw() const { return raw_; }
  double adcReadVolts() const { return adcRawToVolts(raw_); }
  double adcRawToVolts(double raw) const;

  // What an external meter at the cell would show: the potential the
  // potentiostat holds (DAC output with its range's errors) and the current
  // through the load without noise.
  double cellPotential() const;
  double cellCurrent();
  // The same as a state a meter reads at any time.
  MeterState meterState() const { return {cell_, cellPotential(), matchedResistor()}; }
  // Called with the new meter state after every change of the potential,
  // the electrodes or the current range.
  void onMeterChange(std::function<void(const MeterState&)> listener);

  const SimConfig& config() const { return config_; }

 private:
  void applyDacOutput();
  void refreshSignal(double t);
  double matchedResistor() const;
  void meterChanged();

  SimConfig config_;
  SimClock& clock_;
  double start_;
  ClaimRegistry claims_;
  NoiseSource noise_{0x5EED5EEDull};

  std::uint8_t dacRange_ = 0;
  double dacWanted_ = 0;  // volts last asked for
  double dacActual_ = 0;  // volts at the terminals

  std::uint8_t currentRange_;
  std::uint8_t electrodes_ = 2;
  double preset_ = 0;
  CellModel cell_;

  std::uint8_t adcInput_;
  std::uint8_t adcRange_;
  std::uint16_t raw_ = 32768;
  double signal_ = 0;  // volts at the selected input, without reading noise
  double signalTime_ = 0;
  bool signalValid_ = false;
  double drift_ = 0;  // slow noise of the cell current, unit variance
  double driftTime_ = 0;

  std::function<void(const MeterState&)> meterListener_;
};

}  // namespace tarnivex::sim
