/*
 * Exposes one process-wide simulated potentiostat as plain C functions. A call reaches the
 * instance through sim() or instrument(), whose first use reads the configuration, builds the
 * simulator and tries to start the meter service. Reals are converted by in() and out() and texts
 * by readText() and writeText(), so the simulator itself works with double and string views. State
 * changes flow from the simulator through a callback to the meter, whose thread answers from its
 * own copy. This layer adds no locking of its own.
 */
#include "devices/sim/sim_exports.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "devices/module_values.h"
#include "devices/sim/meter_service.h"
#include "devices/sim/sim_config.h"
#include "devices/sim/sim_ranges.h"
#include "devices/sim/simulator.h"
#include "values/real6.h"

namespace {

using tarnivex::Real6;
using tarnivex::sim::Simulator;

std::string startupDirectory() {
  std::vector<char> buffer(4096);
  // Fails, for instance, when the path does not fit the buffer or the folder has been removed; "."
  // still lets the file be looked for relative to the current folder.
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return ".";
  return buffer.data();
}

// The one simulated potentiostat of the process, shared by the four modules.
struct Instrument {
  // A configuration file that is there but could not be used, as the KIVO
  // module hands it to the program; empty when there is none. Set while the
  // simulator is made, so it comes first.
  std::string configProblem;
  // Declared before the meter, which keeps a reference to it. Members are destroyed in reverse
  // order, so the meter's thread has been joined before the clock goes.
  tarnivex::sim::MonotonicClock clock;
  // Comes before the meter because the meter takes its instrument name from the simulator's
  // configuration.
  Simulator simulator;
  // Answers tarnivex-meter for this instrument while this process drives it.
  tarnivex::sim::MeterService meter;

  Instrument()
      : simulator(configure(configProblem), clock), meter(simulator.config().instrument, clock) {
    // Hooked up before serve(), so that changes made once the address is held reach the meter.
    // Capturing this is sound because the one Instrument is a static that never moves.
    simulator.onMeterChange(
        [this](const tarnivex::sim::MeterState& state) { meter.publish(state); });
    // The result is ignored on purpose: when another process holds the address, the simulator
    // works all the same, and a later KIVO claim tries again.
    meter.serve();
  }

  // Static because it runs while the members are still being initialised. It may write to problem
  // only because configProblem is declared first and so already constructed.
  static tarnivex::sim::SimConfig configure(std::string& problem) {
    const std::string directory = startupDirectory();
    auto result = tarnivex::sim::loadSimConfig(directory);
    // Limited here to the length of a module text, as it is later handed out through writeText().
    problem = tarnivex::sim::unusableConfigSentence(result, TARNIVEX_TEXT_MAX_LENGTH);
    for (const std::string& problem : result.problems) {
      std::fprintf(stderr, "Tarnivex simulator: %s/%s, %s: the line is ignored\n",
                   directory.c_str(), std::string(tarnivex::sim::kSimConfigFileName).c_str(),
                   problem.c_str());
    }
    return result.config;
  }
};

Instrument& instrument() {
  // Built on the first call, whichever export makes it, and only once even if several threads
  // arrive together. It is destroyed at normal process exit, which also stops the meter's thread.
  static Instrument instrument;
  return instrument;
}

Simulator& sim() { return instrument().simulator; }

// Together with out(), the only place where module reals and doubles meet; a new export with a
// real argument or result should go through this pair.
double in(TarnivexReal6 value) {
  return static_cast<double>(tarnivex::fromModuleReal(value).toLongDouble());
}

TarnivexReal6 out(double value) { return tarnivex::toModuleReal(Real6::of(value)); }

// The text goes into the caller's buffer, and no size is passed, so the caller must provide room
// for a module text.
void writeText(uint8_t* result, std::string_view text) { tarnivex::writeModuleText(result, text); }

// A view owns no characters, so the exports use it only within the call that received the text.
std::string_view readText(const uint8_t* text) { return tarnivex::readModuleText(text); }

}  // namespace

