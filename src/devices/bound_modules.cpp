#include "devices/bound_modules.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "devices/module_abi.h"
#include "devices/module_directory.h"
#include "devices/module_library.h"

namespace tarnivex {

namespace {

// A typed entry point of a library; null when the ordinal is missing.
template <typename Fn>
Fn entryOf(const ModuleLibrary& library, unsigned ordinal) {
  return reinterpret_cast<Fn>(library.entry(ordinal));
}

TarnivexReal6 toModule(Real6 value) {
  TarnivexReal6 result;
  std::memcpy(result.bytes, value.bytes().data(), sizeof result.bytes);
  return result;
}

Real6 fromModule(const TarnivexReal6& value) {
  Real6::Bytes bytes;
  std::memcpy(bytes.data(), value.bytes, bytes.size());
  return Real6::fromBytes(bytes);
}

// A text argument: a length byte and at most 255 characters.
class TextArgument {
 public:
  explicit TextArgument(std::string_view text) {
    const std::size_t length = std::min<std::size_t>(text.size(), TARNIVEX_TEXT_MAX_LENGTH);
    buffer_[0] = static_cast<std::uint8_t>(length);
    std::memcpy(buffer_.data() + 1, text.data(), length);
  }
  const std::uint8_t* data() const { return buffer_.data(); }

 private:
  std::array<std::uint8_t, TARNIVEX_TEXT_RESULT_SIZE> buffer_{};
};

// The 256-byte buffer a text result is written into. It starts as the empty
// text, so a module that writes nothing answers with the empty text.
class TextResult {
 public:
  std::uint8_t* data() { return buffer_.data(); }
  std::string text() const {
    return std::string(reinterpret_cast<const char*>(buffer_.data() + 1), buffer_[0]);
  }

 private:
  std::array<std::uint8_t, TARNIVEX_TEXT_RESULT_SIZE> buffer_{};
};

template <typename Fn, typename... Args>
std::string textCall(Fn fn, Args... args) {
  if (fn == nullptr) return {};
  TextResult result;
  fn(args..., result.data());
  return result.text();
}

template <typename Fn, typename... Args>
Real6 realCall(Fn fn, Args... args) {
  return fn == nullptr ? Real6() : fromModule(fn(args...));
}

template <typename Fn, typename... Args>
auto numberCall(Fn fn, Args... args) -> decltype(fn(args...)) {
  return fn == nullptr ? decltype(fn(args...)){} : fn(args...);
}

template <typename Fn, typename... Args>
void plainCall(Fn fn, Args... args) {
  if (fn != nullptr) fn(args...);
}

template <typename Fn>
bool flagCall(Fn fn) {
  return fn != nullptr && fn() != 0;
}

class BoundTimers final : public TimersModule {
 public:
  explicit BoundTimers(const ModuleLibrary& m)
      : ready_(entryOf<TarnivexTimerReadyFn>(m, TARNIVEX_TIMER_READY)),
        moduleName_(entryOf<TarnivexTimerModuleNameFn>(m, TARNIVEX_TIMER_MODULE_NAME)),
        clock_(entryOf<TarnivexTimerClockFn>(m, TARNIVEX_TIMER_CLOCK)),
        wait_(entryOf<TarnivexTimerWaitFn>(m, TARNIVEX_TIMER_WAIT)),
        allocate_(entryOf<TarnivexTimerAllocateFn>(m, TARNIVEX_TIMER_ALLOCATE)),
        claim_(entryOf<TarnivexTimerClaimFn>(m, TARNIVEX_TIMER_CLAIM)) {}

  bool timerReady() override { return flagCall(ready_); }
  std::string timerModuleName() override { return textCall(moduleName_); }
  std::int32_t timerClock() override { return numberCall(clock_); }
  void timerWait(Real6 duration) override { plainCall(wait_, toModule(duration)); }
  std::uint8_t timerAllocate() override { return numberCall(allocate_); }
  void timerClaim(std::uint8_t timer, std::string_view owner) override {
    if (claim_ != nullptr) claim_(timer, TextArgument(owner).data());
  }

