// The DAC module of the simulated instrument: its table of entry points.
#include "devices/module_abi.h"
#include "devices/sim/module_table.h"
#include "devices/sim/sim_exports.h"

// Hands out the function table of the simulated DAC, covering claiming, range selection, output
// and the conversion between values and codes. The table is filled by the lambda while it is
// constructed, the simulation is started, and only then does the caller receive the pointer. The
// ADC module exports the same C name, so a program that uses both has to look the function up in
// each module separately.
extern "C" TARNIVEX_MODULE_EXPORT const TarnivexModuleTable* tarnivexModuleTable(void) {
  // Built once, on the first call, and kept until the program ends, so a pointer taken from it
  // does not dangle when this function returns.
  static const tarnivex::sim::ModuleTable<23> table("DAC", [](auto& t) {
    // An entry joins three parts that belong to one operation: the function type, the slot
    // constant and the simulated function. A new entry has to change all three together.
    t.template put<TarnivexDacReadyFn>(TARNIVEX_DAC_READY, &tarnivexSimDacReady);
    t.template put<TarnivexDacModuleNameFn>(TARNIVEX_DAC_MODULE_NAME, &tarnivexSimDacModuleName);
    t.template put<TarnivexDacClaimFn>(TARNIVEX_DAC_CLAIM, &tarnivexSimDacClaim);
    t.template put<TarnivexDacOwnerFn>(TARNIVEX_DAC_OWNER, &tarnivexSimDacOwner);
    t.template put<TarnivexDacSelectRangeForFn>(TARNIVEX_DAC_SELECT_RANGE_FOR,
                                                &tarnivexSimDacSelectRangeFor);
    t.template put<TarnivexDacSelectRangeFn>(TARNIVEX_DAC_SELECT_RANGE, &tarnivexSimDacSelectRange);
    t.template put<TarnivexDacActiveRangeFn>(TARNIVEX_DAC_ACTIVE_RANGE, &tarnivexSimDacActiveRange);
    t.template put<TarnivexDacOutputFn>(TARNIVEX_DAC_OUTPUT, &tarnivexSimDacOutput);
    t.template put<TarnivexDacOutputCodeFn>(TARNIVEX_DAC_OUTPUT_CODE, &tarnivexSimDacOutputCode);
    t.template put<TarnivexDacCodeForFn>(TARNIVEX_DAC_CODE_FOR, &tarnivexSimDacCodeFor);
    t.template put<TarnivexDacRangeForFn>(TARNIVEX_DAC_RANGE_FOR, &tarnivexSimDacRangeFor);
    t.template put<TarnivexDacRangeTextForFn>(TARNIVEX_DAC_RANGE_TEXT_FOR,
                                              &tarnivexSimDacRangeTextFor);
    t.template put<TarnivexDacLowestRangeFn>(TARNIVEX_DAC_LOWEST_RANGE, &tarnivexSimDacLowestRange);
    t.template put<TarnivexDacHighestRangeFn>(TARNIVEX_DAC_HIGHEST_RANGE,
                                              &tarnivexSimDacHighestRange);
    t.template put<TarnivexDacRangeNameFn>(TARNIVEX_DAC_RANGE_NAME, &tarnivexSimDacRangeName);
    t.template put<TarnivexDacRangeFullScaleFn>(TARNIVEX_DAC_RANGE_FULL_SCALE,
                                                &tarnivexSimDacRangeFullScale);
  });
  // Called each time the table is requested, also when it already exists.
  tarnivexSimStart();
  return table.get();
}
