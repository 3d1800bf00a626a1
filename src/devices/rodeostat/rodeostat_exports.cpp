/*
 * Passes C calls through to one lazily created Rodeostat object, changing only the types on the
 * way. Numbers arrive as the modules' six-byte reals and become double, texts arrive as views, and
 * bools leave as 1 or 0. Text results go into a buffer the caller supplies, so no pointer to the
 * device's own memory is handed out. Every exported function reaches the object through device(),
 * and the first such call reads the instrument file. The device state behind the four groups is
 * therefore common to them, and calls must come from one thread, as Rodeostat requires.
 */
#include "devices/rodeostat/rodeostat_exports.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "devices/instrument_config.h"
#include "devices/module_values.h"
#include "devices/rodeostat/rodeostat.h"
#include "values/real6.h"

namespace {

using tarnivex::Real6;
using tarnivex::rodeostat::Rodeostat;
using Part = Rodeostat::Part;

// The directory is taken at the moment of the call. When getcwd fails, for instance because the
// path does not fit into 4096 bytes with its closing zero, "." still leads to the same directory
// by a relative path.
std::string startupDirectory() {
  std::vector<char> buffer(4096);
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return ".";
  return buffer.data();
}

// The instrument file that was there but could not be read, as the KIVO
// module hands it to the program; empty when it was read or is not there.
std::string configProblem;

// Runs once, as the argument of the device's constructor, and also fills configProblem. An
// unreadable file does not stop it: the device is created with whatever port the loaded result
// holds.
tarnivex::rodeostat::RodeostatConfig configure() {
  const std::string directory = startupDirectory();
  const auto result = tarnivex::loadInstrumentConfig(directory);
  // A file that cannot be read is kept as one sentence, bounded by the longest module text,
  // because the program fetches it later through a text buffer.
  if (!result.unreadable.empty()) {
    configProblem = tarnivex::unusableInstrumentFileSentence(directory, result.unreadable,
                                                             TARNIVEX_TEXT_MAX_LENGTH);
  }
  // Faults in single lines go to stderr only; they never reach configProblem.
  for (const std::string& problem : result.problems) {
    std::fprintf(stderr, "Tarnivex Rodeostat: %s/%s, %s: the line is ignored\n", directory.c_str(),
                 std::string(tarnivex::kInstrumentConfigFileName).c_str(), problem.c_str());
  }
  // Only the port comes from the file. The answer timeout of 500 ms and the lock directory keep
  // the defaults of RodeostatConfig.
  tarnivex::rodeostat::RodeostatConfig config;
  config.port = result.config.port;
  return config;
}

// The one device of the process, shared by the four modules.
Rodeostat& device() {
  // A function-local static: configure() runs on the first call and not again, so a later change
  // of the file or of the working directory has no effect on this process.
  static Rodeostat instance(configure());
  return instance;
}

// The cast narrows explicitly, since the device's methods calculate in double.
double in(TarnivexReal6 value) {
  return static_cast<double>(tarnivex::fromModuleReal(value).toLongDouble());
}

TarnivexReal6 out(double value) { return tarnivex::toModuleReal(Real6::of(value)); }

// The text may be a view of a temporary string, as with moduleName or fullName. That string lives
// until the end of the calling statement, so it must be written out here and not kept.
void writeText(uint8_t* result, std::string_view text) { tarnivex::writeModuleText(result, text); }

// The view is passed straight on within one expression; nothing in these wrappers holds it after
// the call returns.
std::string_view readText(const uint8_t* text) { return tarnivex::readModuleText(text); }

TarnivexFlag flag(bool value) { return value ? 1 : 0; }

}  // namespace

