#pragma once

#include "devices/module_abi.h"

// The Rodeostat's operations as plain C functions, exported by the shared
// library that holds the one device of the process. The four module
// libraries list them in their tables.

#ifdef __cplusplus
extern "C" {
#endif

// Creates the device if it does not exist yet: reads its port from the
// instrument file of the current directory, which at binding time is the
// directory the program was started in.
TARNIVEX_MODULE_EXPORT void tarnivexRodeostatStart(void);

// The function behind each operation, named after it: tarnivexRodeostatKivoReady
// serves KivoReady, with the operation's own type.
#define TARNIVEX_RODEOSTAT_DECLARATION(module, ordinal, name, result, parameters) \
  TARNIVEX_MODULE_EXPORT result tarnivexRodeostat##name parameters;
TARNIVEX_TIMERS_OPERATIONS(TARNIVEX_RODEOSTAT_DECLARATION, TARNIVEX_RODEOSTAT_DECLARATION)
TARNIVEX_KIVO_OPERATIONS(TARNIVEX_RODEOSTAT_DECLARATION, TARNIVEX_RODEOSTAT_DECLARATION)
TARNIVEX_DAC_OPERATIONS(TARNIVEX_RODEOSTAT_DECLARATION, TARNIVEX_RODEOSTAT_DECLARATION)
TARNIVEX_ADC_OPERATIONS(TARNIVEX_RODEOSTAT_DECLARATION, TARNIVEX_RODEOSTAT_DECLARATION)
#undef TARNIVEX_RODEOSTAT_DECLARATION

#ifdef __cplusplus
}
#endif
