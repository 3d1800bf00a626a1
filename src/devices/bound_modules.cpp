/*
 * Loads the four device modules from one directory and presents them through C++ interfaces. A
 * proxy copies the entry addresses from its library when it is built. From then on its methods go
 * through Proxy::call, which turns the arguments into their C forms, calls the entry at the
 * operation's ordinal and converts the result back. Argument and result kinds are checked at
 * compile time, while an entry absent at run time gives an empty answer. BoundModules owns
 * libraries and proxies together and reports the libraries that did not load.
 */
#include "devices/bound_modules.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#include "devices/module_abi.h"
#include "devices/module_directory.h"
#include "devices/module_library.h"
#include "devices/module_operations.h"
#include "devices/module_values.h"

namespace tarnivex {

namespace {

using abi::Module;
namespace op = abi::op;

// A text argument: a length byte and at most 255 characters.
class TextArgument {
 public:
  // The text is copied into the buffer, so the pointer from get() depends on the life of this
  // object and not on that of the caller's text.
  explicit TextArgument(std::string_view text) { writeModuleText(buffer_.data(), text); }
  const std::uint8_t* get() const { return buffer_.data(); }

 private:
  std::array<std::uint8_t, TARNIVEX_TEXT_RESULT_SIZE> buffer_{};
};

// The 256-byte buffer a text result is written into. It starts as the empty
// text, so a module that writes nothing answers with the empty text.
class TextResult {
 public:
  std::uint8_t* data() { return buffer_.data(); }
  // Returns a string of its own, because the buffer ends with this object.
  std::string text() const { return std::string(readModuleText(buffer_.data())); }

 private:
  std::array<std::uint8_t, TARNIVEX_TEXT_RESULT_SIZE> buffer_{};
};

// An argument as the module receives it. The C++ kinds of the interfaces
// map one to one onto the C kinds; any other kind does not compile.
template <typename T>
struct ModuleArgument;
template <>
struct ModuleArgument<std::uint8_t> {
  using Type = std::uint8_t;
  explicit ModuleArgument(std::uint8_t v) : value(v) {}
  std::uint8_t get() const { return value; }
  std::uint8_t value;
};
template <>
struct ModuleArgument<std::uint16_t> {
  using Type = std::uint16_t;
  explicit ModuleArgument(std::uint16_t v) : value(v) {}
  std::uint16_t get() const { return value; }
  std::uint16_t value;
};
// The conversion to the C form happens once, in the constructor; the module then gets the struct
// by value.
template <>
struct ModuleArgument<Real6> {
  using Type = TarnivexReal6;
  explicit ModuleArgument(Real6 v) : value(toModuleReal(v)) {}
  TarnivexReal6 get() const { return value; }
  TarnivexReal6 value;
};
// Holds the text buffer by inheritance, so the argument object must live until the module returns.
// In Proxy::call it is a temporary of the call expression and does so. A module that kept the
// pointer for later would be left with a dangling one.
template <>
struct ModuleArgument<std::string_view> : TextArgument {
  using Type = const std::uint8_t*;
  explicit ModuleArgument(std::string_view text) : TextArgument(text) {}
};

// A module's result as the interfaces hand it on.
template <typename Op, typename C>
struct ProgramResult {
  using Type = C;  // uint8_t, uint16_t, int32_t
  static Type of(C value) { return value; }
};
// A byte may be a number or a flag, and only the operation knows which. A 2 from a flag operation
// becomes true; from another operation it stays 2.
template <typename Op>
struct ProgramResult<Op, std::uint8_t> {
  using Type = std::conditional_t<Op::flagResult, bool, std::uint8_t>;
  static Type of(std::uint8_t value) {
    if constexpr (Op::flagResult) {
      return value != 0;
    } else {
      return value;
    }
  }
};
template <typename Op>
struct ProgramResult<Op, TarnivexReal6> {
  using Type = Real6;
  static Type of(const TarnivexReal6& value) { return fromModuleReal(value); }
};

// A result that converts only to exactly its own type, so that a proxy
// whose declared result differs from its operation's does not compile.
template <typename T>
class Exact {
 public:
  using Type = T;
  explicit Exact(T value) : value_(std::move(value)) {}
  // U is deduced from the type the caller wants and must equal T. A plain conversion to T would
  // let a std::uint8_t result turn silently into a bool or an int.
  template <typename U>
  requires std::same_as<U, T>
  operator U() && {  // NOLINT(google-explicit-constructor)
    // The conversion works only on an rvalue, as in "return call<Op>()", so the value can be moved
    // out without leaving a used object behind.
    return std::move(value_);
  }

