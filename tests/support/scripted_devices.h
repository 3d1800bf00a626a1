#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/device_modules.h"
#include "devices/hardware_session.h"

namespace tarnivex {

// Every call the scripted modules receive, in order, written as the
// operation's name and its arguments: "KivoSelectCurrentRange(2)",
// "KivoClaim(\"Tarnivex\")", "DacOutput(0.1)", "TimerClaim(1,\"\")".
// Reals are written with up to 10 significant digits.
class DeviceCallLog {
 public:
  void add(std::string call) { calls_.push_back(std::move(call)); }
  void clear() { calls_.clear(); }
  const std::vector<std::string>& calls() const { return calls_; }
  // The calls whose operation name is one of names, in order.
  std::vector<std::string> only(std::initializer_list<std::string_view> names) const;
  // The calls whose operation name is none of names, in order.
  std::vector<std::string> without(std::initializer_list<std::string_view> names) const;

  // The calls of the averaging loops are logged only while these are set: a
  // long run may switch them off. logReadings covers AdcConvert, AdcReadRaw
  // and AdcReadVolts, logClock covers TimerClock.
  bool logReadings = true;
  bool logClock = true;

 private:
  std::vector<std::string> calls_;
};

std::string realText(Real6 value);

class ScriptedTimers final : public TimersModule {
 public:
  explicit ScriptedTimers(DeviceCallLog& log) : log_(log) {}
  // The module's last fault, answered without a log entry; empty while
  // all is well.
  std::string lastFault;
  std::string timerLastFault() override { return lastFault; }
  // The whole name and the reason for not being ready, answered without a
  // log entry; empty as from a module without them.
  std::string fullName;
  std::string notReadyReason;
  std::string timerFullName() override { return fullName; }
  std::string timerNotReadyReason() override { return notReadyReason; }

  bool ready = true;
  std::string moduleName = "Scripted timer";
  // What TimerClock answers; clockStep is added after every TimerClock call,
  // and TimerWait(d) adds d (milliseconds, rounded) to it.
  std::int32_t clock = 0;
  std::int32_t clockStep = 0;
  // What TimerAllocate answers.
  std::uint8_t freeTimer = 1;
  // The owner each timer is claimed for; an empty claim erases it.
  std::map<std::uint8_t, std::string> owners;
  // Unset: the module does not offer the try-claim (no call reaches it).
  // Set: it offers it and answers this; true claims the module, false says
  // another program took it since its owner was asked.
  std::optional<bool> tryClaimAnswer;

  bool timerReady() override;
  std::string timerModuleName() override;
  std::int32_t timerClock() override;
  void timerWait(Real6 duration) override;
  std::uint8_t timerAllocate() override;
  void timerClaim(std::uint8_t timer, std::string_view owner) override;
  std::optional<bool> timerTryClaim(std::uint8_t timer, std::string_view owner) override;

 private:
  DeviceCallLog& log_;
};

class ScriptedKivo final : public KivoModule {
 public:
  explicit ScriptedKivo(DeviceCallLog& log) : log_(log) {}
  // The module's last fault, answered without a log entry; empty while
  // all is well.
  std::string lastFault;
  std::string kivoLastFault() override { return lastFault; }
  // The instrument's configuration file it could not use, answered without
  // a log entry; empty: none.
  std::string configProblem;
  std::string kivoConfigProblem() override { return configProblem; }
  // The whole name and the reason for not being ready, answered without a
  // log entry; empty as from a module without them.
  std::string fullName;
  std::string notReadyReason;
  std::string kivoFullName() override { return fullName; }
  std::string kivoNotReadyReason() override { return notReadyReason; }

