// Driver-module libraries that the loader must refuse.
// One source, built once per kind:
//   TEST_MODULE_PARTIAL   a KIVO module with only ordinals 1 (ready) and 2
//                         (name) and a table shorter than its operations
//   TEST_MODULE_OTHER     a table naming the module KIVO, in another file
//   TEST_MODULE_OLD_ABI   a table of another interface version
//   TEST_MODULE_NO_TABLE  a library without a table function
#include <cstring>

#include "devices/module_abi.h"

namespace {

[[maybe_unused]] TarnivexFlag ready() { return 1; }

[[maybe_unused]] void name(uint8_t* result) {
  static const char kName[] = "Partial KIVO";
  result[0] = static_cast<uint8_t>(sizeof kName - 1);
  std::memcpy(result + 1, kName, sizeof kName - 1);
}

}  // namespace

#if defined(TEST_MODULE_NO_TABLE)

extern "C" TARNIVEX_MODULE_EXPORT int tarnivexSomethingElse(void) { return 1; }

#else

extern "C" TARNIVEX_MODULE_EXPORT const TarnivexModuleTable* tarnivexModuleTable(void) {
  static const TarnivexEntry entries[3] = {nullptr, reinterpret_cast<TarnivexEntry>(&ready),
                                           reinterpret_cast<TarnivexEntry>(&name)};
#if defined(TEST_MODULE_OLD_ABI)
  static const TarnivexModuleTable table = {TARNIVEX_MODULE_ABI_VERSION + 1, "DAC", 3, entries};
#else
  static const TarnivexModuleTable table = {TARNIVEX_MODULE_ABI_VERSION, "KIVO", 3, entries};
#endif
  return &table;
}

#endif
