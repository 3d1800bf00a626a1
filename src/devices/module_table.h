#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "devices/module_abi.h"
#include "devices/module_operations.h"

namespace tarnivex::abi {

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

}  // namespace tarnivex::abi
