// Every proxy of the bound modules against modules that record each call:
// the proxy must call its own operation's ordinal in its own module, pass its
// own arguments, and hand back what that entry answered. The table below is
// written from the modules' description, not taken from the program's list.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "devices/bound_modules.h"
#include "devices/module_library.h"
#include "devices/module_operations.h"

namespace tarnivex {
namespace {

// These overloads turn every result type into text, so that one column of the table can hold them
// all. The integer versions print numbers: a uint8 of 5 becomes "5", not the character with that
// code.
std::string shown(bool value) { return value ? "true" : "false"; }
std::string shown(std::uint8_t value) { return std::to_string(value); }
std::string shown(std::uint16_t value) { return std::to_string(value); }
std::string shown(std::int32_t value) { return std::to_string(value); }
// Takes a std::string on purpose. A bare literal passed to shown would pick the bool overload,
// because a pointer converts to bool before it converts to a string.
std::string shown(const std::string& value) { return value; }
// Keeps three answers apart. The try-claims have ordinal 40, which is even, so the recording
// modules answer false; a proxy that lost the answer would show "not offered" and fail.
std::string shown(std::optional<bool> value) { return value ? shown(*value) : "not offered"; }
// %Lg drops trailing zeros and keeps six significant digits, enough for the longest real in the
// table, such as 26.25.
std::string shown(Real6 value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%Lg", value.toLongDouble());
  return buffer;
}

using M = DeviceModules&;
// 2.5 is an exact binary fraction, so it crosses the boundary without rounding and is recorded as
// plain 2.5.
const Real6 kReal = Real6::of(2.5L);

// One row for each operation: how to call its proxy, what the module must have received and what
// the caller must get back.
struct Expected {
  const char* module;
  const char* operation;
  // Unique only within its module. Ordinal 1, for instance, is the readiness question in all four,
  // so a row is identified by module and ordinal together.
  unsigned ordinal;
  // Makes the one proxy call and returns its result as text. For an operation without a result,
  // the comma expression makes the call first and then yields "".
  std::function<std::string(M)> call;
  // Separated by commas without spaces, with texts in quotes: claiming timer 7 is recorded as
  // 7,"Tarnivex".
  const char* arguments;  // as the module received them
  const char* result;     // as the proxy handed it on; "" for none
};

// The recording modules answer from their ordinal n: a flag is n odd, a
// uint8 n, a uint16 1000 + n, an int32 -100000 - n, a real n + 0.25, a text
// "<module> <n>".
const Expected kOperations[] = {
    {"TIMERS", "TimerReady", 1, [](M m) { return shown(m.timers.timerReady()); }, "", "true"},
    {"TIMERS", "TimerModuleName", 2, [](M m) { return shown(m.timers.timerModuleName()); }, "",
     "TIMERS 2"},
    {"TIMERS", "TimerClock", 3, [](M m) { return shown(m.timers.timerClock()); }, "", "-100003"},
    {"TIMERS", "TimerWait", 4, [](M m) { return m.timers.timerWait(kReal), ""; }, "2.5", ""},
    {"TIMERS", "TimerAllocate", 5, [](M m) { return shown(m.timers.timerAllocate()); }, "", "5"},
    {"TIMERS", "TimerClaim", 6, [](M m) { return m.timers.timerClaim(7, "Tarnivex"), ""; },
     "7,\"Tarnivex\"", ""},
    {"TIMERS", "TimerTryClaim", 40, [](M m) { return shown(m.timers.timerTryClaim(7, "Me")); },
     "7,\"Me\"", "false"},
    {"TIMERS", "TimerLastFault", 41, [](M m) { return shown(m.timers.timerLastFault()); }, "",
     "TIMERS 41"},
    {"TIMERS", "TimerFullName", 44, [](M m) { return shown(m.timers.timerFullName()); }, "",
     "TIMERS 44"},
    {"TIMERS", "TimerNotReadyReason", 45, [](M m) { return shown(m.timers.timerNotReadyReason()); },
     "", "TIMERS 45"},

    {"KIVO", "KivoReady", 1, [](M m) { return shown(m.kivo.kivoReady()); }, "", "true"},
    {"KIVO", "KivoModuleName", 2, [](M m) { return shown(m.kivo.kivoModuleName()); }, "", "KIVO 2"},
    {"KIVO", "KivoClaim", 3, [](M m) { return m.kivo.kivoClaim("Tarnivex"), ""; }, "\"Tarnivex\"",
     ""},
    {"KIVO", "KivoOwner", 4, [](M m) { return shown(m.kivo.kivoOwner()); }, "", "KIVO 4"},
    {"KIVO", "KivoSupportsElectrodes", 6,
     [](M m) { return shown(m.kivo.kivoSupportsElectrodes(7)); }, "7", "false"},
    {"KIVO", "KivoSetElectrodes", 7, [](M m) { return m.kivo.kivoSetElectrodes(7), ""; }, "7", ""},
    {"KIVO", "KivoPrepare", 9, [](M m) { return m.kivo.kivoPrepare(), ""; }, "", ""},
    {"KIVO", "KivoElectrodesOn", 15, [](M m) { return m.kivo.kivoElectrodesOn(), ""; }, "", ""},
    {"KIVO", "KivoElectrodesOff", 16, [](M m) { return m.kivo.kivoElectrodesOff(), ""; }, "", ""},
    {"KIVO", "KivoPreset", 23, [](M m) { return m.kivo.kivoPreset(kReal), ""; }, "2.5", ""},
    {"KIVO", "KivoSelectCurrentRange", 24, [](M m) { return m.kivo.kivoSelectCurrentRange(7), ""; },
     "7", ""},
    {"KIVO", "KivoActiveCurrentRange", 25,
     [](M m) { return shown(m.kivo.kivoActiveCurrentRange()); }, "", "25"},
    {"KIVO", "KivoActiveRangeScale", 26, [](M m) { return shown(m.kivo.kivoActiveRangeScale()); },
     "", "26.25"},
    {"KIVO", "KivoReset", 27, [](M m) { return m.kivo.kivoReset(), ""; }, "", ""},
    {"KIVO", "KivoRangeForCurrent", 29,
     [](M m) { return shown(m.kivo.kivoRangeForCurrent(kReal)); }, "2.5", "29"},
    {"KIVO", "KivoRangeTextForCurrent", 31,
     [](M m) { return shown(m.kivo.kivoRangeTextForCurrent(kReal)); }, "2.5", "KIVO 31"},
    {"KIVO", "KivoLowestCurrentRange", 32,
     [](M m) { return shown(m.kivo.kivoLowestCurrentRange()); }, "", "32"},
    {"KIVO", "KivoHighestCurrentRange", 33,
     [](M m) { return shown(m.kivo.kivoHighestCurrentRange()); }, "", "33"},
    {"KIVO", "KivoCurrentRangeName", 34, [](M m) { return shown(m.kivo.kivoCurrentRangeName(7)); },
     "7", "KIVO 34"},
    {"KIVO", "KivoCurrentRangeScale", 35,
     [](M m) { return shown(m.kivo.kivoCurrentRangeScale(7)); }, "7", "35.25"},
    {"KIVO", "KivoPotentialLimit", 36, [](M m) { return shown(m.kivo.kivoPotentialLimit()); }, "",
     "36.25"},
    {"KIVO", "KivoTryClaim", 40, [](M m) { return shown(m.kivo.kivoTryClaim("Me")); }, "\"Me\"",
     "false"},
    {"KIVO", "KivoLastFault", 41, [](M m) { return shown(m.kivo.kivoLastFault()); }, "", "KIVO 41"},
    {"KIVO", "KivoConfigProblem", 42, [](M m) { return shown(m.kivo.kivoConfigProblem()); }, "",
     "KIVO 42"},
    {"KIVO", "KivoFullName", 44, [](M m) { return shown(m.kivo.kivoFullName()); }, "", "KIVO 44"},
    {"KIVO", "KivoNotReadyReason", 45, [](M m) { return shown(m.kivo.kivoNotReadyReason()); }, "",
     "KIVO 45"},

    {"DAC", "DacReady", 1, [](M m) { return shown(m.dac.dacReady()); }, "", "true"},
    {"DAC", "DacModuleName", 2, [](M m) { return shown(m.dac.dacModuleName()); }, "", "DAC 2"},
    {"DAC", "DacClaim", 3, [](M m) { return m.dac.dacClaim("Tarnivex"), ""; }, "\"Tarnivex\"", ""},
    {"DAC", "DacOwner", 4, [](M m) { return shown(m.dac.dacOwner()); }, "", "DAC 4"},
    {"DAC", "DacSelectRangeFor", 6, [](M m) { return shown(m.dac.dacSelectRangeFor(kReal)); },
     "2.5", "6"},
    {"DAC", "DacSelectRange", 7, [](M m) { return m.dac.dacSelectRange(7), ""; }, "7", ""},
    {"DAC", "DacActiveRange", 8, [](M m) { return shown(m.dac.dacActiveRange()); }, "", "8"},
    {"DAC", "DacOutput", 9, [](M m) { return m.dac.dacOutput(kReal), ""; }, "2.5", ""},
    {"DAC", "DacOutputCode", 11, [](M m) { return m.dac.dacOutputCode(4321), ""; }, "4321", ""},
    {"DAC", "DacCodeFor", 13, [](M m) { return shown(m.dac.dacCodeFor(kReal)); }, "2.5", "1013"},
    {"DAC", "DacRangeFor", 16, [](M m) { return shown(m.dac.dacRangeFor(kReal)); }, "2.5", "16"},
    {"DAC", "DacRangeTextFor", 18, [](M m) { return shown(m.dac.dacRangeTextFor(kReal)); }, "2.5",
     "DAC 18"},
    {"DAC", "DacLowestRange", 19, [](M m) { return shown(m.dac.dacLowestRange()); }, "", "19"},
    {"DAC", "DacHighestRange", 20, [](M m) { return shown(m.dac.dacHighestRange()); }, "", "20"},
    {"DAC", "DacRangeName", 21, [](M m) { return shown(m.dac.dacRangeName(7)); }, "7", "DAC 21"},
    {"DAC", "DacRangeFullScale", 22, [](M m) { return shown(m.dac.dacRangeFullScale(7)); }, "7",
     "22.25"},
    {"DAC", "DacTryClaim", 40, [](M m) { return shown(m.dac.dacTryClaim("Me")); }, "\"Me\"",
     "false"},
    {"DAC", "DacLastFault", 41, [](M m) { return shown(m.dac.dacLastFault()); }, "", "DAC 41"},
    {"DAC", "DacFullName", 44, [](M m) { return shown(m.dac.dacFullName()); }, "", "DAC 44"},
    {"DAC", "DacNotReadyReason", 45, [](M m) { return shown(m.dac.dacNotReadyReason()); }, "",
     "DAC 45"},

    {"ADC", "AdcReady", 1, [](M m) { return shown(m.adc.adcReady()); }, "", "true"},
    {"ADC", "AdcModuleName", 2, [](M m) { return shown(m.adc.adcModuleName()); }, "", "ADC 2"},
    {"ADC", "AdcClaim", 3, [](M m) { return m.adc.adcClaim("Tarnivex"), ""; }, "\"Tarnivex\"", ""},
    {"ADC", "AdcOwner", 4, [](M m) { return shown(m.adc.adcOwner()); }, "", "ADC 4"},
    {"ADC", "AdcLowestInput", 5, [](M m) { return shown(m.adc.adcLowestInput()); }, "", "5"},
    {"ADC", "AdcHighestInput", 6, [](M m) { return shown(m.adc.adcHighestInput()); }, "", "6"},
    {"ADC", "AdcInputName", 7, [](M m) { return shown(m.adc.adcInputName(7)); }, "7", "ADC 7"},
    {"ADC", "AdcRangeText", 11, [](M m) { return shown(m.adc.adcRangeText(3, kReal)); }, "3,2.5",
     "ADC 11"},
    {"ADC", "AdcSelectInput", 16, [](M m) { return m.adc.adcSelectInput(3, kReal), ""; }, "3,2.5",
     ""},
    {"ADC", "AdcStart", 19, [](M m) { return m.adc.adcStart(), ""; }, "", ""},
    {"ADC", "AdcReadRaw", 26, [](M m) { return shown(m.adc.adcReadRaw()); }, "", "1026"},
    {"ADC", "AdcReadVolts", 27, [](M m) { return shown(m.adc.adcReadVolts()); }, "", "27.25"},
    {"ADC", "AdcRawToVolts", 29, [](M m) { return shown(m.adc.adcRawToVolts(kReal)); }, "2.5",
     "29.25"},
    {"ADC", "AdcConvert", 30, [](M m) { return m.adc.adcConvert(), ""; }, "", ""},
    {"ADC", "AdcTryClaim", 40, [](M m) { return shown(m.adc.adcTryClaim("Me")); }, "\"Me\"",
     "false"},
    {"ADC", "AdcLastFault", 41, [](M m) { return shown(m.adc.adcLastFault()); }, "", "ADC 41"},
    {"ADC", "AdcFullName", 44, [](M m) { return shown(m.adc.adcFullName()); }, "", "ADC 44"},
    {"ADC", "AdcNotReadyReason", 45, [](M m) { return shown(m.adc.adcNotReadyReason()); }, "",
     "ADC 45"},
};

// The calls a recording module received since the last look, one a line.
class Recorder {
 public:
  // Build this only after the binding has loaded the module, because RTLD_NOLOAD gives null for a
  // library that is not yet in the process. Finding the loaded copy matters: the calls are
  // recorded there, so this is where they must be read.
  explicit Recorder(const std::string& module) {
    const std::string path =
        std::string(TARNIVEX_RECORDING_MODULE_DIR) + "/" + moduleFileName(module);
    // The library the binding loaded: RTLD_NOLOAD only finds it.
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    // The check is needed because glibc takes a null handle as RTLD_DEFAULT and would search the
    // whole program for the symbol. Without a library or the symbol, take_ stays null.
    if (handle_ != nullptr)
      take_ = reinterpret_cast<Take>(::dlsym(handle_, "tarnivexTakeRecordedCalls"));
  }
  // Even with RTLD_NOLOAD a successful dlopen adds a reference, which is given back here. The
  // binding holds its own, so the module stays loaded while it is bound.
  ~Recorder() {
    if (handle_ != nullptr) ::dlclose(handle_);
  }
  // A copy would close the same handle a second time.
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Without the module's function the answer is a text that matches no expected value, not even
  // the empty one. A missing recorder therefore fails the test instead of passing as a module that
  // received no calls. The result is copied into a string before the local buffer goes away.
  std::string take() {
    if (take_ == nullptr) return "(no recorder)";
    std::array<char, 4096> buffer{};
    take_(buffer.data(), buffer.size());
    return buffer.data();
  }

