#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "values/real6.h"

namespace tarnivex {

// The operations of the four driver modules exactly as the program calls
// them, one interface per module. The program uses the bound modules
// (bound_modules.h); tests use scripted ones (tests/support/).
//
// Texts handed to a module are cut to 255 characters; texts it returns hold
// at most 255. Range and input numbers are the module's own numbers.
//
// An optional operation, one a module may not offer, has a body here that
// answers as a module without it: the try-claims answer std::nullopt ("not
// offered"), and the caller falls back to the operations every module has;
// the last fault and the configuration problem answer the empty text, as a
// module that meets none; the full name and the reason for not being ready
// answer the empty text, and the caller shows the module name, or no reason,
// instead.

class TimersModule {
 public:
  virtual ~TimersModule() = default;
  virtual bool timerReady() = 0;
  virtual std::string timerModuleName() = 0;
  // A free-running clock in milliseconds; differences give elapsed time.
  virtual std::int32_t timerClock() = 0;
  // Returns after the given number of milliseconds on the module's clock.
  virtual void timerWait(Real6 duration) = 0;
  // A free hardware timer for the caller; 0 when none is free.
  virtual std::uint8_t timerAllocate() = 0;
  // Claims the timer for the owner; the empty owner gives it back.
  virtual void timerClaim(std::uint8_t timer, std::string_view owner) = 0;
  // Optional: claims the timer only when no other program holds it, in one
  // step, answering whether the owner holds it now.
  virtual std::optional<bool> timerTryClaim(std::uint8_t, std::string_view) { return std::nullopt; }
  // Optional: the last fault since the claim as a text; empty when all is
  // well.
  virtual std::string timerLastFault() { return {}; }
  // Optional: the module's whole name (instrument, variant, port), where the
  // module name is the short one the module test's field shows.
  virtual std::string timerFullName() { return {}; }
  // Optional: why the module is not ready ("no answer on /dev/ttyACM0");
  // empty while it is ready.
  virtual std::string timerNotReadyReason() { return {}; }
};

class KivoModule {
 public:
  virtual ~KivoModule() = default;
  virtual bool kivoReady() = 0;
  virtual std::string kivoModuleName() = 0;
  // Claims the potentiostat for the owner; the empty owner releases it.
  virtual void kivoClaim(std::string_view owner) = 0;
  // The name of the program holding the module; empty when free.
  virtual std::string kivoOwner() = 0;
  // Optional: claims the potentiostat only when no other program holds it,
  // in one step, answering whether the owner holds it now.
  virtual std::optional<bool> kivoTryClaim(std::string_view) { return std::nullopt; }
  // Optional: as timerLastFault.
  virtual std::string kivoLastFault() { return {}; }
  // Optional: a configuration file of the instrument's own that its modules
  // could not use, which and why, as one sentence; empty when there is none
  // or it was used.
  virtual std::string kivoConfigProblem() { return {}; }
  // Optional: the module's whole name (instrument, variant, port), where the
  // module name is the short one the module test's field shows.
  virtual std::string kivoFullName() { return {}; }
  // Optional: why the module is not ready ("no answer on /dev/ttyACM0");
  // empty while it is ready.
  virtual std::string kivoNotReadyReason() { return {}; }
  virtual bool kivoSupportsElectrodes(std::uint8_t count) = 0;
  virtual void kivoSetElectrodes(std::uint8_t count) = 0;
  virtual void kivoPrepare() = 0;
  virtual void kivoElectrodesOn() = 0;
  virtual void kivoElectrodesOff() = 0;
  virtual void kivoPreset(Real6 value) = 0;
  virtual void kivoSelectCurrentRange(std::uint8_t range) = 0;
  virtual std::uint8_t kivoActiveCurrentRange() = 0;
  // Amperes per volt of measured signal in the active range.
  virtual Real6 kivoActiveRangeScale() = 0;
  virtual void kivoReset() = 0;
  virtual std::uint8_t kivoRangeForCurrent(Real6 amperes) = 0;
  virtual std::string kivoRangeTextForCurrent(Real6 amperes) = 0;
  virtual std::uint8_t kivoLowestCurrentRange() = 0;
  virtual std::uint8_t kivoHighestCurrentRange() = 0;
  virtual std::string kivoCurrentRangeName(std::uint8_t range) = 0;
  virtual Real6 kivoCurrentRangeScale(std::uint8_t range) = 0;
  // The highest potential in volts the potentiostat accepts.
  virtual Real6 kivoPotentialLimit() = 0;
};

class DacModule {
 public:
  virtual ~DacModule() = default;
  virtual bool dacReady() = 0;
  virtual std::string dacModuleName() = 0;
  virtual void dacClaim(std::string_view owner) = 0;
  virtual std::string dacOwner() = 0;
  // Optional: as kivoTryClaim.
  virtual std::optional<bool> dacTryClaim(std::string_view) { return std::nullopt; }
  // Optional: as timerLastFault.
  virtual std::string dacLastFault() { return {}; }
  // Optional: the module's whole name (instrument, variant, port), where the
  // module name is the short one the module test's field shows.
  virtual std::string dacFullName() { return {}; }
  // Optional: why the module is not ready ("no answer on /dev/ttyACM0");
  // empty while it is ready.
  virtual std::string dacNotReadyReason() { return {}; }
  // Selects the range suited to the voltage; the result is not used.
  virtual std::uint8_t dacSelectRangeFor(Real6 volts) = 0;
  virtual void dacSelectRange(std::uint8_t range) = 0;
  virtual std::uint8_t dacActiveRange() = 0;
  virtual void dacOutput(Real6 volts) = 0;
  virtual void dacOutputCode(std::uint16_t code) = 0;
  virtual std::uint16_t dacCodeFor(Real6 volts) = 0;
  virtual std::uint8_t dacRangeFor(Real6 volts) = 0;
  virtual std::string dacRangeTextFor(Real6 volts) = 0;
  virtual std::uint8_t dacLowestRange() = 0;
  virtual std::uint8_t dacHighestRange() = 0;
  virtual std::string dacRangeName(std::uint8_t range) = 0;
  virtual Real6 dacRangeFullScale(std::uint8_t range) = 0;
};

class AdcModule {
 public:
  virtual ~AdcModule() = default;
  virtual bool adcReady() = 0;
  virtual std::string adcModuleName() = 0;
  virtual void adcClaim(std::string_view owner) = 0;
  virtual std::string adcOwner() = 0;
  // Optional: as kivoTryClaim.
  virtual std::optional<bool> adcTryClaim(std::string_view) { return std::nullopt; }
  // Optional: as timerLastFault.
  virtual std::string adcLastFault() { return {}; }
  // Optional: the module's whole name (instrument, variant, port), where the
  // module name is the short one the module test's field shows.
  virtual std::string adcFullName() { return {}; }
  // Optional: why the module is not ready ("no answer on /dev/ttyACM0");
  // empty while it is ready.
  virtual std::string adcNotReadyReason() { return {}; }
  virtual std::uint8_t adcLowestInput() = 0;
  virtual std::uint8_t adcHighestInput() = 0;
  virtual std::string adcInputName(std::uint8_t input) = 0;
  virtual std::string adcRangeText(std::uint8_t input, Real6 rangeValue) = 0;
  virtual void adcSelectInput(std::uint8_t input, Real6 rangeValue) = 0;
  virtual void adcStart() = 0;
  virtual std::uint16_t adcReadRaw() = 0;
  virtual Real6 adcReadVolts() = 0;
  // Converts a raw reading, or a mean of raw readings, to volts.
  virtual Real6 adcRawToVolts(Real6 raw) = 0;
  // Starts one conversion; called before every reading.
  virtual void adcConvert() = 0;
};

// The four modules as the features use them.
struct DeviceModules {
  TimersModule& timers;
  KivoModule& kivo;
  DacModule& dac;
  AdcModule& adc;
};

// The owner name under which the program claims the modules.
inline constexpr std::string_view kProgramOwnerName = "Tarnivex";

}  // namespace tarnivex
