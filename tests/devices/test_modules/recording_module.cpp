// A driver module that records every call it receives: built once per
// module (RECORDING_MODULE names it, RECORDING_OPERATIONS its list), each a
// shared library like a real module, with every operation of its list at
// the list's ordinal. Each entry records "<module> <ordinal>(<arguments>)"
// and answers a result made from its own ordinal n:
//   flag: n is odd        uint8: n        uint16: 1000 + n
//   int32: -100000 - n    real: n + 0.25  text: "<module> <n>"
// Built with RECORDING_REQUIRED_ONLY it leaves the optional operations out,
// like a module written before they existed.
// tarnivexTakeRecordedCalls hands the recorded calls to the test, one a
// line, and forgets them.
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "devices/module_abi.h"
#include "devices/module_operations.h"
#include "devices/module_table.h"
#include "values/real6.h"

namespace {

using tarnivex::Real6;
using tarnivex::abi::Module;

constexpr Module kModule = Module::RECORDING_MODULE;

std::string& recorded() {
  static std::string calls;
  return calls;
}

std::string replyText(unsigned ordinal) {
  return std::string(tarnivex::abi::moduleName(kModule)) + " " + std::to_string(ordinal);
}

// Appends one argument; a text result is written, not recorded.
struct Arguments {
  unsigned ordinal;
  std::string text;

  void next(const std::string& shown) { text += (text.empty() ? "" : ",") + shown; }
  void add(uint8_t value) { next(std::to_string(value)); }
  void add(uint16_t value) { next(std::to_string(value)); }
  void add(TarnivexReal6 value) {
    Real6::Bytes bytes;
    std::memcpy(bytes.data(), value.bytes, bytes.size());
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%Lg", Real6::fromBytes(bytes).toLongDouble());
    next(buffer);
  }
  void add(const uint8_t* owner) {
    next("\"" + std::string(reinterpret_cast<const char*>(owner + 1), owner[0]) + "\"");
  }
  void add(uint8_t* result) {
    const std::string reply = replyText(ordinal);
    result[0] = static_cast<uint8_t>(reply.size());
    std::memcpy(result + 1, reply.data(), reply.size());
  }
};

template <typename Op, typename Fn = typename Op::Function>
struct Recording;

template <typename Op, typename R, typename... A>
struct Recording<Op, R (*)(A...)> {
  static R entry(A... args) {
    Arguments arguments{Op::ordinal, {}};
    (arguments.add(args), ...);
    recorded() += replyText(Op::ordinal) + "(" + arguments.text + ")\n";
    constexpr unsigned n = Op::ordinal;
    if constexpr (std::is_same_v<R, uint8_t>) {
      return static_cast<uint8_t>(Op::flagResult ? n % 2 : n);
    } else if constexpr (std::is_same_v<R, uint16_t>) {
      return static_cast<uint16_t>(1000 + n);
    } else if constexpr (std::is_same_v<R, int32_t>) {
      return -100000 - static_cast<int32_t>(n);
    } else if constexpr (std::is_same_v<R, TarnivexReal6>) {
      TarnivexReal6 result;
      std::memcpy(result.bytes, Real6::of(n + 0.25L).bytes().data(), sizeof result.bytes);
      return result;
    }
  }
};

}  // namespace

#define RECORDING_ENTRY(module, ordinal, name, result, parameters) \
  table.template put<tarnivex::abi::op::name>(&Recording<tarnivex::abi::op::name>::entry);

#if defined(RECORDING_REQUIRED_ONLY)
#define RECORDING_OPTIONAL_ENTRY(module, ordinal, name, result, parameters)
#else
#define RECORDING_OPTIONAL_ENTRY RECORDING_ENTRY
#endif

extern "C" TARNIVEX_MODULE_EXPORT const TarnivexModuleTable* tarnivexModuleTable(void) {
  static const tarnivex::abi::ModuleTable<kModule> instance(
      [](auto& table) { RECORDING_OPERATIONS(RECORDING_ENTRY, RECORDING_OPTIONAL_ENTRY) });
  return instance.get();
}

extern "C" TARNIVEX_MODULE_EXPORT size_t tarnivexTakeRecordedCalls(char* buffer, size_t size) {
  std::string& calls = recorded();
  const size_t length = calls.size() < size ? calls.size() : size - 1;
  std::memcpy(buffer, calls.data(), length);
  buffer[length] = '\0';
  calls.clear();
  return length;
}
