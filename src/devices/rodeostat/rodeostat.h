#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "devices/rodeostat/command_link.h"
#include "devices/rodeostat/rodeostat_ranges.h"

namespace tarnivex::rodeostat {

struct RodeostatConfig {
  // A device under /dev/, or "auto": the first USB serial port whose device
  // answers getVariant.
  std::string port = "auto";
  // The longest wait for one answer.
  int timeoutMs = 500;
  // Where other serial programs leave their UUCP lock files.
  std::string lockDirectory = kUucpLockDirectory;
};

// The Rodeostat behind the four modules. The serial port is held, with a
// flock, from the first claim of KIVO, DAC or ADC to the release of the
// last; readiness, asked without a claim, opens it briefly and is true only
// when the device answered. The TIMERS module runs on the host's monotonic
// clock and needs no device.
//
// The operations have no error results: a fault (the port lost, an answer
// late, malformed, another command's, or a refusal) is kept as a text, the
// first of the device since it was claimed, by the module whose command
// met it, and the operation leaves the module's state as the program asked
// for it. One thread uses it.
class Rodeostat {
 public:
  enum class Part { Timers, Kivo, Dac, Adc };

  explicit Rodeostat(RodeostatConfig config);
  ~Rodeostat();
  Rodeostat(const Rodeostat&) = delete;
  Rodeostat& operator=(const Rodeostat&) = delete;

  bool ready(Part part);
  // Why the part is not ready ("no answer on /dev/ttyACM0", "port held by
  // minicom (pid 4711)"); empty while it is ready.
  std::string notReadyReason(Part part);
  // The short name, which tells the four parts apart by its first word.
  std::string moduleName(Part part) const;
  // The whole name: the device with its variant and firmware as it last
  // answered, the part and the port.
  std::string fullName(Part part) const;
  // The holder: this program's owner name, or another program that holds
  // the port as serial programs do ("minicom (pid 4711)"); empty when free.
  std::string owner(Part part);
  // Claims for the owner, the empty owner gives back; answers whether the
  // owner holds the part now (true after giving back).
  bool claim(Part part, std::string_view owner);
  std::string lastFault(Part part) const { return faults_[index(part)]; }

  // TIMERS
  std::int32_t timerClock() const;
  void timerWait(double milliseconds) const;
  std::uint8_t timerAllocate() const;
  bool timerClaim(std::uint8_t timer, std::string_view owner);

  // KIVO
  bool kivoSupportsElectrodes(std::uint8_t count) const { return count == 2 || count == 3; }
  void kivoSetElectrodes(std::uint8_t count);
  std::uint8_t kivoElectrodes() const { return electrodes_; }
  void kivoPrepare();
  void kivoElectrodesOn() { connectElectrodes(true); }
  void kivoElectrodesOff() { connectElectrodes(false); }
  void kivoPreset(double value) { preset_ = value; }
  void kivoSelectCurrentRange(std::uint8_t range);
  std::uint8_t kivoActiveCurrentRange() const { return currRange_; }
  double kivoActiveRangeScale() const { return kivoCurrentRangeScale(currRange_); }
  void kivoReset();
  std::uint8_t kivoRangeForCurrent(double amperes) const;
  std::string_view kivoRangeTextForCurrent(double amperes) const;
  std::uint8_t kivoLowestCurrentRange() const { return 0; }
  std::uint8_t kivoHighestCurrentRange() const;
  std::string_view kivoCurrentRangeName(std::uint8_t range) const;
  double kivoCurrentRangeScale(std::uint8_t range) const;
  double kivoPotentialLimit() const { return kPotentialLimit; }

  // DAC
  std::uint8_t dacSelectRangeFor(double volts);
  void dacSelectRange(std::uint8_t range);
  std::uint8_t dacActiveRange() const { return voltRange_; }
  void dacOutput(double volts);
  void dacOutputCode(std::uint16_t code);
  std::uint16_t dacCodeFor(double volts) const;
  std::uint8_t dacRangeFor(double volts) const;
  std::string_view dacRangeTextFor(double volts) const;
  std::uint8_t dacLowestRange() const { return 0; }
  std::uint8_t dacHighestRange() const;
  std::string_view dacRangeName(std::uint8_t range) const;
  double dacRangeFullScale(std::uint8_t range) const;

  // ADC
  std::uint8_t adcLowestInput() const { return kReferenceInput; }
  std::uint8_t adcHighestInput() const { return kCurrentInput; }
  std::string_view adcInputName(std::uint8_t input) const;
  std::string_view adcRangeText(std::uint8_t input, double rangeValue) const;
  void adcSelectInput(std::uint8_t input, double rangeValue);
  void adcStart() { adcConvert(); }
  void adcConvert();
  std::uint16_t adcReadRaw() const { return raw_; }
  double adcReadVolts() const { return adcRawToVolts(raw_); }
  double adcRawToVolts(double raw) const;

  // What the device said of itself when it last answered.
  Variant variant() const { return variant_; }
  bool hasElectrodeSwitch() const { return electrodeSwitch_; }
  bool holdsPort() const { return link_ != nullptr; }

 private:
  static std::size_t index(Part part) { return static_cast<std::size_t>(part); }
  void recordFault(Part part, const std::string& text);
  std::optional<nlohmann::json> send(Part part, std::string_view command,
                                     nlohmann::json arguments = {});
  // The port named by the configuration; for "auto" the one found last.
  std::string portPath();
  std::unique_ptr<CommandLink> openLink(const std::string& path, SerialPort::Opened& opened,
                                        std::string& problem) const;
  // Asks the device what it is; answers whether it answered.
  bool identify(CommandLink& link, std::string& fault);
  // Opens the port and asks the device; keeps the answer and the reason.
  void probe();
  void connectElectrodes(bool connected);
  void forgetDeviceState();

  RodeostatConfig config_;
  std::chrono::steady_clock::time_point start_;
  std::unique_ptr<CommandLink> link_;
  std::string autoPath_;
  // For "auto": the first USB serial port the last search found held, as
  // "/dev/ttyACM0: port held by minicom (pid 4711)".
  std::string heldUsbPort_;
  std::array<std::string, 4> owners_;
  std::array<std::string, 4> faults_;

  // The last answer to the readiness question, kept for a while so that a
  // dialog that asks every module many times a second opens the port once.
  std::optional<bool> probed_;
  std::chrono::steady_clock::time_point probedAt_;
  std::string notReadyReason_;

  bool identified_ = false;  // the device has said what it is
  Variant variant_ = Variant::MicroAmp;
  bool electrodeSwitch_ = false;
  std::string firmware_;

  std::uint8_t electrodes_ = 3;
  double preset_ = 0;
  std::uint8_t currRange_ = 3;
  std::uint8_t voltRange_ = 0;
  double volts_ = 0;
  // What the device confirmed last; unknown after a claim, so the first
  // request is always sent.
  std::optional<std::uint8_t> deviceCurrRange_;
  std::optional<std::uint8_t> deviceVoltRange_;
  std::optional<double> deviceVolts_;
  std::optional<bool> deviceConnected_;

  std::uint8_t adcInput_ = kCurrentInput;
  std::uint8_t adcRange_ = 2;
  std::uint16_t raw_ = 32768;
};

}  // namespace tarnivex::rodeostat
