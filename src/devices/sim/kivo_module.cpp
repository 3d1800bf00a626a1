// The KIVO module of the simulated instrument: its table of entry points.
#include "devices/module_abi.h"
#include "devices/sim/module_table.h"
#include "devices/sim/sim_exports.h"

extern "C" TARNIVEX_MODULE_EXPORT const TarnivexModuleTable* tarnivexModuleTable(void) {
  static const tarnivex::sim::ModuleTable<37> table("KIVO", [](auto& t) {
    t.template put<TarnivexKivoReadyFn>(TARNIVEX_KIVO_READY, &tarnivexSimKivoReady);
    t.template put<TarnivexKivoModuleNameFn>(TARNIVEX_KIVO_MODULE_NAME, &tarnivexSimKivoModuleName);
    t.template put<TarnivexKivoClaimFn>(TARNIVEX_KIVO_CLAIM, &tarnivexSimKivoClaim);
    t.template put<TarnivexKivoOwnerFn>(TARNIVEX_KIVO_OWNER, &tarnivexSimKivoOwner);
    t.template put<TarnivexKivoSupportsElectrodesFn>(TARNIVEX_KIVO_SUPPORTS_ELECTRODES,
                                                     &tarnivexSimKivoSupportsElectrodes);
    t.template put<TarnivexKivoSetElectrodesFn>(TARNIVEX_KIVO_SET_ELECTRODES,
                                                &tarnivexSimKivoSetElectrodes);
    t.template put<TarnivexKivoPrepareFn>(TARNIVEX_KIVO_PREPARE, &tarnivexSimKivoPrepare);
    t.template put<TarnivexKivoElectrodesOnFn>(TARNIVEX_KIVO_ELECTRODES_ON,
                                               &tarnivexSimKivoElectrodesOn);
    t.template put<TarnivexKivoElectrodesOffFn>(TARNIVEX_KIVO_ELECTRODES_OFF,
                                                &tarnivexSimKivoElectrodesOff);
    t.template put<TarnivexKivoPresetFn>(TARNIVEX_KIVO_PRESET, &tarnivexSimKivoPreset);
    t.template put<TarnivexKivoSelectCurrentRangeFn>(TARNIVEX_KIVO_SELECT_CURRENT_RANGE,
                                                     &tarnivexSimKivoSelectCurrentRange);
    t.template put<TarnivexKivoActiveCurrentRangeFn>(TARNIVEX_KIVO_ACTIVE_CURRENT_RANGE,
                                                     &tarnivexSimKivoActiveCurrentRange);
    t.template put<TarnivexKivoActiveRangeScaleFn>(TARNIVEX_KIVO_ACTIVE_RANGE_SCALE,
                                                   &tarnivexSimKivoActiveRangeScale);
    t.template put<TarnivexKivoResetFn>(TARNIVEX_KIVO_RESET, &tarnivexSimKivoReset);
    t.template put<TarnivexKivoRangeForCurrentFn>(TARNIVEX_KIVO_RANGE_FOR_CURRENT,
                                                  &tarnivexSimKivoRangeForCurrent);
    t.template put<TarnivexKivoRangeTextForCurrentFn>(TARNIVEX_KIVO_RANGE_TEXT_FOR_CURRENT,
                                                      &tarnivexSimKivoRangeTextForCurrent);
    t.template put<TarnivexKivoLowestCurrentRangeFn>(TARNIVEX_KIVO_LOWEST_CURRENT_RANGE,
                                                     &tarnivexSimKivoLowestCurrentRange);
    t.template put<TarnivexKivoHighestCurrentRangeFn>(TARNIVEX_KIVO_HIGHEST_CURRENT_RANGE,
                                                      &tarnivexSimKivoHighestCurrentRange);
    t.template put<TarnivexKivoCurrentRangeNameFn>(TARNIVEX_KIVO_CURRENT_RANGE_NAME,
                                                   &tarnivexSimKivoCurrentRangeName);
    t.template put<TarnivexKivoCurrentRangeScaleFn>(TARNIVEX_KIVO_CURRENT_RANGE_SCALE,
                                                    &tarnivexSimKivoCurrentRangeScale);
    t.template put<TarnivexKivoPotentialLimitFn>(TARNIVEX_KIVO_POTENTIAL_LIMIT,
                                                 &tarnivexSimKivoPotentialLimit);
  });
  tarnivexSimStart();
  return table.get();
}