 private:
  T value_;
};

// The proxies of one module: each operation is called through the entry at
// its ordinal, with the C form of the proxy's arguments. The C function type
// made of the proxy's argument kinds must be the operation's own, or the
// call does not compile. A missing entry answers false, zero, a zero Real6,
// the empty text or nothing; callIfOffered answers std::nullopt instead.
template <Module M>
class Proxy {
 public:
  // Copies addresses, not the library, so the library must stay loaded for as long as the proxy is
  // used. With a library that is not loaded the table stays null, and calls take the path for a
  // missing entry.
  explicit Proxy(const ModuleLibrary& library) {
    if (!library.loaded()) return;
    for (const abi::OperationInfo& operation : abi::operationsOf<M>()) {
      // The ordinal is used as an index without a check, so the ordinals listed for a module must
      // lie below its kEntryCount.
      entries_[operation.ordinal] = library.entry(operation.ordinal);
    }
  }

 protected:
  // Handles two shapes of operation. Text results are written into a buffer passed as an extra
  // last argument; other results come back as the C return value. The shape is told from the
  // operation's function type, so a proxy method does not state it.
  template <typename Op, typename... Args>
  auto call(Args... args) const {
    static_assert(Op::module == M, "an operation of another module");
    using TextFunction = void (*)(typename ModuleArgument<Args>::Type..., std::uint8_t*);
    const TarnivexEntry entry = entries_[Op::ordinal];
    // The type must match exactly. A claim that takes a timer and an owner text also ends in a
    // byte pointer, but has no further pointer for a result, so it goes to the other branch.
    if constexpr (std::is_same_v<typename Op::Function, TextFunction>) {
      if (entry == nullptr) return Exact<std::string>({});
      TextResult result;
      reinterpret_cast<TextFunction>(entry)(ModuleArgument<Args>(args).get()..., result.data());
      return Exact<std::string>(result.text());
    } else {
      using C = std::invoke_result_t<typename Op::Function, typename ModuleArgument<Args>::Type...>;
      using Function = C (*)(typename ModuleArgument<Args>::Type...);
      // The result type above is also found for arguments that merely convert, such as a
      // std::uint8_t where the operation takes a std::uint16_t. This comparison rejects them, so
      // that the cast below calls the entry with its true signature.
      static_assert(std::is_same_v<typename Op::Function, Function>,
                    "the proxy's arguments are not the operation's");
      // A null entry is still null after the cast, so the tests below can use the typed pointer.
      const auto function = reinterpret_cast<Function>(entry);
      if constexpr (std::is_void_v<C>) {
        if (function != nullptr) function(ModuleArgument<Args>(args).get()...);
      } else {
        using Result = ProgramResult<Op, C>;
        if (function == nullptr) return Exact<typename Result::Type>({});
        return Exact<typename Result::Type>(
            Result::of(function(ModuleArgument<Args>(args).get()...)));
      }
    }
  }

  // Separates "not offered" from "answered no". For kivoTryClaim a missing entry gives
  // std::nullopt and an answer of 0 gives false, where call() would give false for both. The
  // result type is found through decltype, which makes no call to the module.
  template <typename Op, typename... Args>
  auto callIfOffered(Args... args) const {
    static_assert(!Op::required, "an operation every module offers");
    using Type = typename decltype(call<Op>(args...))::Type;
    if (entries_[Op::ordinal] == nullptr) return Exact<std::optional<Type>>(std::nullopt);
    // Type(...) first takes the plain value out of the inner Exact, which converts to nothing but
    // its own type; only then is it put into the optional.
    return Exact<std::optional<Type>>(Type(call<Op>(args...)));
  }