  bool ready = true;
  std::string moduleName = "Scripted KIVO";
  // KivoOwner answers it; KivoClaim sets it.
  std::string owner;
  // Unset: the module does not offer the try-claim (no call reaches it).
  // Set: it offers it and answers this; true claims the module, false says
  // another program took it since its owner was asked.
  std::optional<bool> tryClaimAnswer;
  // Indexed by the electrode count 0..4.
  std::array<bool, 5> supportsElectrodes{false, false, true, true, true};
  std::uint8_t electrodes = 2;
  bool electrodesOn = false;
  // Ranges lowestRange.. with these names and scales (amperes per volt); a
  // range's full scale is its scale times 1 V.
  std::uint8_t lowestRange = 0;
  std::vector<std::string> rangeNames{"10 nA", "100 nA", "1 uA", "10 uA", "100 uA", "1 mA"};
  std::vector<long double> rangeScales{1e-8L, 1e-7L, 1e-6L, 1e-5L, 1e-4L, 1e-3L};
  std::uint8_t activeRange = 0;
  // A potentiostat that switches its current range by itself: after each
  // answer of KivoActiveCurrentRange the active range becomes the first of
  // these, which is then dropped.
  std::deque<std::uint8_t> rangeSwitchesAfterQuery;
  long double potentialLimit = 5.0L;

  bool kivoReady() override;
  std::string kivoModuleName() override;
  void kivoClaim(std::string_view owner) override;
  std::string kivoOwner() override;
  std::optional<bool> kivoTryClaim(std::string_view owner) override;
  bool kivoSupportsElectrodes(std::uint8_t count) override;
  void kivoSetElectrodes(std::uint8_t count) override;
  void kivoPrepare() override;
  void kivoElectrodesOn() override;
  void kivoElectrodesOff() override;
  void kivoPreset(Real6 value) override;
  void kivoSelectCurrentRange(std::uint8_t range) override;
  std::uint8_t kivoActiveCurrentRange() override;
  Real6 kivoActiveRangeScale() override;
  void kivoReset() override;
  std::uint8_t kivoRangeForCurrent(Real6 amperes) override;
  std::string kivoRangeTextForCurrent(Real6 amperes) override;
  std::uint8_t kivoLowestCurrentRange() override;
  std::uint8_t kivoHighestCurrentRange() override;
  std::string kivoCurrentRangeName(std::uint8_t range) override;
  Real6 kivoCurrentRangeScale(std::uint8_t range) override;
  Real6 kivoPotentialLimit() override;

 private:
  std::uint8_t rangeFor(long double amperes) const;
  DeviceCallLog& log_;
};

class ScriptedDac final : public DacModule {
 public:
  explicit ScriptedDac(DeviceCallLog& log) : log_(log) {}
  // The module's last fault, answered without a log entry; empty while
  // all is well.
  std::string lastFault;
  std::string dacLastFault() override { return lastFault; }
  // The whole name and the reason for not being ready, answered without a
  // log entry; empty as from a module without them.
  std::string fullName;
  std::string notReadyReason;
  std::string dacFullName() override { return fullName; }
  std::string dacNotReadyReason() override { return notReadyReason; }

  bool ready = true;
  std::string moduleName = "Scripted DAC";
  std::string owner;
  // Unset: the module does not offer the try-claim (no call reaches it).
  // Set: it offers it and answers this; true claims the module, false says
  // another program took it since its owner was asked.
  std::optional<bool> tryClaimAnswer;
  // Ranges lowestRange.. with these names and full scales (volts).
  std::uint8_t lowestRange = 0;
  std::vector<std::string> rangeNames{"1 V", "2.5 V", "5 V", "10 V"};
  std::vector<long double> rangeFullScales{1.0L, 2.5L, 5.0L, 10.0L};
  std::uint8_t activeRange = 0;
  // The last value put out (DacOutput) and the last code (DacOutputCode).
  long double output = 0;
  std::uint16_t outputCode = 0;

  // DacCodeFor: 16-bit offset binary over +/-10 V.
  static std::uint16_t codeOf(long double volts);