 private:
  TarnivexTimerReadyFn ready_;
  TarnivexTimerModuleNameFn moduleName_;
  TarnivexTimerClockFn clock_;
  TarnivexTimerWaitFn wait_;
  TarnivexTimerAllocateFn allocate_;
  TarnivexTimerClaimFn claim_;
};

class BoundKivo final : public KivoModule {
 public:
  explicit BoundKivo(const ModuleLibrary& m)
      : ready_(entryOf<TarnivexKivoReadyFn>(m, TARNIVEX_KIVO_READY)),
        moduleName_(entryOf<TarnivexKivoModuleNameFn>(m, TARNIVEX_KIVO_MODULE_NAME)),
        claim_(entryOf<TarnivexKivoClaimFn>(m, TARNIVEX_KIVO_CLAIM)),
        owner_(entryOf<TarnivexKivoOwnerFn>(m, TARNIVEX_KIVO_OWNER)),
        supportsElectrodes_(
            entryOf<TarnivexKivoSupportsElectrodesFn>(m, TARNIVEX_KIVO_SUPPORTS_ELECTRODES)),
        setElectrodes_(entryOf<TarnivexKivoSetElectrodesFn>(m, TARNIVEX_KIVO_SET_ELECTRODES)),
        prepare_(entryOf<TarnivexKivoPrepareFn>(m, TARNIVEX_KIVO_PREPARE)),
        electrodesOn_(entryOf<TarnivexKivoElectrodesOnFn>(m, TARNIVEX_KIVO_ELECTRODES_ON)),
        electrodesOff_(entryOf<TarnivexKivoElectrodesOffFn>(m, TARNIVEX_KIVO_ELECTRODES_OFF)),
        preset_(entryOf<TarnivexKivoPresetFn>(m, TARNIVEX_KIVO_PRESET)),
        selectCurrentRange_(
            entryOf<TarnivexKivoSelectCurrentRangeFn>(m, TARNIVEX_KIVO_SELECT_CURRENT_RANGE)),
        activeCurrentRange_(
            entryOf<TarnivexKivoActiveCurrentRangeFn>(m, TARNIVEX_KIVO_ACTIVE_CURRENT_RANGE)),
        activeRangeScale_(
            entryOf<TarnivexKivoActiveRangeScaleFn>(m, TARNIVEX_KIVO_ACTIVE_RANGE_SCALE)),
        reset_(entryOf<TarnivexKivoResetFn>(m, TARNIVEX_KIVO_RESET)),
        rangeForCurrent_(
            entryOf<TarnivexKivoRangeForCurrentFn>(m, TARNIVEX_KIVO_RANGE_FOR_CURRENT)),
        rangeTextForCurrent_(
            entryOf<TarnivexKivoRangeTextForCurrentFn>(m, TARNIVEX_KIVO_RANGE_TEXT_FOR_CURRENT)),
        lowestCurrentRange_(
            entryOf<TarnivexKivoLowestCurrentRangeFn>(m, TARNIVEX_KIVO_LOWEST_CURRENT_RANGE)),
        highestCurrentRange_(
            entryOf<TarnivexKivoHighestCurrentRangeFn>(m, TARNIVEX_KIVO_HIGHEST_CURRENT_RANGE)),
        currentRangeName_(
            entryOf<TarnivexKivoCurrentRangeNameFn>(m, TARNIVEX_KIVO_CURRENT_RANGE_NAME)),
        currentRangeScale_(
            entryOf<TarnivexKivoCurrentRangeScaleFn>(m, TARNIVEX_KIVO_CURRENT_RANGE_SCALE)),
        potentialLimit_(entryOf<TarnivexKivoPotentialLimitFn>(m, TARNIVEX_KIVO_POTENTIAL_LIMIT)) {}

  bool kivoReady() override { return flagCall(ready_); }
  std::string kivoModuleName() override { return textCall(moduleName_); }
  void kivoClaim(std::string_view owner) override {
    if (claim_ != nullptr) claim_(TextArgument(owner).data());
  }
  std::string kivoOwner() override { return textCall(owner_); }
  bool kivoSupportsElectrodes(std::uint8_t count) override {
    return supportsElectrodes_ != nullptr && supportsElectrodes_(count) != 0;
  }
  void kivoSetElectrodes(std::uint8_t count) override { plainCall(setElectrodes_, count); }
  void kivoPrepare() override { plainCall(prepare_); }
  void kivoElectrodesOn() override { plainCall(electrodesOn_); }
  void kivoElectrodesOff() override { plainCall(electrodesOff_); }
  void kivoPreset(Real6 value) override { plainCall(preset_, toModule(value)); }
  void kivoSelectCurrentRange(std::uint8_t range) override {
    plainCall(selectCurrentRange_, range);
  }
  std::uint8_t kivoActiveCurrentRange() override { return numberCall(activeCurrentRange_); }
  Real6 kivoActiveRangeScale() override { return realCall(activeRangeScale_); }
  void kivoReset() override { plainCall(reset_); }
  std::uint8_t kivoRangeForCurrent(Real6 amperes) override {
    return numberCall(rangeForCurrent_, toModule(amperes));
  }
  std::string kivoRangeTextForCurrent(Real6 amperes) override {
    return textCall(rangeTextForCurrent_, toModule(amperes));
  }
  std::uint8_t kivoLowestCurrentRange() override { return numberCall(lowestCurrentRange_); }
  std::uint8_t kivoHighestCurrentRange() override { return numberCall(highestCurrentRange_); }
  std::string kivoCurrentRangeName(std::uint8_t range) override {
    return textCall(currentRangeName_, range);
  }
  Real6 kivoCurrentRangeScale(std::uint8_t range) override {
    return realCall(currentRangeScale_, range);
  }
  Real6 kivoPotentialLimit() override { return realCall(potentialLimit_); }