 private:
  // Null by default, so an ordinal the constructor does not fill counts as a missing entry.
  std::array<TarnivexEntry, abi::kEntryCount<M>> entries_{};
};

// Proxy is a private base, so users of the interface cannot reach call(). A method names its
// operation and passes its parameters in the order of the C function; their C++ types select the C
// signature, and the declared result must be exactly what the operation gives.
class BoundTimers final : public TimersModule, Proxy<Module::TIMERS> {
 public:
  using Proxy::Proxy;
  bool timerReady() override { return call<op::TimerReady>(); }
  std::string timerModuleName() override { return call<op::TimerModuleName>(); }
  std::int32_t timerClock() override { return call<op::TimerClock>(); }
  void timerWait(Real6 duration) override { call<op::TimerWait>(duration); }
  std::uint8_t timerAllocate() override { return call<op::TimerAllocate>(); }
  void timerClaim(std::uint8_t timer, std::string_view owner) override {
    call<op::TimerClaim>(timer, owner);
  }
  // The optional keeps a module without this operation apart from one that answers 0, so a caller
  // can choose another way to claim the timer.
  std::optional<bool> timerTryClaim(std::uint8_t timer, std::string_view owner) override {
    return callIfOffered<op::TimerTryClaim>(timer, owner);
  }
  std::string timerLastFault() override { return call<op::TimerLastFault>(); }
  std::string timerFullName() override { return call<op::TimerFullName>(); }
  std::string timerNotReadyReason() override { return call<op::TimerNotReadyReason>(); }
};

class BoundKivo final : public KivoModule, Proxy<Module::KIVO> {
 public:
  using Proxy::Proxy;
  bool kivoReady() override { return call<op::KivoReady>(); }
  std::string kivoModuleName() override { return call<op::KivoModuleName>(); }
  void kivoClaim(std::string_view owner) override { call<op::KivoClaim>(owner); }
  std::string kivoOwner() override { return call<op::KivoOwner>(); }
  std::optional<bool> kivoTryClaim(std::string_view owner) override {
    return callIfOffered<op::KivoTryClaim>(owner);
  }
  std::string kivoLastFault() override { return call<op::KivoLastFault>(); }
  std::string kivoConfigProblem() override { return call<op::KivoConfigProblem>(); }
  std::string kivoFullName() override { return call<op::KivoFullName>(); }
  std::string kivoNotReadyReason() override { return call<op::KivoNotReadyReason>(); }
  // The declared bool compiles only because the operation is marked as a flag; otherwise the
  // result would be a std::uint8_t, which Exact does not convert.
  bool kivoSupportsElectrodes(std::uint8_t count) override {
    return call<op::KivoSupportsElectrodes>(count);
  }
  void kivoSetElectrodes(std::uint8_t count) override { call<op::KivoSetElectrodes>(count); }
  void kivoPrepare() override { call<op::KivoPrepare>(); }
  void kivoElectrodesOn() override { call<op::KivoElectrodesOn>(); }
  void kivoElectrodesOff() override { call<op::KivoElectrodesOff>(); }
  void kivoPreset(Real6 value) override { call<op::KivoPreset>(value); }
  void kivoSelectCurrentRange(std::uint8_t range) override {
    call<op::KivoSelectCurrentRange>(range);
  }
  std::uint8_t kivoActiveCurrentRange() override { return call<op::KivoActiveCurrentRange>(); }
  Real6 kivoActiveRangeScale() override { return call<op::KivoActiveRangeScale>(); }
  void kivoReset() override { call<op::KivoReset>(); }
  std::uint8_t kivoRangeForCurrent(Real6 amperes) override {
    return call<op::KivoRangeForCurrent>(amperes);
  }
  // The module receives two arguments here, the current and the result buffer that call() adds.
  std::string kivoRangeTextForCurrent(Real6 amperes) override {
    return call<op::KivoRangeTextForCurrent>(amperes);
  }
  std::uint8_t kivoLowestCurrentRange() override { return call<op::KivoLowestCurrentRange>(); }
  std::uint8_t kivoHighestCurrentRange() override { return call<op::KivoHighestCurrentRange>(); }
  std::string kivoCurrentRangeName(std::uint8_t range) override {
    return call<op::KivoCurrentRangeName>(range);
  }
  Real6 kivoCurrentRangeScale(std::uint8_t range) override {
    return call<op::KivoCurrentRangeScale>(range);
  }
  Real6 kivoPotentialLimit() override { return call<op::KivoPotentialLimit>(); }
};

class BoundDac final : public DacModule, Proxy<Module::DAC> {
 public:
  using Proxy::Proxy;
  bool dacReady() override { return call<op::DacReady>(); }
  std::string dacModuleName() override { return call<op::DacModuleName>(); }
  void dacClaim(std::string_view owner) override { call<op::DacClaim>(owner); }
  std::string dacOwner() override { return call<op::DacOwner>(); }
  std::optional<bool> dacTryClaim(std::string_view owner) override {
    return callIfOffered<op::DacTryClaim>(owner);
  }
  std::string dacLastFault() override { return call<op::DacLastFault>(); }
  std::string dacFullName() override { return call<op::DacFullName>(); }
  std::string dacNotReadyReason() override { return call<op::DacNotReadyReason>(); }
  std::uint8_t dacSelectRangeFor(Real6 volts) override {
    return call<op::DacSelectRangeFor>(volts);
  }
  void dacSelectRange(std::uint8_t range) override { call<op::DacSelectRange>(range); }
  std::uint8_t dacActiveRange() override { return call<op::DacActiveRange>(); }
  void dacOutput(Real6 volts) override { call<op::DacOutput>(volts); }
  // The code crosses as a std::uint16_t. Declaring the parameter wider or narrower would fail the
  // signature check in call().
  void dacOutputCode(std::uint16_t code) override { call<op::DacOutputCode>(code); }
  std::uint16_t dacCodeFor(Real6 volts) override { return call<op::DacCodeFor>(volts); }
  std::uint8_t dacRangeFor(Real6 volts) override { return call<op::DacRangeFor>(volts); }
  std::string dacRangeTextFor(Real6 volts) override { return call<op::DacRangeTextFor>(volts); }
  std::uint8_t dacLowestRange() override { return call<op::DacLowestRange>(); }
  std::uint8_t dacHighestRange() override { return call<op::DacHighestRange>(); }
  std::string dacRangeName(std::uint8_t range) override { return call<op::DacRangeName>(range); }
  Real6 dacRangeFullScale(std::uint8_t range) override {
    return call<op::DacRangeFullScale>(range);
  }
};

class BoundAdc final : public AdcModule, Proxy<Module::ADC> {
 public:
  using Proxy::Proxy;
  bool adcReady() override { return call<op::AdcReady>(); }
  std::string adcModuleName() override { return call<op::AdcModuleName>(); }
  void adcClaim(std::string_view owner) override { call<op::AdcClaim>(owner); }
  std::string adcOwner() override { return call<op::AdcOwner>(); }
  std::optional<bool> adcTryClaim(std::string_view owner) override {
    return callIfOffered<op::AdcTryClaim>(owner);
  }
  std::string adcLastFault() override { return call<op::AdcLastFault>(); }
  std::string adcFullName() override { return call<op::AdcFullName>(); }
  std::string adcNotReadyReason() override { return call<op::AdcNotReadyReason>(); }
  std::uint8_t adcLowestInput() override { return call<op::AdcLowestInput>(); }
  std::uint8_t adcHighestInput() override { return call<op::AdcHighestInput>(); }
  std::string adcInputName(std::uint8_t input) override { return call<op::AdcInputName>(input); }
  // The C function takes the input, the range value and then the result buffer, so these two
  // parameters must keep their order.
  std::string adcRangeText(std::uint8_t input, Real6 rangeValue) override {
    return call<op::AdcRangeText>(input, rangeValue);
  }
  void adcSelectInput(std::uint8_t input, Real6 rangeValue) override {
    call<op::AdcSelectInput>(input, rangeValue);
  }
  void adcStart() override { call<op::AdcStart>(); }
  std::uint16_t adcReadRaw() override { return call<op::AdcReadRaw>(); }
  Real6 adcReadVolts() override { return call<op::AdcReadVolts>(); }
  // Takes a Real6 although adcReadRaw gives a std::uint16_t, so a raw value with a fraction, such
  // as a mean of several readings, can be converted too.
  Real6 adcRawToVolts(Real6 raw) override { return call<op::AdcRawToVolts>(raw); }
  void adcConvert() override { call<op::AdcConvert>(); }
};

}  // namespace

// The libraries come first so that they outlive the proxies bound to them.
struct BoundModules::Parts {
  std::string directory;
  ModuleLibrary timersLibrary;
  ModuleLibrary kivoLibrary;
  ModuleLibrary dacLibrary;
  ModuleLibrary adcLibrary;
  // Members are initialised in the order they are declared, so the libraries are complete when the
  // proxies read their entries. A proxy declared above its library would read an object not yet
  // constructed.
  BoundTimers timers{timersLibrary};
  BoundKivo kivo{kivoLibrary};
  BoundDac dac{dacLibrary};
  BoundAdc adc{adcLibrary};

