#include "devices/rodeostat/rodeostat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

namespace tarnivex::rodeostat {

namespace {

// A range limit holds a value that is at most this much above it, so that
// a value that went through a 6-byte real still fits the range it names.
constexpr double kLimitTolerance = 1e-9;
// How long an answer to the readiness question is kept.
constexpr auto kProbeLife = std::chrono::milliseconds(1000);
// The module names: the part first, so that the module test's narrow field
// tells them apart; and what each part is, for the whole name.
constexpr std::array<std::string_view, 4> kPartNames{"Timer host clock", "KIVO Rodeostat",
                                                     "DAC Rodeostat", "ADC Rodeostat"};
constexpr std::array<std::string_view, 4> kPartRoles{
    "timer module on the host's clock", "KIVO module (potentiostat)",
    "DAC module (potential output)", "ADC module (current input)"};

bool holds(double limit, double value) { return std::fabs(value) <= limit * (1 + kLimitTolerance); }

template <class Range, std::size_t N>
std::uint8_t firstRangeHolding(const std::array<Range, N>& ranges, double Range::*limit,
                               double value) {
  for (std::size_t r = 0; r < N; ++r) {
    if (holds(ranges[r].*limit, value)) return static_cast<std::uint8_t>(r);
  }
  return static_cast<std::uint8_t>(N - 1);
}

std::uint8_t adcRangeFor(double rangeValue) {
  return firstRangeHolding(kAdcRanges, &AdcRange::fullScale, rangeValue);
}

// A version as the device gives it, a text ("0.2", "v0.2") or a number.
std::optional<double> versionNumber(const nlohmann::json& version) {
  if (version.is_number()) return version.get<double>();
  if (!version.is_string()) return std::nullopt;
  std::string text = version.get<std::string>();
  const std::size_t digit = text.find_first_of("0123456789");
  if (digit == std::string::npos) return std::nullopt;
  double number = 0;
  const auto [end, error] = std::from_chars(text.data() + digit, text.data() + text.size(), number);
  if (error != std::errc()) return std::nullopt;
  return number;
}

std::string versionText(const nlohmann::json& version) {
  if (version.is_string()) return shownText(version.get<std::string>());
  if (version.is_number()) return version.dump();
  return {};
}

// The number a field of a response holds, or nullopt.
std::optional<double> numberField(const nlohmann::json& response, const char* field) {
  const auto found = response.find(field);
  if (found == response.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string textField(const nlohmann::json& response, const char* field) {
  const auto found = response.find(field);
  return found != response.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

Rodeostat::Rodeostat(RodeostatConfig config)
    : config_(std::move(config)), start_(std::chrono::steady_clock::now()) {}

Rodeostat::~Rodeostat() = default;

void Rodeostat::recordFault(Part part, const std::string& text) {
  // The first fault of the device names the command that met it; what
  // follows from it (every later command of a lost line) is not recorded.
  for (const std::string& fault : faults_) {
    if (!fault.empty()) return;
  }
  faults_[index(part)] = text;
}

std::optional<nlohmann::json> Rodeostat::send(Part part, std::string_view command,
                                              nlohmann::json arguments) {
  if (!link_) {
    recordFault(part, "the Rodeostat is not claimed (" + std::string(command) + ")");
    return std::nullopt;
  }
  std::string fault;
  std::optional<nlohmann::json> response = link_->send(command, std::move(arguments), fault);
  if (!response) recordFault(part, fault);
  return response;
}

std::unique_ptr<CommandLink> Rodeostat::openLink(const std::string& path,
                                                 SerialPort::Opened& opened,
                                                 std::string& problem) const {
  std::unique_ptr<SerialPort> port = SerialPort::open(path, opened, problem, config_.lockDirectory);
  if (!port) return nullptr;
  return std::make_unique<CommandLink>(std::move(port), config_.timeoutMs);
}

bool Rodeostat::identify(CommandLink& link, std::string& fault) {
  const std::optional<nlohmann::json> variant = link.send("getVariant", {}, fault);
  if (!variant) return false;
  const std::string name = textField(*variant, "variant");
  if (name == "microAmp") {
    variant_ = Variant::MicroAmp;
  } else if (name == "nanoAmp") {
    variant_ = Variant::NanoAmp;
  } else {
    fault = "the Rodeostat named an unknown variant \"" + shownText(name) + "\"";
    return false;
  }
  identified_ = true;
  std::string ignored;
  if (const auto firmware = link.send("getVersion", {}, ignored)) {
    firmware_ = versionText(firmware->value("version", nlohmann::json()));
  }
  // Hardware before 0.2 has no electrode switch; firmware that does not know
  // the question is such hardware.
  electrodeSwitch_ = false;
  std::string hardwareFault;
  if (const auto hardware = link.send("getHardwareVersion", {}, hardwareFault)) {
    const std::optional<double> number =
        versionNumber(hardware->value("version", nlohmann::json()));
    electrodeSwitch_ = number && *number >= 0.2 - 1e-9;
  } else if (link.lost()) {
    fault = hardwareFault;
    return false;
  }
  return true;
}

std::string Rodeostat::portPath() {
  if (config_.port != "auto") return config_.port;
  if (!autoPath_.empty()) return autoPath_;
  heldUsbPort_.clear();
  for (const std::string& path : usbSerialPorts()) {
    SerialPort::Opened opened{};
    std::string problem;
    std::unique_ptr<CommandLink> link = openLink(path, opened, problem);
    std::string fault;
    if (link && identify(*link, fault)) {
      autoPath_ = path;
      break;
    }
    // A port held by another program is not asked; it may be the device.
    if (opened == SerialPort::Opened::Busy && heldUsbPort_.empty()) {
      heldUsbPort_ = path + ": " + problem;
    }
  }
  return autoPath_;
}

void Rodeostat::probe() {
  bool answered = false;
  notReadyReason_.clear();
  const std::string path = portPath();
  if (path.empty()) {
    notReadyReason_ = heldUsbPort_.empty()
                          ? "no Rodeostat answers on a USB serial port"
                          : "no free Rodeostat answers on a USB serial port (" + heldUsbPort_ + ")";
  } else {
    SerialPort::Opened opened{};
    std::string problem;
    std::unique_ptr<CommandLink> link = openLink(path, opened, problem);
    std::string fault;
    if (!link) {
      // Held by another program, or not there: the device is not asked.
      notReadyReason_ = problem;
    } else if (identify(*link, fault)) {
      answered = true;
    } else {
      notReadyReason_ = link->silent() ? "no answer on " + path : path + ": " + fault;
    }
    if (!answered && config_.port == "auto") autoPath_.clear();
  }
  probed_ = answered;
  probedAt_ = std::chrono::steady_clock::now();
}

bool Rodeostat::ready(Part part) {
  if (part == Part::Timers) return true;
  if (link_) return !link_->lost();
  if (!probed_ || std::chrono::steady_clock::now() - probedAt_ >= kProbeLife) probe();
  return *probed_;
}

std::string Rodeostat::notReadyReason(Part part) {
  if (ready(part)) return {};
  if (link_) return "the Rodeostat on " + link_->path() + " was disconnected";
  return notReadyReason_;
}

std::string Rodeostat::moduleName(Part part) const { return std::string(kPartNames[index(part)]); }

std::string Rodeostat::fullName(Part part) const {
  std::string name = "Rodeostat";
  if (part == Part::Timers) return name + " " + std::string(kPartRoles[index(part)]);
  if (identified_) {
    name += variant_ == Variant::NanoAmp ? " nanoAmp" : " microAmp";
    if (!firmware_.empty()) name += ", firmware " + firmware_;
  }
  name += ": " + std::string(kPartRoles[index(part)]);
  const std::string path = link_                    ? link_->path()
                           : config_.port == "auto" ? autoPath_
                                                    : config_.port;
  if (!path.empty()) name += " on " + path;
  return name;
}

std::string Rodeostat::owner(Part part) {
  const std::string& own = owners_[index(part)];
  if (!own.empty()) return own;
  if (part == Part::Timers || link_) return {};
  // The device answered on the free port a moment ago (the bring-up asks
  // readiness first): the port is not opened again for each module. A
  // program that took it since is met by the claim, which then forgets
  // that answer.
  if (probed_.value_or(false) && std::chrono::steady_clock::now() - probedAt_ < kProbeLife) {
    return {};
  }
  const std::string path = config_.port == "auto" ? autoPath_ : config_.port;
  return path.empty() ? std::string() : portHolder(path, config_.lockDirectory);
}

void Rodeostat::forgetDeviceState() {
  deviceCurrRange_.reset();
  deviceVoltRange_.reset();
  deviceVolts_.reset();
  deviceConnected_.reset();
}

bool Rodeostat::claim(Part part, std::string_view owner) {
  if (part == Part::Timers) return timerClaim(1, owner);
  std::string& own = owners_[index(part)];
  if (owner.empty()) {
    own.clear();
    if (owners_[index(Part::Kivo)].empty() && owners_[index(Part::Dac)].empty() &&
        owners_[index(Part::Adc)].empty()) {
      link_.reset();
      probed_.reset();
    }
    return true;
  }
  if (!link_) {
    for (Part each : {Part::Kivo, Part::Dac, Part::Adc}) faults_[index(each)].clear();
    const std::string path = portPath();
    if (path.empty()) {
      recordFault(part, "no Rodeostat answers on a USB serial port");
      return false;
    }
    SerialPort::Opened opened{};
    std::string problem;
    link_ = openLink(path, opened, problem);
    if (!link_) {
      if (opened == SerialPort::Opened::Failed) recordFault(part, problem);
      // Whatever readiness said, the port is not free: the owner question
      // that follows looks again.
      probed_.reset();
      return false;
    }
    forgetDeviceState();
    std::string fault;
    if (!identify(*link_, fault)) recordFault(part, fault);
  }
  own = std::string(owner);
  return true;
}

// ---- TIMERS ---------------------------------------------------------------

std::int32_t Rodeostat::timerClock() const {
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start_);
  // A free-running 32-bit counter: differences stay right across the wrap.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(elapsed.count()));
}

void Rodeostat::timerWait(double milliseconds) const {
  if (!(milliseconds > 0)) return;
  std::this_thread::sleep_for(
      std::chrono::duration<double, std::milli>(std::min(milliseconds, 2147483647.0)));
}

std::uint8_t Rodeostat::timerAllocate() const {
  return owners_[index(Part::Timers)].empty() ? 1 : 0;
}

bool Rodeostat::timerClaim(std::uint8_t timer, std::string_view owner) {
  if (timer != 1) return false;
  owners_[index(Part::Timers)] = std::string(owner);
  return true;
}

// ---- KIVO -----------------------------------------------------------------

void Rodeostat::kivoSetElectrodes(std::uint8_t count) {
  // Two electrodes are joined at the cell by the user; the device is wired
  // alike for both, so the choice is only remembered.
  if (kivoSupportsElectrodes(count)) electrodes_ = count;
}

void Rodeostat::kivoPrepare() {
  // No test of the device's own may run while the program drives it.
  send(Part::Kivo, "stopTest");
}

void Rodeostat::connectElectrodes(bool connected) {
  if (!electrodeSwitch_ || deviceConnected_ == connected) return;
  const auto response = send(Part::Kivo, "setAllElectConnected", {{"connected", connected}});
  if (!response) return;
  const auto answered = response->find("connected");
  if (answered == response->end() || *answered != connected) {
    recordFault(Part::Kivo, "the Rodeostat's answer to setAllElectConnected does not confirm it");
    return;
  }
  deviceConnected_ = connected;
}

void Rodeostat::kivoSelectCurrentRange(std::uint8_t range) {
  if (range > kivoHighestCurrentRange()) return;
  currRange_ = range;
  if (deviceCurrRange_ == range) return;
  const std::string_view wanted = currRangesOf(variant_)[range].device;
  const auto response = send(Part::Kivo, "setCurrRange", {{"currRange", wanted}});
  if (!response) return;
  if (textField(*response, "currRange") != wanted) {
    recordFault(Part::Kivo, "the Rodeostat's answer to setCurrRange names another range");
    return;
  }
  deviceCurrRange_ = range;
}

void Rodeostat::kivoReset() {
  // The resting state: the cell switched off. The selected current range
  // stays, because the current calibration selects it before the reset.
  kivoElectrodesOff();
  preset_ = 0;
}

std::uint8_t Rodeostat::kivoRangeForCurrent(double amperes) const {
  return firstRangeHolding(currRangesOf(variant_), &CurrRange::fullScale, amperes);
}

std::string_view Rodeostat::kivoRangeTextForCurrent(double amperes) const {
  return currRangesOf(variant_)[kivoRangeForCurrent(amperes)].name;
}

std::uint8_t Rodeostat::kivoHighestCurrentRange() const {
  return static_cast<std::uint8_t>(currRangesOf(variant_).size() - 1);
}

std::string_view Rodeostat::kivoCurrentRangeName(std::uint8_t range) const {
  return range <= kivoHighestCurrentRange() ? currRangesOf(variant_)[range].name
                                            : std::string_view();
}

double Rodeostat::kivoCurrentRangeScale(std::uint8_t range) const {
  return range <= kivoHighestCurrentRange() ? currRangesOf(variant_)[range].fullScale : 0.0;
}

// ---- DAC ------------------------------------------------------------------

std::uint8_t Rodeostat::dacSelectRangeFor(double volts) {
  const std::uint8_t range = dacRangeFor(volts);
  dacSelectRange(range);
  return range;
}

void Rodeostat::dacSelectRange(std::uint8_t range) {
  if (range >= kVoltRanges.size()) return;
  voltRange_ = range;
  if (deviceVoltRange_ == range) return;
  const std::string_view wanted = kVoltRanges[range].device;
  const auto response = send(Part::Dac, "setVoltRange", {{"voltRange", wanted}});
  if (!response) return;
  if (textField(*response, "voltRange") != wanted) {
    recordFault(Part::Dac, "the Rodeostat's answer to setVoltRange names another range");
    return;
  }
  deviceVoltRange_ = range;
  // The device may have clipped the output to the new range.
  deviceVolts_.reset();
}

void Rodeostat::dacOutput(double volts) {
  if (!std::isfinite(volts)) return;
  const double limit = kVoltRanges[voltRange_].fullScale;
  volts_ = std::clamp(volts, -limit, limit);
  if (deviceVolts_ == volts_) return;
  const auto response = send(Part::Dac, "setVolt", {{"v", volts_}});
  if (!response) return;
  const std::optional<double> set = numberField(*response, "v");
  if (!set) {
    recordFault(Part::Dac, "the Rodeostat's answer to setVolt holds no voltage");
    return;
  }
  deviceVolts_ = volts_;
}

void Rodeostat::dacOutputCode(std::uint16_t code) {
  dacOutput((static_cast<double>(code) - 32768.0) * kDacCodeFullScale / 32768.0);
}

std::uint16_t Rodeostat::dacCodeFor(double volts) const {
  const double code = std::nearbyint(volts / kDacCodeFullScale * 32768.0) + 32768.0;
  return static_cast<std::uint16_t>(std::clamp(code, 0.0, 65535.0));
}

std::uint8_t Rodeostat::dacRangeFor(double volts) const {
  return firstRangeHolding(kVoltRanges, &VoltRange::fullScale, volts);
}

std::string_view Rodeostat::dacRangeTextFor(double volts) const {
  return kVoltRanges[dacRangeFor(volts)].name;
}

std::uint8_t Rodeostat::dacHighestRange() const {
  return static_cast<std::uint8_t>(kVoltRanges.size() - 1);
}

std::string_view Rodeostat::dacRangeName(std::uint8_t range) const {
  return range < kVoltRanges.size() ? kVoltRanges[range].name : std::string_view();
}

double Rodeostat::dacRangeFullScale(std::uint8_t range) const {
  return range < kVoltRanges.size() ? kVoltRanges[range].fullScale : 0.0;
}

// ---- ADC ------------------------------------------------------------------

std::string_view Rodeostat::adcInputName(std::uint8_t input) const {
  if (input == kReferenceInput) return "Ch 1 reference";
  if (input == kCurrentInput) return "Ch 2 current";
  return {};
}

std::string_view Rodeostat::adcRangeText(std::uint8_t input, double rangeValue) const {
  if (input < kReferenceInput || input > kCurrentInput) return {};
  return kAdcRanges[adcRangeFor(rangeValue)].text;
}

void Rodeostat::adcSelectInput(std::uint8_t input, double rangeValue) {
  if (input < kReferenceInput || input > kCurrentInput) return;
  adcInput_ = input;
  adcRange_ = adcRangeFor(rangeValue);
}

void Rodeostat::adcConvert() {
  // The signal in volts: the reference electrode's potential, or the
  // current over the active range's scale.
  double signal = 0;
  if (adcInput_ == kCurrentInput) {
    const auto response = send(Part::Adc, "getCurr");
    if (!response) return;
    const std::optional<double> microamperes = numberField(*response, "i");
    if (!microamperes) {
      recordFault(Part::Adc, "the Rodeostat's answer to getCurr holds no current");
      return;
    }
    signal = *microamperes * 1e-6 / kivoActiveRangeScale();
  } else {
    const auto response = send(Part::Adc, "getRefVolt");
    if (!response) return;
    const std::optional<double> volts = numberField(*response, "r");
    if (!volts) {
      recordFault(Part::Adc, "the Rodeostat's answer to getRefVolt holds no potential");
      return;
    }
    signal = *volts;
  }
  const double fullScale = kAdcRanges[adcRange_].fullScale;
  const double code = std::nearbyint(signal * kAdcZeroCode / fullScale + kAdcZeroCode);
  // The reading saturates at both ends of its range.
  raw_ = static_cast<std::uint16_t>(std::clamp(code, 0.0, 65535.0));
}

double Rodeostat::adcRawToVolts(double raw) const {
  return (raw - kAdcZeroCode) * kAdcRanges[adcRange_].fullScale / kAdcZeroCode;
}

}  // namespace tarnivex::rodeostat