 private:
  TarnivexKivoReadyFn ready_;
  TarnivexKivoModuleNameFn moduleName_;
  TarnivexKivoClaimFn claim_;
  TarnivexKivoOwnerFn owner_;
  TarnivexKivoSupportsElectrodesFn supportsElectrodes_;
  TarnivexKivoSetElectrodesFn setElectrodes_;
  TarnivexKivoPrepareFn prepare_;
  TarnivexKivoElectrodesOnFn electrodesOn_;
  TarnivexKivoElectrodesOffFn electrodesOff_;
  TarnivexKivoPresetFn preset_;
  TarnivexKivoSelectCurrentRangeFn selectCurrentRange_;
  TarnivexKivoActiveCurrentRangeFn activeCurrentRange_;
  TarnivexKivoActiveRangeScaleFn activeRangeScale_;
  TarnivexKivoResetFn reset_;
  TarnivexKivoRangeForCurrentFn rangeForCurrent_;
  TarnivexKivoRangeTextForCurrentFn rangeTextForCurrent_;
  TarnivexKivoLowestCurrentRangeFn lowestCurrentRange_;
  TarnivexKivoHighestCurrentRangeFn highestCurrentRange_;
  TarnivexKivoCurrentRangeNameFn currentRangeName_;
  TarnivexKivoCurrentRangeScaleFn currentRangeScale_;
  TarnivexKivoPotentialLimitFn potentialLimit_;
};

class BoundDac final : public DacModule {
 public:
  explicit BoundDac(const ModuleLibrary& m)
      : ready_(entryOf<TarnivexDacReadyFn>(m, TARNIVEX_DAC_READY)),
        moduleName_(entryOf<TarnivexDacModuleNameFn>(m, TARNIVEX_DAC_MODULE_NAME)),
        claim_(entryOf<TarnivexDacClaimFn>(m, TARNIVEX_DAC_CLAIM)),
        owner_(entryOf<TarnivexDacOwnerFn>(m, TARNIVEX_DAC_OWNER)),
        selectRangeFor_(entryOf<TarnivexDacSelectRangeForFn>(m, TARNIVEX_DAC_SELECT_RANGE_FOR)),
        selectRange_(entryOf<TarnivexDacSelectRangeFn>(m, TARNIVEX_DAC_SELECT_RANGE)),
        activeRange_(entryOf<TarnivexDacActiveRangeFn>(m, TARNIVEX_DAC_ACTIVE_RANGE)),
        output_(entryOf<TarnivexDacOutputFn>(m, TARNIVEX_DAC_OUTPUT)),
        outputCode_(entryOf<TarnivexDacOutputCodeFn>(m, TARNIVEX_DAC_OUTPUT_CODE)),
        codeFor_(entryOf<TarnivexDacCodeForFn>(m, TARNIVEX_DAC_CODE_FOR)),
        rangeFor_(entryOf<TarnivexDacRangeForFn>(m, TARNIVEX_DAC_RANGE_FOR)),
        rangeTextFor_(entryOf<TarnivexDacRangeTextForFn>(m, TARNIVEX_DAC_RANGE_TEXT_FOR)),
        lowestRange_(entryOf<TarnivexDacLowestRangeFn>(m, TARNIVEX_DAC_LOWEST_RANGE)),
        highestRange_(entryOf<TarnivexDacHighestRangeFn>(m, TARNIVEX_DAC_HIGHEST_RANGE)),
        rangeName_(entryOf<TarnivexDacRangeNameFn>(m, TARNIVEX_DAC_RANGE_NAME)),
        rangeFullScale_(entryOf<TarnivexDacRangeFullScaleFn>(m, TARNIVEX_DAC_RANGE_FULL_SCALE)) {}

