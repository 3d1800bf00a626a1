// The ADC module of the simulated instrument: its table of entry points.
#include "devices/module_abi.h"
#include "devices/sim/module_table.h"
#include "devices/sim/sim_exports.h"

// Hands out the function table through which a caller reaches the simulated ADC, and starts the
// simulation before the table is returned. The DAC module defines a function of this same name
// with C linkage, so the two cannot be linked statically into one binary.
extern "C" TARNIVEX_MODULE_EXPORT const TarnivexModuleTable* tarnivexModuleTable(void) {
  // Being a static local, the table is built on the first call, even when threads race for it, and
  // outlives the function, so later calls hand back the same one.
  static const tarnivex::sim::ModuleTable<31> table("ADC", [](auto& t) {
    t.template put<TarnivexAdcReadyFn>(TARNIVEX_ADC_READY, &tarnivexSimAdcReady);
    t.template put<TarnivexAdcModuleNameFn>(TARNIVEX_ADC_MODULE_NAME, &tarnivexSimAdcModuleName);
    t.template put<TarnivexAdcClaimFn>(TARNIVEX_ADC_CLAIM, &tarnivexSimAdcClaim);
    t.template put<TarnivexAdcOwnerFn>(TARNIVEX_ADC_OWNER, &tarnivexSimAdcOwner);
    t.template put<TarnivexAdcLowestInputFn>(TARNIVEX_ADC_LOWEST_INPUT, &tarnivexSimAdcLowestInput);
    t.template put<TarnivexAdcHighestInputFn>(TARNIVEX_ADC_HIGHEST_INPUT,
                                              &tarnivexSimAdcHighestInput);
    t.template put<TarnivexAdcInputNameFn>(TARNIVEX_ADC_INPUT_NAME, &tarnivexSimAdcInputName);
    t.template put<TarnivexAdcRangeTextFn>(TARNIVEX_ADC_RANGE_TEXT, &tarnivexSimAdcRangeText);
    t.template put<TarnivexAdcSelectInputFn>(TARNIVEX_ADC_SELECT_INPUT, &tarnivexSimAdcSelectInput);
    t.template put<TarnivexAdcStartFn>(TARNIVEX_ADC_START, &tarnivexSimAdcStart);
    t.template put<TarnivexAdcReadRawFn>(TARNIVEX_ADC_READ_RAW, &tarnivexSimAdcReadRaw);
    t.template put<TarnivexAdcReadVoltsFn>(TARNIVEX_ADC_READ_VOLTS, &tarnivexSimAdcReadVolts);
    t.template put<TarnivexAdcRawToVoltsFn>(TARNIVEX_ADC_RAW_TO_VOLTS, &tarnivexSimAdcRawToVolts);
    t.template put<TarnivexAdcConvertFn>(TARNIVEX_ADC_CONVERT, &tarnivexSimAdcConvert);
  });
  // Stands outside the static initialiser, so it runs on every call and not just on the first.
  tarnivexSimStart();
  return table.get();
}
