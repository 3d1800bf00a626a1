/* The C interface between the program and its four driver modules, TIMERS,
 * KIVO, DAC and ADC. Each module is a shared library that exports one
 * function, tarnivexModuleTable(), returning a table of its entry points
 * indexed by ordinal. The program binds every operation by the module's name
 * and the operation's ordinal; the ordinals below are part of that binding
 * and never change meaning.
 *
 * Kinds that cross the boundary:
 *   flag         TarnivexFlag, 0 = false, anything else = true
 *   numbers      uint8_t (ranges, inputs, electrode count, timer number),
 *                uint16_t (output code, raw reading), int32_t (clock)
 *   real         TarnivexReal6, the program's 6-byte real, by value
 *   text arg     const uint8_t*: a length-prefixed text (byte 0 = length,
 *                at most 255 characters after it)
 *   text result  uint8_t*: a 256-byte buffer supplied by the caller; the
 *                module writes a length-prefixed text of at most 255
 *                characters into it
 *
 * This header is plain C so that a module may be written in any language
 * that can export C functions. */
#ifndef TARNIVEX_DEVICES_MODULE_ABI_H
#define TARNIVEX_DEVICES_MODULE_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TARNIVEX_MODULE_ABI_VERSION 1u
#define TARNIVEX_MODULE_TABLE_SYMBOL "tarnivexModuleTable"
#define TARNIVEX_TEXT_RESULT_SIZE 256
#define TARNIVEX_TEXT_MAX_LENGTH 255

#if defined(__GNUC__)
#define TARNIVEX_MODULE_EXPORT __attribute__((visibility("default")))
#else
#define TARNIVEX_MODULE_EXPORT
#endif

typedef uint8_t TarnivexFlag;
typedef struct TarnivexReal6 {
  uint8_t bytes[6];
} TarnivexReal6;

/* An entry point of any signature; the ordinal says which signature it has. */
typedef void (*TarnivexEntry)(void);

typedef struct TarnivexModuleTable {
  uint32_t abiVersion;          /* TARNIVEX_MODULE_ABI_VERSION */
  char moduleName[8];           /* "TIMERS", "KIVO", "DAC" or "ADC", zero-terminated */
  uint32_t entryCount;          /* entries[0 .. entryCount - 1] */
  const TarnivexEntry* entries; /* entries[ordinal]; a null entry is a missing ordinal */
} TarnivexModuleTable;

/* The one function every module library exports. */
typedef const TarnivexModuleTable* (*TarnivexModuleTableFn)(void);

/* ---- TIMERS ---------------------------------------------------------- */
enum {
  TARNIVEX_TIMER_READY = 1,
  TARNIVEX_TIMER_MODULE_NAME = 2,
  TARNIVEX_TIMER_CLOCK = 3,
  TARNIVEX_TIMER_WAIT = 4,
  TARNIVEX_TIMER_ALLOCATE = 5,
  TARNIVEX_TIMER_CLAIM = 6
};
typedef TarnivexFlag (*TarnivexTimerReadyFn)(void);
typedef void (*TarnivexTimerModuleNameFn)(uint8_t* result);
typedef int32_t (*TarnivexTimerClockFn)(void);
typedef void (*TarnivexTimerWaitFn)(TarnivexReal6 duration);
typedef uint8_t (*TarnivexTimerAllocateFn)(void);
typedef void (*TarnivexTimerClaimFn)(uint8_t timer, const uint8_t* owner);

