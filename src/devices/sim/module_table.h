#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "devices/module_abi.h"

namespace tarnivex::sim {

// A module's table of entry points, indexed by ordinal. put() takes the
// operation's declared function type explicitly, so an entry whose
// signature differs from its ordinal's does not compile.
template <std::size_t N>
class ModuleTable {
 public:
  template <typename Fill>
  ModuleTable(const char* moduleName, Fill fill) {
    table_.abiVersion = TARNIVEX_MODULE_ABI_VERSION;
    std::strncpy(table_.moduleName, moduleName, sizeof table_.moduleName - 1);
    fill(*this);
    table_.entryCount = static_cast<std::uint32_t>(N);
    table_.entries = entries_.data();
  }

  template <typename Fn>
  void put(unsigned ordinal, Fn function) {
    entries_.at(ordinal) = reinterpret_cast<TarnivexEntry>(function);
  }

  const TarnivexModuleTable* get() const { return &table_; }

 private:
  std::array<TarnivexEntry, N> entries_{};
  TarnivexModuleTable table_{};
};

}  // namespace tarnivex::sim