extern "C" {

// Called for its side effect alone. Any other export would create the device too, so this has to
// come before them, and before a change of directory, for the start directory to count.
void tarnivexRodeostatStart(void) { device(); }

// ---- TIMERS ---------------------------------------------------------------
TarnivexFlag tarnivexRodeostatTimerReady(void) { return flag(device().ready(Part::Timers)); }
void tarnivexRodeostatTimerModuleName(uint8_t* result) {
  writeText(result, device().moduleName(Part::Timers));
}
int32_t tarnivexRodeostatTimerClock(void) { return device().timerClock(); }
void tarnivexRodeostatTimerWait(TarnivexReal6 duration) { device().timerWait(in(duration)); }
uint8_t tarnivexRodeostatTimerAllocate(void) { return device().timerAllocate(); }
// Drops the answer, so a refusal goes unnoticed here; the TryClaim form below makes the same call
// and returns it.
void tarnivexRodeostatTimerClaim(uint8_t timer, const uint8_t* owner) {
  device().timerClaim(timer, readText(owner));
}
TarnivexFlag tarnivexRodeostatTimerTryClaim(uint8_t timer, const uint8_t* owner) {
  return flag(device().timerClaim(timer, readText(owner)));
}
void tarnivexRodeostatTimerLastFault(uint8_t* result) {
  writeText(result, device().lastFault(Part::Timers));
}
void tarnivexRodeostatTimerFullName(uint8_t* result) {
  writeText(result, device().fullName(Part::Timers));
}
void tarnivexRodeostatTimerNotReadyReason(uint8_t* result) {
  writeText(result, device().notReadyReason(Part::Timers));
}

// ---- KIVO -----------------------------------------------------------------
TarnivexFlag tarnivexRodeostatKivoReady(void) { return flag(device().ready(Part::Kivo)); }
void tarnivexRodeostatKivoModuleName(uint8_t* result) {
  writeText(result, device().moduleName(Part::Kivo));
}
// An empty owner gives the part back. Whether a claim succeeded is not returned; the caller can
// ask for the owner afterwards or use TryClaim, which also answers 1 after giving back.
void tarnivexRodeostatKivoClaim(const uint8_t* owner) {
  device().claim(Part::Kivo, readText(owner));
}
void tarnivexRodeostatKivoOwner(uint8_t* result) { writeText(result, device().owner(Part::Kivo)); }
TarnivexFlag tarnivexRodeostatKivoTryClaim(const uint8_t* owner) {
  return flag(device().claim(Part::Kivo, readText(owner)));
}
void tarnivexRodeostatKivoLastFault(uint8_t* result) {
  writeText(result, device().lastFault(Part::Kivo));
}
void tarnivexRodeostatKivoConfigProblem(uint8_t* result) {
  // Makes sure configure() has run; without this call, a query made before any other would find
  // configProblem still empty.
  device();
  writeText(result, configProblem);
}
void tarnivexRodeostatKivoFullName(uint8_t* result) {
  writeText(result, device().fullName(Part::Kivo));
}
void tarnivexRodeostatKivoNotReadyReason(uint8_t* result) {
  writeText(result, device().notReadyReason(Part::Kivo));
}
TarnivexFlag tarnivexRodeostatKivoSupportsElectrodes(uint8_t count) {
  return flag(device().kivoSupportsElectrodes(count));
}
void tarnivexRodeostatKivoSetElectrodes(uint8_t count) { device().kivoSetElectrodes(count); }
void tarnivexRodeostatKivoPrepare(void) { device().kivoPrepare(); }
void tarnivexRodeostatKivoElectrodesOn(void) { device().kivoElectrodesOn(); }
void tarnivexRodeostatKivoElectrodesOff(void) { device().kivoElectrodesOff(); }
// Only stores the value in the object; no command goes to the device at this point.
void tarnivexRodeostatKivoPreset(TarnivexReal6 value) { device().kivoPreset(in(value)); }
void tarnivexRodeostatKivoSelectCurrentRange(uint8_t range) {
  device().kivoSelectCurrentRange(range);
}
uint8_t tarnivexRodeostatKivoActiveCurrentRange(void) { return device().kivoActiveCurrentRange(); }
TarnivexReal6 tarnivexRodeostatKivoActiveRangeScale(void) {
  return out(device().kivoActiveRangeScale());
}
void tarnivexRodeostatKivoReset(void) { device().kivoReset(); }
// A question only: the active range stays as it is until a range is selected.
uint8_t tarnivexRodeostatKivoRangeForCurrent(TarnivexReal6 amperes) {
  return device().kivoRangeForCurrent(in(amperes));
}
void tarnivexRodeostatKivoRangeTextForCurrent(TarnivexReal6 amperes, uint8_t* result) {
  writeText(result, device().kivoRangeTextForCurrent(in(amperes)));
}
uint8_t tarnivexRodeostatKivoLowestCurrentRange(void) { return device().kivoLowestCurrentRange(); }
uint8_t tarnivexRodeostatKivoHighestCurrentRange(void) {
  return device().kivoHighestCurrentRange();
}
void tarnivexRodeostatKivoCurrentRangeName(uint8_t range, uint8_t* result) {
  writeText(result, device().kivoCurrentRangeName(range));
}
TarnivexReal6 tarnivexRodeostatKivoCurrentRangeScale(uint8_t range) {
  return out(device().kivoCurrentRangeScale(range));
}
TarnivexReal6 tarnivexRodeostatKivoPotentialLimit(void) {
  return out(device().kivoPotentialLimit());
}

// ---- DAC ------------------------------------------------------------------
TarnivexFlag tarnivexRodeostatDacReady(void) { return flag(device().ready(Part::Dac)); }
void tarnivexRodeostatDacModuleName(uint8_t* result) {
  writeText(result, device().moduleName(Part::Dac));
}
void tarnivexRodeostatDacClaim(const uint8_t* owner) { device().claim(Part::Dac, readText(owner)); }
void tarnivexRodeostatDacOwner(uint8_t* result) { writeText(result, device().owner(Part::Dac)); }
TarnivexFlag tarnivexRodeostatDacTryClaim(const uint8_t* owner) {
  return flag(device().claim(Part::Dac, readText(owner)));
}
void tarnivexRodeostatDacLastFault(uint8_t* result) {
  writeText(result, device().lastFault(Part::Dac));
}
void tarnivexRodeostatDacFullName(uint8_t* result) {
  writeText(result, device().fullName(Part::Dac));
}
void tarnivexRodeostatDacNotReadyReason(uint8_t* result) {
  writeText(result, device().notReadyReason(Part::Dac));
}
// Selects a range and returns its number, unlike DacRangeFor, which leaves the active range alone.
uint8_t tarnivexRodeostatDacSelectRangeFor(TarnivexReal6 volts) {
  return device().dacSelectRangeFor(in(volts));
}
void tarnivexRodeostatDacSelectRange(uint8_t range) { device().dacSelectRange(range); }
uint8_t tarnivexRodeostatDacActiveRange(void) { return device().dacActiveRange(); }
void tarnivexRodeostatDacOutput(TarnivexReal6 volts) { device().dacOutput(in(volts)); }
// The code's meaning does not depend on the selected range: 49152 lies halfway between 32768 (0 V)
// and the top of the 10 V scale, so it is +5 V on every range.
void tarnivexRodeostatDacOutputCode(uint16_t code) { device().dacOutputCode(code); }
uint16_t tarnivexRodeostatDacCodeFor(TarnivexReal6 volts) { return device().dacCodeFor(in(volts)); }
uint8_t tarnivexRodeostatDacRangeFor(TarnivexReal6 volts) {
  return device().dacRangeFor(in(volts));
}
void tarnivexRodeostatDacRangeTextFor(TarnivexReal6 volts, uint8_t* result) {
  writeText(result, device().dacRangeTextFor(in(volts)));
}
uint8_t tarnivexRodeostatDacLowestRange(void) { return device().dacLowestRange(); }
uint8_t tarnivexRodeostatDacHighestRange(void) { return device().dacHighestRange(); }
void tarnivexRodeostatDacRangeName(uint8_t range, uint8_t* result) {
  writeText(result, device().dacRangeName(range));
}
TarnivexReal6 tarnivexRodeostatDacRangeFullScale(uint8_t range) {
  return out(device().dacRangeFullScale(range));
}

// ---- ADC ------------------------------------------------------------------
TarnivexFlag tarnivexRodeostatAdcReady(void) { return flag(device().ready(Part::Adc)); }
void tarnivexRodeostatAdcModuleName(uint8_t* result) {
  writeText(result, device().moduleName(Part::Adc));
}
void tarnivexRodeostatAdcClaim(const uint8_t* owner) { device().claim(Part::Adc, readText(owner)); }
void tarnivexRodeostatAdcOwner(uint8_t* result) { writeText(result, device().owner(Part::Adc)); }
TarnivexFlag tarnivexRodeostatAdcTryClaim(const uint8_t* owner) {
  return flag(device().claim(Part::Adc, readText(owner)));
}
void tarnivexRodeostatAdcLastFault(uint8_t* result) {
  writeText(result, device().lastFault(Part::Adc));
}
void tarnivexRodeostatAdcFullName(uint8_t* result) {
  writeText(result, device().fullName(Part::Adc));
}
void tarnivexRodeostatAdcNotReadyReason(uint8_t* result) {
  writeText(result, device().notReadyReason(Part::Adc));
}
// Inputs are numbered from 1, so a loop over them must start at this value and not at 0.
uint8_t tarnivexRodeostatAdcLowestInput(void) { return device().adcLowestInput(); }
uint8_t tarnivexRodeostatAdcHighestInput(void) { return device().adcHighestInput(); }
void tarnivexRodeostatAdcInputName(uint8_t input, uint8_t* result) {
  writeText(result, device().adcInputName(input));
}
void tarnivexRodeostatAdcRangeText(uint8_t input, TarnivexReal6 rangeValue, uint8_t* result) {
  writeText(result, device().adcRangeText(input, in(rangeValue)));
}
// The range value is in volts and picks the narrowest range that holds it: 1.5 gets +/-2 V.
void tarnivexRodeostatAdcSelectInput(uint8_t input, TarnivexReal6 rangeValue) {
  device().adcSelectInput(input, in(rangeValue));
}
// Does the whole conversion, the same as AdcConvert, so the reading is already stored when this
// returns.
void tarnivexRodeostatAdcStart(void) { device().adcStart(); }
// Returns the stored reading without asking the device; before the first conversion that is 32768,
// the code for 0 V. AdcReadVolts converts the same stored value, so the two agree.
uint16_t tarnivexRodeostatAdcReadRaw(void) { return device().adcReadRaw(); }
TarnivexReal6 tarnivexRodeostatAdcReadVolts(void) { return out(device().adcReadVolts()); }
// Takes a real, so an average such as 32768.5 can be converted without rounding it first. On the
// +/-2 V range, 49152 is (49152 - 32768) / 32768 * 2 = 1 V.
TarnivexReal6 tarnivexRodeostatAdcRawToVolts(TarnivexReal6 raw) {
  return out(device().adcRawToVolts(in(raw)));
}
void tarnivexRodeostatAdcConvert(void) { device().adcConvert(); }

}  // extern "C"
