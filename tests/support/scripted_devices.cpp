/*
 * Plays the timers, the Kivo, the DAC and the ADC for tests, without hardware and without real
 * waiting. A device call writes its name and arguments as text to log_ and then answers from
 * fields the test sets, or changes them as the device would. Time is a plain counter in the
 * timers, moved by reading the clock, by waiting and by ADC conversions, so timed code runs
 * through at once. DeviceCallLog picks calls out of the log by name for comparison.
 */
#include "support/scripted_devices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tarnivex {

namespace {

// "TimerWait(5)" gives "TimerWait". Without a bracket find returns npos and the whole text is the
// name.
std::string nameOf(const std::string& call) { return call.substr(0, call.find('(')); }

// Compares whole names, so "TimerClaim" does not match a logged TimerTryClaim.
bool isOneOf(const std::string& call, std::initializer_list<std::string_view> names) {
  const std::string name = nameOf(call);
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The calls whose names are among names (keep) or are not (!keep), in order.
std::vector<std::string> filtered(const std::vector<std::string>& calls,
                                  std::initializer_list<std::string_view> names, bool keep) {
  std::vector<std::string> result;
  for (const std::string& call : calls) {
    // One comparison serves both directions: with keep a listed name passes, without it an
    // unlisted one does.
    if (isOneOf(call, names) == keep) result.push_back(call);
  }
  return result;
}

// The entry of a table of ranges (or inputs) numbered from lowest; null
// outside it.
template <class T>
const T* rangeEntry(const std::vector<T>& table, std::uint8_t lowest, std::uint8_t range) {
  // With lowest 1, range 3 is index 2. The pointer returned leads into the table itself, so it
  // holds only as long as the table is not changed.
  if (range < lowest) return nullptr;
  const auto index = static_cast<std::size_t>(range - lowest);
  return index < table.size() ? &table[index] : nullptr;
}

// The quotes keep an empty name visible in the log, as in KivoClaim("").
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Taking unsigned makes a std::uint8_t appear as digits; added to a string directly, it would go
// in as a character.
std::string number(unsigned value) { return std::to_string(value); }

}  // namespace

// Returns copies; the log itself keeps all its calls and their order.
std::vector<std::string> DeviceCallLog::only(std::initializer_list<std::string_view> names) const {
  return filtered(calls_, names, true);
}

std::vector<std::string> DeviceCallLog::without(
    std::initializer_list<std::string_view> names) const {
  return filtered(calls_, names, false);
}

std::string realText(Real6 value) {
  char buffer[64];
  // Ten significant digits hide the rounding of the 6-byte real, so 0.1 is logged as 0.1. Expected
  // log texts in tests depend on this format.
  std::snprintf(buffer, sizeof buffer, "%.10Lg", value.toLongDouble());
  return buffer;
}

// ---- TIMERS ---------------------------------------------------------------

bool ScriptedTimers::timerReady() {
  log_.add("TimerReady");
  return ready;
}

std::string ScriptedTimers::timerModuleName() {
  log_.add("TimerModuleName");
  return moduleName;
}

std::int32_t ScriptedTimers::timerClock() {
  // Logged only on request, but the clock moves on either way.
  if (log_.logClock) log_.add("TimerClock");
  // Answers the time before the step: from 100 with a step of 5, the calls give 100, 105, 110. A
  // loop that polls for a later time ends only if something moves the clock, such as a positive
  // step.
  const std::int32_t now = clock;
  clock += clockStep;
  return now;
}

void ScriptedTimers::timerWait(Real6 duration) {
  log_.add("TimerWait(" + realText(duration) + ")");
  const long double milliseconds = duration.toLongDouble();
  // Nothing sleeps; the clock jumps by the duration rounded to whole milliseconds. In the default
  // rounding mode halves go to the even number, so 2.5 adds 2 and 3.5 adds 4. Zero or a negative
  // duration is logged but leaves the clock alone.
  if (milliseconds > 0) clock += static_cast<std::int32_t>(std::nearbyint(milliseconds));
}

std::uint8_t ScriptedTimers::timerAllocate() {
  log_.add("TimerAllocate");
  // Neither reserves the timer nor changes freeTimer, so the next call gives the same number;
  // owners are entered by the claim calls.
  return freeTimer;
}

std::optional<bool> ScriptedTimers::timerTryClaim(std::uint8_t timer, std::string_view owner) {
  // With no answer scripted, the call returns nothing and leaves no trace in the log. The other
  // devices' try-claims do the same.
  if (!tryClaimAnswer) return std::nullopt;
  log_.add("TimerTryClaim(" + number(timer) + "," + quoted(owner) + ")");
  // A refused claim leaves the former owner in place.
  if (*tryClaimAnswer) owners[timer] = std::string(owner);
  return tryClaimAnswer;
}

void ScriptedTimers::timerClaim(std::uint8_t timer, std::string_view owner) {
  log_.add("TimerClaim(" + number(timer) + "," + quoted(owner) + ")");
  // An empty owner gives the timer back: its entry goes, rather than staying with an empty name.
  if (owner.empty()) {
    owners.erase(timer);
  } else {
    owners[timer] = std::string(owner);
  }
}

// ---- KIVO -----------------------------------------------------------------

bool ScriptedKivo::kivoReady() {
  log_.add("KivoReady");
  return ready;
}

std::string ScriptedKivo::kivoModuleName() {
  log_.add("KivoModuleName");
  return moduleName;
}

void ScriptedKivo::kivoClaim(std::string_view name) {
  log_.add("KivoClaim(" + quoted(name) + ")");
  // Takes over from any former owner without a check; an empty name leaves the device without one.
  owner = std::string(name);
}

std::optional<bool> ScriptedKivo::kivoTryClaim(std::string_view name) {
  if (!tryClaimAnswer) return std::nullopt;
  log_.add("KivoTryClaim(" + quoted(name) + ")");
  if (*tryClaimAnswer) owner = std::string(name);
  return tryClaimAnswer;
}

std::string ScriptedKivo::kivoOwner() {
  log_.add("KivoOwner");
  return owner;
}

bool ScriptedKivo::kivoSupportsElectrodes(std::uint8_t count) {
  log_.add("KivoSupportsElectrodes(" + number(count) + ")");
  // The table is indexed by the count itself, so entry 0 stands for no electrodes. A count past
  // its end is unsupported.
  return count < supportsElectrodes.size() && supportsElectrodes[count];
}

void ScriptedKivo::kivoSetElectrodes(std::uint8_t count) {
  log_.add("KivoSetElectrodes(" + number(count) + ")");
  // Stored without asking supportsElectrodes.
  electrodes = count;
}

void ScriptedKivo::kivoPrepare() { log_.add("KivoPrepare"); }

void ScriptedKivo::kivoElectrodesOn() {
  log_.add("KivoElectrodesOn");
  electrodesOn = true;
}

void ScriptedKivo::kivoElectrodesOff() {
  log_.add("KivoElectrodesOff");
  electrodesOn = false;
}

void ScriptedKivo::kivoPreset(Real6 value) { log_.add("KivoPreset(" + realText(value) + ")"); }

void ScriptedKivo::kivoSelectCurrentRange(std::uint8_t range) {
  log_.add("KivoSelectCurrentRange(" + number(range) + ")");
  // Not checked against the tables; a range outside them shows later as a default scale.
  activeRange = range;
}

std::uint8_t ScriptedKivo::kivoActiveCurrentRange() {
  log_.add("KivoActiveCurrentRange");
  // The answer is taken before the scripted switch, so a switch shows from the next query on. With
  // range 3 active and 4, 5 queued, the queries give 3, 4, 5 and then 5 again.
  const std::uint8_t answer = activeRange;
  if (!rangeSwitchesAfterQuery.empty()) {
    activeRange = rangeSwitchesAfterQuery.front();
    rangeSwitchesAfterQuery.pop_front();
  }
  return answer;
}

Real6 ScriptedKivo::kivoActiveRangeScale() {
  log_.add("KivoActiveRangeScale");
  const long double* scale = rangeEntry(rangeScales, lowestRange, activeRange);
  return scale ? Real6::of(*scale) : Real6();
}

void ScriptedKivo::kivoReset() {
  log_.add("KivoReset");
  // Only the electrodes change; owner, electrode count and range keep their values.
  electrodesOn = false;
}

// Finds the first scale that holds the current, whatever its sign, so rangeScales must rise. With
// scales 1e-6, 1e-5, 1e-4 and lowestRange 1, a current of 5e-6 gives range 2. It logs nothing, so
// the calls that use it leave one entry each.
std::uint8_t ScriptedKivo::rangeFor(long double amperes) const {
  for (std::size_t i = 0; i < rangeScales.size(); ++i) {
    // The small margin keeps a current equal to a full scale in that range even if its 6-byte form
    // is rounded slightly upwards.
    if (std::fabs(amperes) <= rangeScales[i] * (1 + 1e-9L)) {
      return static_cast<std::uint8_t>(lowestRange + i);
    }
  }
  // A current above all scales gets the highest range: 2e-4 in the example gives 3.
  return static_cast<std::uint8_t>(lowestRange + rangeScales.size() - 1);
}

std::uint8_t ScriptedKivo::kivoRangeForCurrent(Real6 amperes) {
  log_.add("KivoRangeForCurrent(" + realText(amperes) + ")");
  return rangeFor(amperes.toLongDouble());
}

std::string ScriptedKivo::kivoRangeTextForCurrent(Real6 amperes) {
  log_.add("KivoRangeTextForCurrent(" + realText(amperes) + ")");
  // Names and scales are matched by position, so both tables need the same order. A range without
  // a name gives an empty text.
  const std::string* name = rangeEntry(rangeNames, lowestRange, rangeFor(amperes.toLongDouble()));
  return name ? *name : std::string();
}

std::uint8_t ScriptedKivo::kivoLowestCurrentRange() {
  log_.add("KivoLowestCurrentRange");
  return lowestRange;
}

std::uint8_t ScriptedKivo::kivoHighestCurrentRange() {
  log_.add("KivoHighestCurrentRange");
  // Counted from the names, not the scales: lowestRange 1 with four names gives 4.
  return static_cast<std::uint8_t>(lowestRange + rangeNames.size() - 1);
}

std::string ScriptedKivo::kivoCurrentRangeName(std::uint8_t range) {
  log_.add("KivoCurrentRangeName(" + number(range) + ")");
  const std::string* name = rangeEntry(rangeNames, lowestRange, range);
  return name ? *name : std::string();
}

Real6 ScriptedKivo::kivoCurrentRangeScale(std::uint8_t range) {
  log_.add("KivoCurrentRangeScale(" + number(range) + ")");
  // Answers for the range asked about and leaves the active one alone.
  const long double* scale = rangeEntry(rangeScales, lowestRange, range);
  return scale ? Real6::of(*scale) : Real6();
}

Real6 ScriptedKivo::kivoPotentialLimit() {
  log_.add("KivoPotentialLimit");
  return Real6::of(potentialLimit);
}

// ---- DAC ------------------------------------------------------------------

std::uint16_t ScriptedDac::codeOf(long double volts) {
  // Spreads -10 to +10 V over 16 bits with zero in the middle: 0 V gives 32768, 5 V gives 49152
  // and -10 V gives 0.
  const long double code = std::nearbyint(volts / 10.0L * 32768.0L) + 32768.0L;
  // +10 V works out as 65536, one more than fits, and becomes 65535. The clamp must come before
  // the cast, since converting an out-of-range floating value to an integer is undefined.
  return static_cast<std::uint16_t>(std::clamp(code, 0.0L, 65535.0L));
}

bool ScriptedDac::dacReady() {
  log_.add("DacReady");
  return ready;
}

std::string ScriptedDac::dacModuleName() {
  log_.add("DacModuleName");
  return moduleName;
}

void ScriptedDac::dacClaim(std::string_view name) {
  log_.add("DacClaim(" + quoted(name) + ")");
  owner = std::string(name);
}

std::optional<bool> ScriptedDac::dacTryClaim(std::string_view name) {
  if (!tryClaimAnswer) return std::nullopt;
  log_.add("DacTryClaim(" + quoted(name) + ")");
  if (*tryClaimAnswer) owner = std::string(name);
  return tryClaimAnswer;
}

std::string ScriptedDac::dacOwner() {
  log_.add("DacOwner");
  return owner;
}

// Works as the Kivo's rangeFor does, on volts: rangeFullScales must rise, and a voltage above all
// of them gets the highest range.
std::uint8_t ScriptedDac::rangeFor(long double volts) const {
  for (std::size_t i = 0; i < rangeFullScales.size(); ++i) {
    if (std::fabs(volts) <= rangeFullScales[i] * (1 + 1e-9L)) {
      return static_cast<std::uint8_t>(lowestRange + i);
    }
  }
  return static_cast<std::uint8_t>(lowestRange + rangeFullScales.size() - 1);
}

std::uint8_t ScriptedDac::dacSelectRangeFor(Real6 volts) {
  log_.add("DacSelectRangeFor(" + realText(volts) + ")");
  // The choice becomes the active range, unlike in dacRangeFor, which only answers.
  activeRange = rangeFor(volts.toLongDouble());
  return activeRange;
}

void ScriptedDac::dacSelectRange(std::uint8_t range) {
  log_.add("DacSelectRange(" + number(range) + ")");
  activeRange = range;
}

std::uint8_t ScriptedDac::dacActiveRange() {
  log_.add("DacActiveRange");
  return activeRange;
}

void ScriptedDac::dacOutput(Real6 volts) {
  log_.add("DacOutput(" + realText(volts) + ")");
  // Kept apart from outputCode: neither output call updates the other's field, so a test has to
  // look at the one belonging to the call it expects.
  output = volts.toLongDouble();
}

void ScriptedDac::dacOutputCode(std::uint16_t code) {
  log_.add("DacOutputCode(" + number(code) + ")");
  outputCode = code;
}

std::uint16_t ScriptedDac::dacCodeFor(Real6 volts) {
  log_.add("DacCodeFor(" + realText(volts) + ")");
  // The code does not depend on the active range; the same voltage gives the same code in all of
  // them.
  return codeOf(volts.toLongDouble());
}

std::uint8_t ScriptedDac::dacRangeFor(Real6 volts) {
  log_.add("DacRangeFor(" + realText(volts) + ")");
  return rangeFor(volts.toLongDouble());
}

std::string ScriptedDac::dacRangeTextFor(Real6 volts) {
  log_.add("DacRangeTextFor(" + realText(volts) + ")");
  const std::string* name = rangeEntry(rangeNames, lowestRange, rangeFor(volts.toLongDouble()));
  return name ? *name : std::string();
}

std::uint8_t ScriptedDac::dacLowestRange() {
  log_.add("DacLowestRange");
  return lowestRange;
}

std::uint8_t ScriptedDac::dacHighestRange() {
  log_.add("DacHighestRange");
  // Counted from rangeNames, while rangeFor counts from rangeFullScales; the two tables must be
  // equally long to agree.
  return static_cast<std::uint8_t>(lowestRange + rangeNames.size() - 1);
}

std::string ScriptedDac::dacRangeName(std::uint8_t range) {
  log_.add("DacRangeName(" + number(range) + ")");
  const std::string* name = rangeEntry(rangeNames, lowestRange, range);
  return name ? *name : std::string();
}

Real6 ScriptedDac::dacRangeFullScale(std::uint8_t range) {
  log_.add("DacRangeFullScale(" + number(range) + ")");
  const long double* scale = rangeEntry(rangeFullScales, lowestRange, range);
  return scale ? Real6::of(*scale) : Real6();
}

// ---- ADC ------------------------------------------------------------------

long double ScriptedAdc::voltsOf(long double raw) { return (raw - 32768.0L) * 2.0L / 32768.0L; }

bool ScriptedAdc::adcReady() {
  log_.add("AdcReady");
  return ready;
}

std::string ScriptedAdc::adcModuleName() {
  log_.add("AdcModuleName");
  return moduleName;
}

void ScriptedAdc::adcClaim(std::string_view name) {
  log_.add("AdcClaim(" + quoted(name) + ")");
  owner = std::string(name);
}

std::optional<bool> ScriptedAdc::adcTryClaim(std::string_view name) {
  if (!tryClaimAnswer) return std::nullopt;
  log_.add("AdcTryClaim(" + quoted(name) + ")");
  if (*tryClaimAnswer) owner = std::string(name);
  return tryClaimAnswer;
}

std::string ScriptedAdc::adcOwner() {
  log_.add("AdcOwner");
  return owner;
}

std::uint8_t ScriptedAdc::adcLowestInput() {
  log_.add("AdcLowestInput");
  return lowestInput;
}

std::uint8_t ScriptedAdc::adcHighestInput() {
  log_.add("AdcHighestInput");
  // The last input number: lowestInput 0 with eight names gives 7.
  return static_cast<std::uint8_t>(lowestInput + inputNames.size() - 1);
}

std::string ScriptedAdc::adcInputName(std::uint8_t input) {
  log_.add("AdcInputName(" + number(input) + ")");
  const std::string* name = rangeEntry(inputNames, lowestInput, input);
  return name ? *name : std::string();
}

std::string ScriptedAdc::adcRangeText(std::uint8_t input, Real6 rangeValue) {
  log_.add("AdcRangeText(" + number(input) + "," + realText(rangeValue) + ")");
  // A range value of 2 reads "+/-2 V"; the input matters only to the log.
  return "+/-" + realText(rangeValue) + " V";
}

void ScriptedAdc::adcSelectInput(std::uint8_t input, Real6 rangeValue) {
  log_.add("AdcSelectInput(" + number(input) + "," + realText(rangeValue) + ")");
  // Only the input is kept. The range value goes into the log and does not change the scaling in
  // voltsOf.
  selectedInput = input;
}

// Takes no reading and moves no time; adcConvert does both.
void ScriptedAdc::adcStart() { log_.add("AdcStart"); }

std::uint16_t ScriptedAdc::adcReadRaw() {
  if (log_.logReadings) log_.add("AdcReadRaw");
  // Gives the result of the last conversion, so reading again without adcConvert repeats the value
  // and leaves the clock alone.
  return raw_;
}

Real6 ScriptedAdc::adcReadVolts() {
  if (log_.logReadings) log_.add("AdcReadVolts");
  // The same stored reading on a scale of 2 V: 32768 is 0 V, 49152 is 1 V and 0 is -2 V.
  return Real6::of(voltsOf(raw_));
}

Real6 ScriptedAdc::adcRawToVolts(Real6 raw) {
  log_.add("AdcRawToVolts(" + realText(raw) + ")");
  // Takes a real, so a fraction between two codes, such as a mean of readings, converts too:
  // 32768.5 gives about 0.00003 V.
  return Real6::of(voltsOf(raw.toLongDouble()));
}

void ScriptedAdc::adcConvert() {
  if (log_.logReadings) log_.add("AdcConvert");
  // Without a scripted source the reading is mid-scale, which is 0 V.
  raw_ = readings ? readings() : 32768;
  // The clock moves after the reading is taken, so a source that looks at the clock sees the time
  // at the start of the conversion.
  timers_.clock += clockStepPerReading;
}

}  // namespace tarnivex