  bool dacReady() override;
  std::string dacModuleName() override;
  void dacClaim(std::string_view owner) override;
  std::string dacOwner() override;
  std::optional<bool> dacTryClaim(std::string_view owner) override;
  std::uint8_t dacSelectRangeFor(Real6 volts) override;
  void dacSelectRange(std::uint8_t range) override;
  std::uint8_t dacActiveRange() override;
  void dacOutput(Real6 volts) override;
  void dacOutputCode(std::uint16_t code) override;
  std::uint16_t dacCodeFor(Real6 volts) override;
  std::uint8_t dacRangeFor(Real6 volts) override;
  std::string dacRangeTextFor(Real6 volts) override;
  std::uint8_t dacLowestRange() override;
  std::uint8_t dacHighestRange() override;
  std::string dacRangeName(std::uint8_t range) override;
  Real6 dacRangeFullScale(std::uint8_t range) override;

 private:
  std::uint8_t rangeFor(long double volts) const;
  DeviceCallLog& log_;
};

class ScriptedAdc final : public AdcModule {
 public:
  ScriptedAdc(DeviceCallLog& log, ScriptedTimers& timers) : log_(log), timers_(timers) {}
  // The module's last fault, answered without a log entry; empty while
  // all is well.
  std::string lastFault;
  std::string adcLastFault() override { return lastFault; }
  // The whole name and the reason for not being ready, answered without a
  // log entry; empty as from a module without them.
  std::string fullName;
  std::string notReadyReason;
  std::string adcFullName() override { return fullName; }
  std::string adcNotReadyReason() override { return notReadyReason; }

  bool ready = true;
  std::string moduleName = "Scripted ADC";
  std::string owner;
  // Unset: the module does not offer the try-claim (no call reaches it).
  // Set: it offers it and answers this; true claims the module, false says
  // another program took it since its owner was asked.
  std::optional<bool> tryClaimAnswer;
  std::uint8_t lowestInput = 0;
  std::vector<std::string> inputNames{"In 0", "In 1", "In 2", "In 3"};
  std::uint8_t selectedInput = 2;
  // Each AdcConvert takes the next reading from this source (a constant
  // 32768, 0 V, when it is empty) and advances the scripted TIMERS clock by
  // clockStepPerReading milliseconds, so that an averaging loop ends.
  std::function<std::uint16_t()> readings;
  std::int32_t clockStepPerReading = 1;
  // AdcRawToVolts and AdcReadVolts: (raw - 32768) * 2 / 32768.
  static long double voltsOf(long double raw);

  bool adcReady() override;
  std::string adcModuleName() override;
  void adcClaim(std::string_view owner) override;
  std::string adcOwner() override;
  std::optional<bool> adcTryClaim(std::string_view owner) override;
  std::uint8_t adcLowestInput() override;
  std::uint8_t adcHighestInput() override;
  std::string adcInputName(std::uint8_t input) override;
  std::string adcRangeText(std::uint8_t input, Real6 rangeValue) override;
  void adcSelectInput(std::uint8_t input, Real6 rangeValue) override;
  void adcStart() override;
  std::uint16_t adcReadRaw() override;
  Real6 adcReadVolts() override;
  Real6 adcRawToVolts(Real6 raw) override;
  void adcConvert() override;

 private:
  DeviceCallLog& log_;
  ScriptedTimers& timers_;
  std::uint16_t raw_ = 32768;
};

// The four scripted modules sharing one call log.
struct ScriptedDevices {
  DeviceCallLog log;
  ScriptedTimers timers{log};
  ScriptedKivo kivo{log};
  ScriptedDac dac{log};
  ScriptedAdc adc{log, timers};

  DeviceModules modules() { return {timers, kivo, dac, adc}; }
};

// The message codes a bring-up shows, in order, and the reasons it gives.
class RecordedMessages final : public MessageSink {
 public:
  void showMessage(int code) override { codes.push_back(code); }
  void explainRefusal(std::string_view reason) override { reasons.emplace_back(reason); }
  std::vector<int> codes;
  std::vector<std::string> reasons;
};

}  // namespace tarnivex
