#pragma once

#include "devices/module_table.h"
#include "devices/sim/sim_exports.h"

// One entry of a simulated module's table: the operation Name is served by
// the simulator's exported function tarnivexSimName.
#define TARNIVEX_SIM_ENTRY(module, ordinal, name, result, parameters) \
  table.template put<::tarnivex::abi::op::name>(&tarnivexSim##name);

// The table function of a simulated module: every operation of its list,
// the optional ones included.
#define TARNIVEX_SIM_MODULE_TABLE(MODULE, OPERATIONS)                                      \
  extern "C" TARNIVEX_MODULE_EXPORT const TarnivexModuleTable* tarnivexModuleTable(void) { \
    static const ::tarnivex::abi::ModuleTable<::tarnivex::abi::Module::MODULE> instance(   \
        [](auto& table) { OPERATIONS(TARNIVEX_SIM_ENTRY, TARNIVEX_SIM_ENTRY) });           \
    tarnivexSimStart();                                                                    \
    return instance.get();                                                                 \
  }
