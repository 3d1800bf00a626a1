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
 * Claims: XxxClaim(owner) claims a module for the owner name and the empty
 * name gives it back; XxxOwner names the holder, empty when it is free. The
 * optional XxxTryClaim(owner) (TimerTryClaim(timer, owner)) claims only when
 * no other program holds the module, in one step, and answers whether the
 * owner holds it now; with the empty name it gives the module back and
 * answers true. A module that offers it lets two programs that ask at the
 * same instant never both believe they hold it.
 *
 * Faults: the operations have no error results. The optional XxxLastFault
 * names, as a text, the last fault the module met since it was claimed (a
 * lost connection, an answer that did not come or made no sense, a refused
 * command), and answers the empty text while all is well. The program asks
 * it during a run and ends the run when it is not empty.
 *
 * Configuration: the optional KivoConfigProblem names, as one sentence, a
 * configuration file of the instrument's own that its modules found but could
 * not use, and why ("The simulator's configuration file "/data/x.conf" cannot
 * be used: it is a named pipe, not a file."); the modules then run with their
 * defaults. It answers the empty text when there is no such file or it was
 * used. The program asks it once, after binding, and reports it as it reports
 * its own files that cannot be used.
 *
 * Names and readiness: the optional XxxFullName is the module's whole name
 * as the user should read it (the instrument, its variant and firmware, the
 * port), where XxxModuleName is the short name that fits the module test's
 * field. The optional XxxNotReadyReason says, as a text, why XxxReady
 * answers false ("no answer on /dev/ttyACM0", "port held by minicom (pid
 * 4711)"), and answers the empty text while the module is ready. The
 * program shows both as tool tips of the module test and names the reason
 * when a run or a calibration is refused.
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

/* ---- The operations ---------------------------------------------------
 * Every operation of the four modules, one line each:
 *   X(module, ordinal, Name, result type, (parameters))
 * X lists an operation every module offers; O lists an optional one, which a
 * module may leave out (a null entry) without being any less ready: the
 * program then does what it did before the operation existed. Ordinals from
 * 40 up are optional operations, the same ordinal in every module.
 *
 * From these lists come the ordinal constants (TarnivexKivoReadyOrdinal),
 * the function types (TarnivexKivoReadyFn), the program's proxies and the
 * simulated modules' tables, so an entry cannot sit at another ordinal than
 * its operation's, and a function of another signature does not compile. */

#define TARNIVEX_TIMERS_OPERATIONS(X, O)                                            \
  X(TIMERS, 1, TimerReady, TarnivexFlag, (void))                                    \
  X(TIMERS, 2, TimerModuleName, void, (uint8_t * result))                           \
  X(TIMERS, 3, TimerClock, int32_t, (void))                                         \
  X(TIMERS, 4, TimerWait, void, (TarnivexReal6 duration))                           \
  X(TIMERS, 5, TimerAllocate, uint8_t, (void))                                      \
  X(TIMERS, 6, TimerClaim, void, (uint8_t timer, const uint8_t* owner))             \
  O(TIMERS, 40, TimerTryClaim, TarnivexFlag, (uint8_t timer, const uint8_t* owner)) \
  O(TIMERS, 41, TimerLastFault, void, (uint8_t * result))                           \
  O(TIMERS, 44, TimerFullName, void, (uint8_t * result))                            \
  O(TIMERS, 45, TimerNotReadyReason, void, (uint8_t * result))

#define TARNIVEX_KIVO_OPERATIONS(X, O)                                                  \
  X(KIVO, 1, KivoReady, TarnivexFlag, (void))                                           \
  X(KIVO, 2, KivoModuleName, void, (uint8_t * result))                                  \
  X(KIVO, 3, KivoClaim, void, (const uint8_t* owner))                                   \
  X(KIVO, 4, KivoOwner, void, (uint8_t * result))                                       \
  X(KIVO, 6, KivoSupportsElectrodes, TarnivexFlag, (uint8_t count))                     \
  X(KIVO, 7, KivoSetElectrodes, void, (uint8_t count))                                  \
  X(KIVO, 9, KivoPrepare, void, (void))                                                 \
  X(KIVO, 15, KivoElectrodesOn, void, (void))                                           \
  X(KIVO, 16, KivoElectrodesOff, void, (void))                                          \
  X(KIVO, 23, KivoPreset, void, (TarnivexReal6 value))                                  \
  X(KIVO, 24, KivoSelectCurrentRange, void, (uint8_t range))                            \
  X(KIVO, 25, KivoActiveCurrentRange, uint8_t, (void))                                  \
  X(KIVO, 26, KivoActiveRangeScale, TarnivexReal6, (void))                              \
  X(KIVO, 27, KivoReset, void, (void))                                                  \
  X(KIVO, 29, KivoRangeForCurrent, uint8_t, (TarnivexReal6 amperes))                    \
  X(KIVO, 31, KivoRangeTextForCurrent, void, (TarnivexReal6 amperes, uint8_t * result)) \
  X(KIVO, 32, KivoLowestCurrentRange, uint8_t, (void))                                  \
  X(KIVO, 33, KivoHighestCurrentRange, uint8_t, (void))                                 \
  X(KIVO, 34, KivoCurrentRangeName, void, (uint8_t range, uint8_t * result))            \
  X(KIVO, 35, KivoCurrentRangeScale, TarnivexReal6, (uint8_t range))                    \
  X(KIVO, 36, KivoPotentialLimit, TarnivexReal6, (void))                                \
  O(KIVO, 40, KivoTryClaim, TarnivexFlag, (const uint8_t* owner))                       \
  O(KIVO, 41, KivoLastFault, void, (uint8_t * result))                                  \
  O(KIVO, 42, KivoConfigProblem, void, (uint8_t * result))                              \
  O(KIVO, 44, KivoFullName, void, (uint8_t * result))                                   \
  O(KIVO, 45, KivoNotReadyReason, void, (uint8_t * result))

/* DacSelectRangeFor returns the range it selected; the program does not use
 * the result. */
#define TARNIVEX_DAC_OPERATIONS(X, O)                                        \
  X(DAC, 1, DacReady, TarnivexFlag, (void))                                  \
  X(DAC, 2, DacModuleName, void, (uint8_t * result))                         \
  X(DAC, 3, DacClaim, void, (const uint8_t* owner))                          \
  X(DAC, 4, DacOwner, void, (uint8_t * result))                              \
  X(DAC, 6, DacSelectRangeFor, uint8_t, (TarnivexReal6 volts))               \
  X(DAC, 7, DacSelectRange, void, (uint8_t range))                           \
  X(DAC, 8, DacActiveRange, uint8_t, (void))                                 \
  X(DAC, 9, DacOutput, void, (TarnivexReal6 volts))                          \
  X(DAC, 11, DacOutputCode, void, (uint16_t code))                           \
  X(DAC, 13, DacCodeFor, uint16_t, (TarnivexReal6 volts))                    \
  X(DAC, 16, DacRangeFor, uint8_t, (TarnivexReal6 volts))                    \
  X(DAC, 18, DacRangeTextFor, void, (TarnivexReal6 volts, uint8_t * result)) \
  X(DAC, 19, DacLowestRange, uint8_t, (void))                                \
  X(DAC, 20, DacHighestRange, uint8_t, (void))                               \
  X(DAC, 21, DacRangeName, void, (uint8_t range, uint8_t * result))          \
  X(DAC, 22, DacRangeFullScale, TarnivexReal6, (uint8_t range))              \
  O(DAC, 40, DacTryClaim, TarnivexFlag, (const uint8_t* owner))              \
  O(DAC, 41, DacLastFault, void, (uint8_t * result))                         \
  O(DAC, 44, DacFullName, void, (uint8_t * result))                          \
  O(DAC, 45, DacNotReadyReason, void, (uint8_t * result))

#define TARNIVEX_ADC_OPERATIONS(X, O)                                                         \
  X(ADC, 1, AdcReady, TarnivexFlag, (void))                                                   \
  X(ADC, 2, AdcModuleName, void, (uint8_t * result))                                          \
  X(ADC, 3, AdcClaim, void, (const uint8_t* owner))                                           \
  X(ADC, 4, AdcOwner, void, (uint8_t * result))                                               \
  X(ADC, 5, AdcLowestInput, uint8_t, (void))                                                  \
  X(ADC, 6, AdcHighestInput, uint8_t, (void))                                                 \
  X(ADC, 7, AdcInputName, void, (uint8_t input, uint8_t * result))                            \
  X(ADC, 11, AdcRangeText, void, (uint8_t input, TarnivexReal6 rangeValue, uint8_t * result)) \
  X(ADC, 16, AdcSelectInput, void, (uint8_t input, TarnivexReal6 rangeValue))                 \
  X(ADC, 19, AdcStart, void, (void))                                                          \
  X(ADC, 26, AdcReadRaw, uint16_t, (void))                                                    \
  X(ADC, 27, AdcReadVolts, TarnivexReal6, (void))                                             \
  X(ADC, 29, AdcRawToVolts, TarnivexReal6, (TarnivexReal6 raw))                               \
  X(ADC, 30, AdcConvert, void, (void))                                                        \
  O(ADC, 40, AdcTryClaim, TarnivexFlag, (const uint8_t* owner))                               \
  O(ADC, 41, AdcLastFault, void, (uint8_t * result))                                          \
  O(ADC, 44, AdcFullName, void, (uint8_t * result))                                           \
  O(ADC, 45, AdcNotReadyReason, void, (uint8_t * result))

/* The ordinal constants and the function types of the lists. */
#define TARNIVEX_ORDINAL_CONSTANT(module, ordinal, name, result, parameters) \
  Tarnivex##name##Ordinal = ordinal,
#define TARNIVEX_FUNCTION_TYPE(module, ordinal, name, result, parameters) \
  typedef result(*Tarnivex##name##Fn) parameters;

enum { TARNIVEX_TIMERS_OPERATIONS(TARNIVEX_ORDINAL_CONSTANT, TARNIVEX_ORDINAL_CONSTANT) };
enum { TARNIVEX_KIVO_OPERATIONS(TARNIVEX_ORDINAL_CONSTANT, TARNIVEX_ORDINAL_CONSTANT) };
enum { TARNIVEX_DAC_OPERATIONS(TARNIVEX_ORDINAL_CONSTANT, TARNIVEX_ORDINAL_CONSTANT) };
enum { TARNIVEX_ADC_OPERATIONS(TARNIVEX_ORDINAL_CONSTANT, TARNIVEX_ORDINAL_CONSTANT) };

TARNIVEX_TIMERS_OPERATIONS(TARNIVEX_FUNCTION_TYPE, TARNIVEX_FUNCTION_TYPE)
TARNIVEX_KIVO_OPERATIONS(TARNIVEX_FUNCTION_TYPE, TARNIVEX_FUNCTION_TYPE)
TARNIVEX_DAC_OPERATIONS(TARNIVEX_FUNCTION_TYPE, TARNIVEX_FUNCTION_TYPE)
TARNIVEX_ADC_OPERATIONS(TARNIVEX_FUNCTION_TYPE, TARNIVEX_FUNCTION_TYPE)

#ifdef __cplusplus
}
#endif

#endif /* TARNIVEX_DEVICES_MODULE_ABI_H */
