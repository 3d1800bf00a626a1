// The DAC module of the Rodeostat: its table of entry points.
#include "devices/rodeostat/module_table.h"

TARNIVEX_RODEOSTAT_MODULE_TABLE(DAC, TARNIVEX_DAC_OPERATIONS)
