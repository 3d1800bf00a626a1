// The KIVO module of the simulated instrument: its table of entry points.
#include "devices/module_abi.h"
#include "devices/sim/module_table.h"
#include "devices/sim/sim_exports.h"

TARNIVEX_SIM_MODULE_TABLE(KIVO, TARNIVEX_KIVO_OPERATIONS)
