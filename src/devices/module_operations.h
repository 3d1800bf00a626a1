#pragma once

// The operation lists of module_abi.h seen from C++: one descriptor type per
// operation (abi::op::KivoReady) with its module, ordinal, function type and
// whether every module must offer it, and per module the table of its
// operations. The program's proxies and the simulated modules' tables are
// built from these, so neither can put an operation at another ordinal.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "devices/module_abi.h"

namespace tarnivex::abi {

enum class Module { TIMERS, KIVO, DAC, ADC };

constexpr std::string_view moduleName(Module module) {
  switch (module) {
    case Module::TIMERS:
      return "TIMERS";
    case Module::KIVO:
      return "KIVO";
    case Module::DAC:
      return "DAC";
    case Module::ADC:
      return "ADC";
  }
  return {};
}

// What the operation tables say of one operation.
struct OperationInfo {
  unsigned ordinal;
  std::string_view name;
  bool required;
};

// The first ordinal of the optional operations, the same in every module.
inline constexpr unsigned kFirstOptionalOrdinal = 40;

#define TARNIVEX_DESCRIBE_OPERATION(module_, ordinal_, name_, result_, parameters_, required_) \
  struct name_ {                                                                               \
    static constexpr Module module = Module::module_;                                          \
    static constexpr unsigned ordinal = Tarnivex##name_##Ordinal;                              \
    static constexpr std::string_view name = #name_;                                           \
    static constexpr bool required = required_;                                                \
    /* TarnivexFlag and uint8_t are one C type; the list's spelling tells them apart. */       \
    static constexpr bool flagResult = std::string_view(#result_) == "TarnivexFlag";           \
    using Function = Tarnivex##name_##Fn;                                                      \
    static constexpr OperationInfo info() { return {ordinal, name, required}; }                \
  };
#define TARNIVEX_REQUIRED_OPERATION(module, ordinal, name, result, parameters) \
  TARNIVEX_DESCRIBE_OPERATION(module, ordinal, name, result, parameters, true)
#define TARNIVEX_OPTIONAL_OPERATION(module, ordinal, name, result, parameters) \
  TARNIVEX_DESCRIBE_OPERATION(module, ordinal, name, result, parameters, false)

namespace op {
TARNIVEX_TIMERS_OPERATIONS(TARNIVEX_REQUIRED_OPERATION, TARNIVEX_OPTIONAL_OPERATION)
TARNIVEX_KIVO_OPERATIONS(TARNIVEX_REQUIRED_OPERATION, TARNIVEX_OPTIONAL_OPERATION)
TARNIVEX_DAC_OPERATIONS(TARNIVEX_REQUIRED_OPERATION, TARNIVEX_OPTIONAL_OPERATION)
TARNIVEX_ADC_OPERATIONS(TARNIVEX_REQUIRED_OPERATION, TARNIVEX_OPTIONAL_OPERATION)
}  // namespace op

#undef TARNIVEX_REQUIRED_OPERATION
#undef TARNIVEX_OPTIONAL_OPERATION
#undef TARNIVEX_DESCRIBE_OPERATION

#define TARNIVEX_OPERATION_INFO(module, ordinal, name, result, parameters) op::name::info(),
inline constexpr std::array kTimersOperations{
    TARNIVEX_TIMERS_OPERATIONS(TARNIVEX_OPERATION_INFO, TARNIVEX_OPERATION_INFO)};
inline constexpr std::array kKivoOperations{
    TARNIVEX_KIVO_OPERATIONS(TARNIVEX_OPERATION_INFO, TARNIVEX_OPERATION_INFO)};
inline constexpr std::array kDacOperations{
    TARNIVEX_DAC_OPERATIONS(TARNIVEX_OPERATION_INFO, TARNIVEX_OPERATION_INFO)};
inline constexpr std::array kAdcOperations{
    TARNIVEX_ADC_OPERATIONS(TARNIVEX_OPERATION_INFO, TARNIVEX_OPERATION_INFO)};
#undef TARNIVEX_OPERATION_INFO

// The operations of a module, in ascending ordinal.
template <Module M>
constexpr const auto& operationsOf() {
  if constexpr (M == Module::TIMERS) return kTimersOperations;
  if constexpr (M == Module::KIVO) return kKivoOperations;
  if constexpr (M == Module::DAC) return kDacOperations;
  if constexpr (M == Module::ADC) return kAdcOperations;
}

inline constexpr std::span<const OperationInfo> operationsOf(Module module) {
  switch (module) {
    case Module::TIMERS:
      return kTimersOperations;
    case Module::KIVO:
      return kKivoOperations;
    case Module::DAC:
      return kDacOperations;
    case Module::ADC:
      return kAdcOperations;
  }
  return {};
}

// The length of a module's table of entries: its highest ordinal plus one.
template <Module M>
inline constexpr std::size_t kEntryCount = operationsOf<M>().back().ordinal + 1;

// Each list runs in ascending ordinal without a repeat, starts at 1, and
// keeps the optional operations at their own ordinals.
template <std::size_t N>
constexpr bool wellFormed(const std::array<OperationInfo, N>& operations) {
  unsigned previous = 0;
  for (const OperationInfo& operation : operations) {
    if (operation.ordinal <= previous) return false;
    if (operation.required != (operation.ordinal < kFirstOptionalOrdinal)) return false;
    previous = operation.ordinal;
  }
  return true;
}
static_assert(wellFormed(kTimersOperations), "TIMERS operations out of order");
static_assert(wellFormed(kKivoOperations), "KIVO operations out of order");
static_assert(wellFormed(kDacOperations), "DAC operations out of order");
static_assert(wellFormed(kAdcOperations), "ADC operations out of order");

}  // namespace tarnivex::abi
