#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "devices/module_abi.h"
#include "devices/module_operations.h"

namespace tarnivex::sim {

// A module's table of entry points, indexed by ordinal and filled from the
// module's operation list: put<Op>() places a function at Op's own ordinal
// and takes only a function of Op's own type.
template <abi::Module M>
class ModuleTable {
 public:
  template <typename Fill>
  explicit ModuleTable(Fill fill) {
    table_.abiVersion = TARNIVEX_MODULE_ABI_VERSION;
    const std::string_view name = abi::moduleName(M);
    std::memcpy(table_.moduleName, name.data(), name.size());
    fill(*this);
    table_.entryCount = static_cast<std::uint32_t>(entries_.size());
    table_.entries = entries_.data();
  }

  template <typename Op>
  void put(typename Op::Function function) {
    static_assert(Op::module == M, "an operation of another module");
    entries_[Op::ordinal] = reinterpret_cast<TarnivexEntry>(function);
  }

  const TarnivexModuleTable* get() const { return &table_; }

 private:
  std::array<TarnivexEntry, abi::kEntryCount<M>> entries_{};
  TarnivexModuleTable table_{};
};

// One entry of a simulated module's table: the operation Name is served by
// the simulator's exported function tarnivexSimName.
#define TARNIVEX_SIM_ENTRY(module, ordinal, name, result, parameters) \
  table.template put<::tarnivex::abi::op::name>(&tarnivexSim##name);

// The table function of a simulated module: every operation of its list,
// the optional ones included.
#define TARNIVEX_SIM_MODULE_TABLE(MODULE, OPERATIONS)                                      \
  extern "C" TARNIVEX_MODULE_EXPORT const TarnivexModuleTable* tarnivexModuleTable(void) { \
    static const ::tarnivex::sim::ModuleTable<::tarnivex::abi::Module::MODULE> instance(   \
        [](auto& table) { OPERATIONS(TARNIVEX_SIM_ENTRY, TARNIVEX_SIM_ENTRY) });           \
    tarnivexSimStart();                                                                    \
    return instance.get();                                                                 \
  }

}  // namespace tarnivex::sim
