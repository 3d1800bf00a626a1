// The TIMERS module of the simulated instrument: its table of entry points.
#include "devices/module_abi.h"
#include "devices/sim/module_table.h"
#include "devices/sim/sim_exports.h"

// C linkage keeps the exported name unmangled, so a loader can look it up by its plain name.
extern "C" TARNIVEX_MODULE_EXPORT const TarnivexModuleTable* tarnivexModuleTable(void) {
  // A function-local static is built once, on the first call; later calls hand out the same table,
  // whose address stays valid after the return.
  static const tarnivex::sim::ModuleTable<7> table("TIMERS", [](auto& t) {
    t.template put<TarnivexTimerReadyFn>(TARNIVEX_TIMER_READY, &tarnivexSimTimerReady);
    t.template put<TarnivexTimerModuleNameFn>(TARNIVEX_TIMER_MODULE_NAME,
                                              &tarnivexSimTimerModuleName);
    t.template put<TarnivexTimerClockFn>(TARNIVEX_TIMER_CLOCK, &tarnivexSimTimerClock);
    t.template put<TarnivexTimerWaitFn>(TARNIVEX_TIMER_WAIT, &tarnivexSimTimerWait);
    t.template put<TarnivexTimerAllocateFn>(TARNIVEX_TIMER_ALLOCATE, &tarnivexSimTimerAllocate);
    t.template put<TarnivexTimerClaimFn>(TARNIVEX_TIMER_CLAIM, &tarnivexSimTimerClaim);
  });
  // Runs on every call, not only the one that builds the table.
  tarnivexSimStart();
  return table.get();
}
