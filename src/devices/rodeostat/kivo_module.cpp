// The KIVO module of the Rodeostat: its table of entry points.
#include "devices/rodeostat/module_table.h"

TARNIVEX_RODEOSTAT_MODULE_TABLE(KIVO, TARNIVEX_KIVO_OPERATIONS)