 private:
  using Take = std::size_t (*)(char*, std::size_t);
  // Null when the library was not found; otherwise a reference this object must close.
  void* handle_ = nullptr;
  // Points into the library's code, so it may be called only while the library is loaded.
  Take take_ = nullptr;
};

// Two independent checks are made for each row: the text the proxy returned, and the calls that
// all four modules saw. The first shows that the answer came through unchanged, the second that
// the right entry was called with the right arguments.
TEST(ModuleProxies, EachCallsItsOwnOrdinalWithItsOwnArgumentsAndHandsBackItsResult) {
  // The binding comes first, since the recorders look for libraries that are already loaded. It is
  // also destroyed last, after the recorders have closed their handles.
  auto bound = BoundModules::bind(TARNIVEX_RECORDING_MODULE_DIR);
  ASSERT_TRUE(bound->problems().empty());
  std::map<std::string, Recorder> recorders;
  // try_emplace builds each recorder inside the map from the module name, as a Recorder can be
  // neither copied nor moved.
  for (const char* module : {"TIMERS", "KIVO", "DAC", "ADC"}) recorders.try_emplace(module, module);
  DeviceModules m = bound->modules();
  for (const Expected& e : kOperations) {
    // Throws away whatever was recorded while binding or before this row, so that the next look
    // shows this call alone.
    for (auto& [module, recorder] : recorders) recorder.take();
    const std::string result = e.call(m);
    // The answer carries the ordinal: KivoOwner must give "KIVO 4", and "KIVO 2" would mean that
    // the name was asked for instead. A flag only tells odd from even, so for flags the recorded
    // call below has to settle which entry ran.
    EXPECT_EQ(result, e.result) << e.operation;
    // All four modules are looked at, because a proxy might call the right ordinal in the wrong
    // one. For TimerClaim, TIMERS must have seen exactly one line, TIMERS 6(7,"Tarnivex"), and the
    // other three nothing.
    for (auto& [module, recorder] : recorders) {
      const std::string expected =
          module == e.module
              ? std::string(e.module) + " " + std::to_string(e.ordinal) + "(" + e.arguments + ")\n"
              : "";
      EXPECT_EQ(recorder.take(), expected) << e.operation << ", calls seen by " << module;
    }
  }
}

// The test above covers only operations that have a row, so it would not notice one that exists in
// the program's list alone. Comparing both sets catches a gap on either side. A new operation
// therefore has to be entered in the program's list and in the table here.
TEST(ModuleProxies, TheOperationListHoldsExactlyTheDescribedOperations) {
  std::set<std::string> described;
  for (const Expected& e : kOperations) {
    // The module leads the entry because ordinals repeat between modules, as in "KIVO 3 KivoClaim"
    // and "DAC 3 DacClaim". A changed ordinal or a changed name makes a different entry.
    described.insert(std::string(e.module) + " " + std::to_string(e.ordinal) + " " + e.operation);
  }
  std::set<std::string> listed;
  for (abi::Module module :
       {abi::Module::TIMERS, abi::Module::KIVO, abi::Module::DAC, abi::Module::ADC}) {
    // Builds the same form of entry from the program's own list, so the two sets can be compared
    // directly.
    for (const abi::OperationInfo& operation : abi::operationsOf(module)) {
      listed.insert(std::string(abi::moduleName(module)) + " " + std::to_string(operation.ordinal) +
                    " " + std::string(operation.name));
    }
  }
  // Sets are sorted, so the rows of the table and the program's list may stand in different
  // orders.
  EXPECT_EQ(listed, described);
}

}  // namespace
}  // namespace tarnivex
