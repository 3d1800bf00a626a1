#pragma once

#include "devices/module_abi.h"
#include "devices/module_table.h"
#include "devices/rodeostat/rodeostat_exports.h"

// One entry of a Rodeostat module's table: the operation Name is served by
// the device library's exported function tarnivexRodeostatName.
#define TARNIVEX_RODEOSTAT_ENTRY(module, ordinal, name, result, parameters) \
  table.template put<::tarnivex::abi::op::name>(&tarnivexRodeostat##name);

// The table function of a Rodeostat module: every operation of its list,
// the optional ones included. The table is built by the devices' checked
// ModuleTable, as the simulated modules' are.
#define TARNIVEX_RODEOSTAT_MODULE_TABLE(MODULE, OPERATIONS)                                  \
  extern "C" TARNIVEX_MODULE_EXPORT const TarnivexModuleTable* tarnivexModuleTable(void) {   \
    static const ::tarnivex::abi::ModuleTable<::tarnivex::abi::Module::MODULE> instance(     \
        [](auto& table) { OPERATIONS(TARNIVEX_RODEOSTAT_ENTRY, TARNIVEX_RODEOSTAT_ENTRY) }); \
    tarnivexRodeostatStart();                                                                \
    return instance.get();                                                                   \
  }