extern "C" {

// Reaching the static is enough to build it; later calls find it made and change nothing.
void tarnivexSimStart(void) { sim(); }

// The simulated instrument has no cable to lose and no answer to miss: its
// last fault is always the empty text.
void tarnivexSimTimerLastFault(uint8_t* result) { writeText(result, ""); }
void tarnivexSimKivoLastFault(uint8_t* result) { writeText(result, ""); }
void tarnivexSimDacLastFault(uint8_t* result) { writeText(result, ""); }
void tarnivexSimAdcLastFault(uint8_t* result) { writeText(result, ""); }

// A configuration file that could not be used is the instrument's, not one
// module's: the potentiostat module names it.
void tarnivexSimKivoConfigProblem(uint8_t* result) {
  // Goes through instrument(), so the configuration has been read before the text is copied, even
  // if this is the first call.
  writeText(result, instrument().configProblem);
}

// One instrument behind the four modules, always there: its whole name says
// which part of it a module is, and it is never not ready.
void tarnivexSimTimerFullName(uint8_t* result) {
  writeText(result, "Simulated potentiostat: timer");
}
void tarnivexSimKivoFullName(uint8_t* result) { writeText(result, "Simulated potentiostat: KIVO"); }
void tarnivexSimDacFullName(uint8_t* result) { writeText(result, "Simulated potentiostat: DAC"); }
void tarnivexSimAdcFullName(uint8_t* result) { writeText(result, "Simulated potentiostat: ADC"); }
void tarnivexSimTimerNotReadyReason(uint8_t* result) { writeText(result, ""); }
void tarnivexSimKivoNotReadyReason(uint8_t* result) { writeText(result, ""); }
void tarnivexSimDacNotReadyReason(uint8_t* result) { writeText(result, ""); }
void tarnivexSimAdcNotReadyReason(uint8_t* result) { writeText(result, ""); }

// ---- TIMERS ---------------------------------------------------------------
TarnivexFlag tarnivexSimTimerReady(void) { return 1; }
// Module names, like the readiness flags, are constants, so asking for them does not build the
// instrument.
void tarnivexSimTimerModuleName(uint8_t* result) { writeText(result, "Sim timer"); }
int32_t tarnivexSimTimerClock(void) { return sim().timerClock(); }
void tarnivexSimTimerWait(TarnivexReal6 duration) { sim().timerWait(in(duration)); }
uint8_t tarnivexSimTimerAllocate(void) { return sim().timerAllocate(); }
// Returns nothing, so a caller that needs to know whether it got the timer uses the TryClaim form
// below.
void tarnivexSimTimerClaim(uint8_t timer, const uint8_t* owner) {
  sim().timerClaim(timer, readText(owner));
}
TarnivexFlag tarnivexSimTimerTryClaim(uint8_t timer, const uint8_t* owner) {
  // The flag type of the C interface carries the answer as 1 or 0; the other yes-or-no exports
  // convert in the same way.
  return sim().timerTryClaim(timer, readText(owner)) ? 1 : 0;
}

// ---- KIVO -----------------------------------------------------------------
TarnivexFlag tarnivexSimKivoReady(void) { return 1; }
void tarnivexSimKivoModuleName(uint8_t* result) { writeText(result, "Sim KIVO"); }
void tarnivexSimKivoClaim(const uint8_t* owner) {
  // The claim is passed on even with an empty owner; only the attempt to serve the meter is
  // skipped then. When this process already serves, that attempt returns at once.
  sim().kivoClaim(readText(owner));
  // A program that takes the potentiostat over from one that has ended
  // answers the meter from now on.
  if (!readText(owner).empty()) instrument().meter.serve();
}
void tarnivexSimKivoOwner(uint8_t* result) { writeText(result, sim().kivoOwner()); }
TarnivexFlag tarnivexSimKivoTryClaim(const uint8_t* owner) {
  // A refused claim returns here, before serve(), so it makes no attempt on the meter address.
  if (!sim().kivoTryClaim(readText(owner))) return 0;
  instrument().meter.serve();
  return 1;
}
TarnivexFlag tarnivexSimKivoSupportsElectrodes(uint8_t count) {
  return sim().kivoSupportsElectrodes(count) ? 1 : 0;
}
void tarnivexSimKivoSetElectrodes(uint8_t count) { sim().kivoSetElectrodes(count); }
void tarnivexSimKivoPrepare(void) { sim().kivoPrepare(); }
void tarnivexSimKivoElectrodesOn(void) { sim().kivoElectrodesOn(); }
void tarnivexSimKivoElectrodesOff(void) { sim().kivoElectrodesOff(); }
void tarnivexSimKivoPreset(TarnivexReal6 value) { sim().kivoPreset(in(value)); }
void tarnivexSimKivoSelectCurrentRange(uint8_t range) { sim().kivoSelectCurrentRange(range); }
uint8_t tarnivexSimKivoActiveCurrentRange(void) { return sim().kivoActiveCurrentRange(); }
// This scale also fixes the "matched" resistor of the configuration, which is 1 / scale: a scale
// of 0.001 corresponds to 1000 ohms.
TarnivexReal6 tarnivexSimKivoActiveRangeScale(void) { return out(sim().kivoActiveRangeScale()); }
void tarnivexSimKivoReset(void) { sim().kivoReset(); }
uint8_t tarnivexSimKivoRangeForCurrent(TarnivexReal6 amperes) {
  return sim().kivoRangeForCurrent(in(amperes));
}
// C has no string result, so the text comes back through the last parameter; the name and range
// texts below follow the same pattern.
void tarnivexSimKivoRangeTextForCurrent(TarnivexReal6 amperes, uint8_t* result) {
  writeText(result, sim().kivoRangeTextForCurrent(in(amperes)));
}
uint8_t tarnivexSimKivoLowestCurrentRange(void) { return sim().kivoLowestCurrentRange(); }
uint8_t tarnivexSimKivoHighestCurrentRange(void) { return sim().kivoHighestCurrentRange(); }
void tarnivexSimKivoCurrentRangeName(uint8_t range, uint8_t* result) {
  writeText(result, sim().kivoCurrentRangeName(range));
}
TarnivexReal6 tarnivexSimKivoCurrentRangeScale(uint8_t range) {
  return out(sim().kivoCurrentRangeScale(range));
}
TarnivexReal6 tarnivexSimKivoPotentialLimit(void) { return out(sim().kivoPotentialLimit()); }

// ---- DAC ------------------------------------------------------------------
TarnivexFlag tarnivexSimDacReady(void) { return 1; }
void tarnivexSimDacModuleName(uint8_t* result) { writeText(result, "Sim DAC"); }
// Unlike a KIVO claim, claiming the DAC or the ADC does not try to serve the meter: the meter
// follows whoever takes the potentiostat.
void tarnivexSimDacClaim(const uint8_t* owner) { sim().dacClaim(readText(owner)); }
void tarnivexSimDacOwner(uint8_t* result) { writeText(result, sim().dacOwner()); }
TarnivexFlag tarnivexSimDacTryClaim(const uint8_t* owner) {
  return sim().dacTryClaim(readText(owner)) ? 1 : 0;
}
uint8_t tarnivexSimDacSelectRangeFor(TarnivexReal6 volts) {
  return sim().dacSelectRangeFor(in(volts));
}
void tarnivexSimDacSelectRange(uint8_t range) { sim().dacSelectRange(range); }
uint8_t tarnivexSimDacActiveRange(void) { return sim().dacActiveRange(); }
void tarnivexSimDacOutput(TarnivexReal6 volts) { sim().dacOutput(in(volts)); }
// Takes the same 16-bit type that DacCodeFor returns, so a code passes through without the real
// conversion that volts undergo.
void tarnivexSimDacOutputCode(uint16_t code) { sim().dacOutputCode(code); }
uint16_t tarnivexSimDacCodeFor(TarnivexReal6 volts) { return sim().dacCodeFor(in(volts)); }
uint8_t tarnivexSimDacRangeFor(TarnivexReal6 volts) { return sim().dacRangeFor(in(volts)); }
void tarnivexSimDacRangeTextFor(TarnivexReal6 volts, uint8_t* result) {
  writeText(result, sim().dacRangeTextFor(in(volts)));
}
uint8_t tarnivexSimDacLowestRange(void) { return sim().dacLowestRange(); }
uint8_t tarnivexSimDacHighestRange(void) { return sim().dacHighestRange(); }
void tarnivexSimDacRangeName(uint8_t range, uint8_t* result) {
  writeText(result, sim().dacRangeName(range));
}
TarnivexReal6 tarnivexSimDacRangeFullScale(uint8_t range) {
  return out(sim().dacRangeFullScale(range));
}

// ---- ADC ------------------------------------------------------------------
TarnivexFlag tarnivexSimAdcReady(void) { return 1; }
void tarnivexSimAdcModuleName(uint8_t* result) { writeText(result, "Sim ADC"); }
void tarnivexSimAdcClaim(const uint8_t* owner) { sim().adcClaim(readText(owner)); }
void tarnivexSimAdcOwner(uint8_t* result) { writeText(result, sim().adcOwner()); }
TarnivexFlag tarnivexSimAdcTryClaim(const uint8_t* owner) {
  return sim().adcTryClaim(readText(owner)) ? 1 : 0;
}
uint8_t tarnivexSimAdcLowestInput(void) { return sim().adcLowestInput(); }
uint8_t tarnivexSimAdcHighestInput(void) { return sim().adcHighestInput(); }
void tarnivexSimAdcInputName(uint8_t input, uint8_t* result) {
  writeText(result, sim().adcInputName(input));
}
void tarnivexSimAdcRangeText(uint8_t input, TarnivexReal6 rangeValue, uint8_t* result) {
  writeText(result, sim().adcRangeText(input, in(rangeValue)));
}
// The range is given as a real value here, not as a range number as for the DAC, so it passes
// through in().
void tarnivexSimAdcSelectInput(uint8_t input, TarnivexReal6 rangeValue) {
  sim().adcSelectInput(input, in(rangeValue));
}
void tarnivexSimAdcStart(void) { sim().adcStart(); }
uint16_t tarnivexSimAdcReadRaw(void) { return sim().adcReadRaw(); }
TarnivexReal6 tarnivexSimAdcReadVolts(void) { return out(sim().adcReadVolts()); }
// The raw value is a real although AdcReadRaw returns an integer, so a mean of several readings
// such as 1000.5 can be passed with its fraction.
TarnivexReal6 tarnivexSimAdcRawToVolts(TarnivexReal6 raw) {
  return out(sim().adcRawToVolts(in(raw)));
}
// Hands back no value; readings are returned by AdcReadRaw and AdcReadVolts.
void tarnivexSimAdcConvert(void) { sim().adcConvert(); }

}  // extern "C"