  // The libraries are moved into the members, and the proxies are bound to those members, not to
  // the parameters, which end with the constructor.
  Parts(std::string dir, ModuleLibrary t, ModuleLibrary k, ModuleLibrary d, ModuleLibrary a)
      : directory(std::move(dir)),
        timersLibrary(std::move(t)),
        kivoLibrary(std::move(k)),
        dacLibrary(std::move(d)),
        adcLibrary(std::move(a)) {}
};

BoundModules::BoundModules(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}
// Defined after Parts because the std::unique_ptr needs the complete type to delete it.
BoundModules::~BoundModules() = default;

// Gives back an object even when a library is not loaded. The proxy of that module then answers
// with false, zero or empty values, so a caller has to ask problems() to learn of it.
std::unique_ptr<BoundModules> BoundModules::bind(const std::string& directory) {
  auto parts = std::make_unique<Parts>(directory, ModuleLibrary::open(directory, Module::TIMERS),
                                       ModuleLibrary::open(directory, Module::KIVO),
                                       ModuleLibrary::open(directory, Module::DAC),
                                       ModuleLibrary::open(directory, Module::ADC));
  return std::unique_ptr<BoundModules>(new BoundModules(std::move(parts)));
}

std::unique_ptr<BoundModules> BoundModules::bindProgramModules() {
  return bind(programModuleDirectory());
}

// The references returned here and below point into parts_ and are good only while this
// BoundModules exists.
TimersModule& BoundModules::timers() { return parts_->timers; }
KivoModule& BoundModules::kivo() { return parts_->kivo; }
DacModule& BoundModules::dac() { return parts_->dac; }
AdcModule& BoundModules::adc() { return parts_->adc; }
const std::string& BoundModules::directory() const { return parts_->directory; }

// Gives one line for each library that is not loaded, in the order timers, KIVO, DAC, ADC, and an
// empty list when all four are loaded. A single entry missing from a loaded library is not listed.
std::vector<std::string> BoundModules::problems() const {
  std::vector<std::string> lines;
  for (const ModuleLibrary* library :
       {&parts_->timersLibrary, &parts_->kivoLibrary, &parts_->dacLibrary, &parts_->adcLibrary}) {
    if (!library->loaded()) lines.push_back(library->problem());
  }
  return lines;
}

}  // namespace tarnivex