/* ---- KIVO (the potentiostat) ----------------------------------------- */
enum {
  TARNIVEX_KIVO_READY = 1,
  TARNIVEX_KIVO_MODULE_NAME = 2,
  TARNIVEX_KIVO_CLAIM = 3,
  TARNIVEX_KIVO_OWNER = 4,
  TARNIVEX_KIVO_SUPPORTS_ELECTRODES = 6,
  TARNIVEX_KIVO_SET_ELECTRODES = 7,
  TARNIVEX_KIVO_PREPARE = 9,
  TARNIVEX_KIVO_ELECTRODES_ON = 15,
  TARNIVEX_KIVO_ELECTRODES_OFF = 16,
  TARNIVEX_KIVO_PRESET = 23,
  TARNIVEX_KIVO_SELECT_CURRENT_RANGE = 24,
  TARNIVEX_KIVO_ACTIVE_CURRENT_RANGE = 25,
  TARNIVEX_KIVO_ACTIVE_RANGE_SCALE = 26,
  TARNIVEX_KIVO_RESET = 27,
  TARNIVEX_KIVO_RANGE_FOR_CURRENT = 29,
  TARNIVEX_KIVO_RANGE_TEXT_FOR_CURRENT = 31,
  TARNIVEX_KIVO_LOWEST_CURRENT_RANGE = 32,
  TARNIVEX_KIVO_HIGHEST_CURRENT_RANGE = 33,
  TARNIVEX_KIVO_CURRENT_RANGE_NAME = 34,
  TARNIVEX_KIVO_CURRENT_RANGE_SCALE = 35,
  TARNIVEX_KIVO_POTENTIAL_LIMIT = 36
};
typedef TarnivexFlag (*TarnivexKivoReadyFn)(void);
typedef void (*TarnivexKivoModuleNameFn)(uint8_t* result);
typedef void (*TarnivexKivoClaimFn)(const uint8_t* owner);
typedef void (*TarnivexKivoOwnerFn)(uint8_t* result);
typedef TarnivexFlag (*TarnivexKivoSupportsElectrodesFn)(uint8_t count);
typedef void (*TarnivexKivoSetElectrodesFn)(uint8_t count);
typedef void (*TarnivexKivoPrepareFn)(void);
typedef void (*TarnivexKivoElectrodesOnFn)(void);
typedef void (*TarnivexKivoElectrodesOffFn)(void);
typedef void (*TarnivexKivoPresetFn)(TarnivexReal6 value);
typedef void (*TarnivexKivoSelectCurrentRangeFn)(uint8_t range);
typedef uint8_t (*TarnivexKivoActiveCurrentRangeFn)(void);
typedef TarnivexReal6 (*TarnivexKivoActiveRangeScaleFn)(void);
typedef void (*TarnivexKivoResetFn)(void);
typedef uint8_t (*TarnivexKivoRangeForCurrentFn)(TarnivexReal6 amperes);
typedef void (*TarnivexKivoRangeTextForCurrentFn)(TarnivexReal6 amperes, uint8_t* result);
typedef uint8_t (*TarnivexKivoLowestCurrentRangeFn)(void);
typedef uint8_t (*TarnivexKivoHighestCurrentRangeFn)(void);
typedef void (*TarnivexKivoCurrentRangeNameFn)(uint8_t range, uint8_t* result);
typedef TarnivexReal6 (*TarnivexKivoCurrentRangeScaleFn)(uint8_t range);
typedef TarnivexReal6 (*TarnivexKivoPotentialLimitFn)(void);