  bool dacReady() override { return flagCall(ready_); }
  std::string dacModuleName() override { return textCall(moduleName_); }
  void dacClaim(std::string_view owner) override {
    if (claim_ != nullptr) claim_(TextArgument(owner).data());
  }
  std::string dacOwner() override { return textCall(owner_); }
  std::uint8_t dacSelectRangeFor(Real6 volts) override {
    return numberCall(selectRangeFor_, toModule(volts));
  }
  void dacSelectRange(std::uint8_t range) override { plainCall(selectRange_, range); }
  std::uint8_t dacActiveRange() override { return numberCall(activeRange_); }
  void dacOutput(Real6 volts) override { plainCall(output_, toModule(volts)); }
  void dacOutputCode(std::uint16_t code) override { plainCall(outputCode_, code); }
  std::uint16_t dacCodeFor(Real6 volts) override { return numberCall(codeFor_, toModule(volts)); }
  std::uint8_t dacRangeFor(Real6 volts) override { return numberCall(rangeFor_, toModule(volts)); }
  std::string dacRangeTextFor(Real6 volts) override {
    return textCall(rangeTextFor_, toModule(volts));
  }
  std::uint8_t dacLowestRange() override { return numberCall(lowestRange_); }
  std::uint8_t dacHighestRange() override { return numberCall(highestRange_); }
  std::string dacRangeName(std::uint8_t range) override { return textCall(rangeName_, range); }
  Real6 dacRangeFullScale(std::uint8_t range) override { return realCall(rangeFullScale_, range); }

 private:
  TarnivexDacReadyFn ready_;
  TarnivexDacModuleNameFn moduleName_;
  TarnivexDacClaimFn claim_;
  TarnivexDacOwnerFn owner_;
  TarnivexDacSelectRangeForFn selectRangeFor_;
  TarnivexDacSelectRangeFn selectRange_;
  TarnivexDacActiveRangeFn activeRange_;
  TarnivexDacOutputFn output_;
  TarnivexDacOutputCodeFn outputCode_;
  TarnivexDacCodeForFn codeFor_;
  TarnivexDacRangeForFn rangeFor_;
  TarnivexDacRangeTextForFn rangeTextFor_;
  TarnivexDacLowestRangeFn lowestRange_;
  TarnivexDacHighestRangeFn highestRange_;
  TarnivexDacRangeNameFn rangeName_;
  TarnivexDacRangeFullScaleFn rangeFullScale_;
};

class BoundAdc final : public AdcModule {
 public:
  explicit BoundAdc(const ModuleLibrary& m)
      : ready_(entryOf<TarnivexAdcReadyFn>(m, TARNIVEX_ADC_READY)),
        moduleName_(entryOf<TarnivexAdcModuleNameFn>(m, TARNIVEX_ADC_MODULE_NAME)),
        claim_(entryOf<TarnivexAdcClaimFn>(m, TARNIVEX_ADC_CLAIM)),
        owner_(entryOf<TarnivexAdcOwnerFn>(m, TARNIVEX_ADC_OWNER)),
        lowestInput_(entryOf<TarnivexAdcLowestInputFn>(m, TARNIVEX_ADC_LOWEST_INPUT)),
        highestInput_(entryOf<TarnivexAdcHighestInputFn>(m, TARNIVEX_ADC_HIGHEST_INPUT)),
        inputName_(entryOf<TarnivexAdcInputNameFn>(m, TARNIVEX_ADC_INPUT_NAME)),
        rangeText_(entryOf<TarnivexAdcRangeTextFn>(m, TARNIVEX_ADC_RANGE_TEXT)),
        selectInput_(entryOf<TarnivexAdcSelectInputFn>(m, TARNIVEX_ADC_SELECT_INPUT)),
        start_(entryOf<TarnivexAdcStartFn>(m, TARNIVEX_ADC_START)),
        readRaw_(entryOf<TarnivexAdcReadRawFn>(m, TARNIVEX_ADC_READ_RAW)),
        readVolts_(entryOf<TarnivexAdcReadVoltsFn>(m, TARNIVEX_ADC_READ_VOLTS)),
        rawToVolts_(entryOf<TarnivexAdcRawToVoltsFn>(m, TARNIVEX_ADC_RAW_TO_VOLTS)),
        convert_(entryOf<TarnivexAdcConvertFn>(m, TARNIVEX_ADC_CONVERT)) {}

