#pragma once

#include "devices/module_abi.h"

// The simulated instrument's operations as plain C functions, exported by
// the shared library that holds the one simulated potentiostat. The four
// module libraries list them in their tables; a benchmark calls them
// directly.

#ifdef __cplusplus
extern "C" {
#endif

// Creates the simulator if it does not exist yet: reads its configuration
// from the current directory, which at binding time is the directory the
// program was started in.
TARNIVEX_MODULE_EXPORT void tarnivexSimStart(void);

// The function behind each operation of the four lists, named after it:
// tarnivexSimKivoReady serves KivoReady, with the operation's own type.
#define TARNIVEX_SIM_DECLARATION(module, ordinal, name, result, parameters) \
  TARNIVEX_MODULE_EXPORT result tarnivexSim##name parameters;
TARNIVEX_TIMERS_OPERATIONS(TARNIVEX_SIM_DECLARATION, TARNIVEX_SIM_DECLARATION)
TARNIVEX_KIVO_OPERATIONS(TARNIVEX_SIM_DECLARATION, TARNIVEX_SIM_DECLARATION)
TARNIVEX_DAC_OPERATIONS(TARNIVEX_SIM_DECLARATION, TARNIVEX_SIM_DECLARATION)
TARNIVEX_ADC_OPERATIONS(TARNIVEX_SIM_DECLARATION, TARNIVEX_SIM_DECLARATION)
#undef TARNIVEX_SIM_DECLARATION

#ifdef __cplusplus
}
#endif