/* ---- DAC (the potential output) -------------------------------------- */
enum {
  TARNIVEX_DAC_READY = 1,
  TARNIVEX_DAC_MODULE_NAME = 2,
  TARNIVEX_DAC_CLAIM = 3,
  TARNIVEX_DAC_OWNER = 4,
  TARNIVEX_DAC_SELECT_RANGE_FOR = 6,
  TARNIVEX_DAC_SELECT_RANGE = 7,
  TARNIVEX_DAC_ACTIVE_RANGE = 8,
  TARNIVEX_DAC_OUTPUT = 9,
  TARNIVEX_DAC_OUTPUT_CODE = 11,
  TARNIVEX_DAC_CODE_FOR = 13,
  TARNIVEX_DAC_RANGE_FOR = 16,
  TARNIVEX_DAC_RANGE_TEXT_FOR = 18,
  TARNIVEX_DAC_LOWEST_RANGE = 19,
  TARNIVEX_DAC_HIGHEST_RANGE = 20,
  TARNIVEX_DAC_RANGE_NAME = 21,
  TARNIVEX_DAC_RANGE_FULL_SCALE = 22
};
typedef TarnivexFlag (*TarnivexDacReadyFn)(void);
typedef void (*TarnivexDacModuleNameFn)(uint8_t* result);
typedef void (*TarnivexDacClaimFn)(const uint8_t* owner);
typedef void (*TarnivexDacOwnerFn)(uint8_t* result);
/* Returns the range it selected; the program does not use the result. */
typedef uint8_t (*TarnivexDacSelectRangeForFn)(TarnivexReal6 volts);
typedef void (*TarnivexDacSelectRangeFn)(uint8_t range);
typedef uint8_t (*TarnivexDacActiveRangeFn)(void);
typedef void (*TarnivexDacOutputFn)(TarnivexReal6 volts);
typedef void (*TarnivexDacOutputCodeFn)(uint16_t code);
typedef uint16_t (*TarnivexDacCodeForFn)(TarnivexReal6 volts);
typedef uint8_t (*TarnivexDacRangeForFn)(TarnivexReal6 volts);
typedef void (*TarnivexDacRangeTextForFn)(TarnivexReal6 volts, uint8_t* result);
typedef uint8_t (*TarnivexDacLowestRangeFn)(void);
typedef uint8_t (*TarnivexDacHighestRangeFn)(void);
typedef void (*TarnivexDacRangeNameFn)(uint8_t range, uint8_t* result);
typedef TarnivexReal6 (*TarnivexDacRangeFullScaleFn)(uint8_t range);

/* ---- ADC (the current signal input) ---------------------------------- */
enum {
  TARNIVEX_ADC_READY = 1,
  TARNIVEX_ADC_MODULE_NAME = 2,
  TARNIVEX_ADC_CLAIM = 3,
  TARNIVEX_ADC_OWNER = 4,
  TARNIVEX_ADC_LOWEST_INPUT = 5,
  TARNIVEX_ADC_HIGHEST_INPUT = 6,
  TARNIVEX_ADC_INPUT_NAME = 7,
  TARNIVEX_ADC_RANGE_TEXT = 11,
  TARNIVEX_ADC_SELECT_INPUT = 16,
  TARNIVEX_ADC_START = 19,
  TARNIVEX_ADC_READ_RAW = 26,
  TARNIVEX_ADC_READ_VOLTS = 27,
  TARNIVEX_ADC_RAW_TO_VOLTS = 29,
  TARNIVEX_ADC_CONVERT = 30
};
typedef TarnivexFlag (*TarnivexAdcReadyFn)(void);
typedef void (*TarnivexAdcModuleNameFn)(uint8_t* result);
typedef void (*TarnivexAdcClaimFn)(const uint8_t* owner);
typedef void (*TarnivexAdcOwnerFn)(uint8_t* result);
typedef uint8_t (*TarnivexAdcLowestInputFn)(void);
typedef uint8_t (*TarnivexAdcHighestInputFn)(void);
typedef void (*TarnivexAdcInputNameFn)(uint8_t input, uint8_t* result);
typedef void (*TarnivexAdcRangeTextFn)(uint8_t input, TarnivexReal6 rangeValue, uint8_t* result);
typedef void (*TarnivexAdcSelectInputFn)(uint8_t input, TarnivexReal6 rangeValue);
typedef void (*TarnivexAdcStartFn)(void);
typedef uint16_t (*TarnivexAdcReadRawFn)(void);
typedef TarnivexReal6 (*TarnivexAdcReadVoltsFn)(void);
typedef TarnivexReal6 (*TarnivexAdcRawToVoltsFn)(TarnivexReal6 raw);
typedef void (*TarnivexAdcConvertFn)(void);

#ifdef __cplusplus
}
#endif

#endif /* TARNIVEX_DEVICES_MODULE_ABI_H */