  bool adcReady() override { return flagCall(ready_); }
  std::string adcModuleName() override { return textCall(moduleName_); }
  void adcClaim(std::string_view owner) override {
    if (claim_ != nullptr) claim_(TextArgument(owner).data());
  }
  std::string adcOwner() override { return textCall(owner_); }
  std::uint8_t adcLowestInput() override { return numberCall(lowestInput_); }
  std::uint8_t adcHighestInput() override { return numberCall(highestInput_); }
  std::string adcInputName(std::uint8_t input) override { return textCall(inputName_, input); }
  std::string adcRangeText(std::uint8_t input, Real6 rangeValue) override {
    return textCall(rangeText_, input, toModule(rangeValue));
  }
  void adcSelectInput(std::uint8_t input, Real6 rangeValue) override {
    plainCall(selectInput_, input, toModule(rangeValue));
  }
  void adcStart() override { plainCall(start_); }
  std::uint16_t adcReadRaw() override { return numberCall(readRaw_); }
  Real6 adcReadVolts() override { return realCall(readVolts_); }
  Real6 adcRawToVolts(Real6 raw) override { return realCall(rawToVolts_, toModule(raw)); }
  void adcConvert() override { plainCall(convert_); }

 private:
  TarnivexAdcReadyFn ready_;
  TarnivexAdcModuleNameFn moduleName_;
  TarnivexAdcClaimFn claim_;
  TarnivexAdcOwnerFn owner_;
  TarnivexAdcLowestInputFn lowestInput_;
  TarnivexAdcHighestInputFn highestInput_;
  TarnivexAdcInputNameFn inputName_;
  TarnivexAdcRangeTextFn rangeText_;
  TarnivexAdcSelectInputFn selectInput_;
  TarnivexAdcStartFn start_;
  TarnivexAdcReadRawFn readRaw_;
  TarnivexAdcReadVoltsFn readVolts_;
  TarnivexAdcRawToVoltsFn rawToVolts_;
  TarnivexAdcConvertFn convert_;
};

}  // namespace

// The libraries come first so that they outlive the proxies bound to them.
struct BoundModules::Parts {
  std::string directory;
  ModuleLibrary timersLibrary;
  ModuleLibrary kivoLibrary;
  ModuleLibrary dacLibrary;
  ModuleLibrary adcLibrary;
  BoundTimers timers{timersLibrary};
  BoundKivo kivo{kivoLibrary};
  BoundDac dac{dacLibrary};
  BoundAdc adc{adcLibrary};

  Parts(std::string dir, ModuleLibrary t, ModuleLibrary k, ModuleLibrary d, ModuleLibrary a)
      : directory(std::move(dir)),
        timersLibrary(std::move(t)),
        kivoLibrary(std::move(k)),
        dacLibrary(std::move(d)),
        adcLibrary(std::move(a)) {}
};

BoundModules::BoundModules(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
BoundModules::~BoundModules() = default;

std::unique_ptr<BoundModules> BoundModules::bind(const std::string& directory) {
  auto parts = std::make_unique<Parts>(
      directory, ModuleLibrary::open(directory, "TIMERS"), ModuleLibrary::open(directory, "KIVO"),
      ModuleLibrary::open(directory, "DAC"), ModuleLibrary::open(directory, "ADC"));
  return std::unique_ptr<BoundModules>(new BoundModules(std::move(parts)));
}

std::unique_ptr<BoundModules> BoundModules::bindProgramModules() {
  return bind(programModuleDirectory());
}

TimersModule& BoundModules::timers() { return parts_->timers; }
KivoModule& BoundModules::kivo() { return parts_->kivo; }
DacModule& BoundModules::dac() { return parts_->dac; }
AdcModule& BoundModules::adc() { return parts_->adc; }
const std::string& BoundModules::directory() const { return parts_->directory; }

std::vector<std::string> BoundModules::problems() const {
  std::vector<std::string> lines;
  for (const ModuleLibrary* library :
       {&parts_->timersLibrary, &parts_->kivoLibrary, &parts_->dacLibrary, &parts_->adcLibrary}) {
    if (!library->loaded()) lines.push_back(library->problem());
  }
  return lines;
}

}  // namespace tarnivex
