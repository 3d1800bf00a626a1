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

TARNIVEX_MODULE_EXPORT TarnivexFlag tarnivexSimTimerReady(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimTimerModuleName(uint8_t* result);
TARNIVEX_MODULE_EXPORT int32_t tarnivexSimTimerClock(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimTimerWait(TarnivexReal6 duration);
TARNIVEX_MODULE_EXPORT uint8_t tarnivexSimTimerAllocate(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimTimerClaim(uint8_t timer, const uint8_t* owner);
TARNIVEX_MODULE_EXPORT TarnivexFlag tarnivexSimKivoReady(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimKivoModuleName(uint8_t* result);
TARNIVEX_MODULE_EXPORT void tarnivexSimKivoClaim(const uint8_t* owner);
TARNIVEX_MODULE_EXPORT void tarnivexSimKivoOwner(uint8_t* result);
TARNIVEX_MODULE_EXPORT TarnivexFlag tarnivexSimKivoSupportsElectrodes(uint8_t count);
TARNIVEX_MODULE_EXPORT void tarnivexSimKivoSetElectrodes(uint8_t count);
TARNIVEX_MODULE_EXPORT void tarnivexSimKivoPrepare(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimKivoElectrodesOn(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimKivoElectrodesOff(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimKivoPreset(TarnivexReal6 value);
TARNIVEX_MODULE_EXPORT void tarnivexSimKivoSelectCurrentRange(uint8_t range);
TARNIVEX_MODULE_EXPORT uint8_t tarnivexSimKivoActiveCurrentRange(void);
TARNIVEX_MODULE_EXPORT TarnivexReal6 tarnivexSimKivoActiveRangeScale(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimKivoReset(void);
TARNIVEX_MODULE_EXPORT uint8_t tarnivexSimKivoRangeForCurrent(TarnivexReal6 amperes);
TARNIVEX_MODULE_EXPORT void tarnivexSimKivoRangeTextForCurrent(TarnivexReal6 amperes,
                                                               uint8_t* result);
TARNIVEX_MODULE_EXPORT uint8_t tarnivexSimKivoLowestCurrentRange(void);
TARNIVEX_MODULE_EXPORT uint8_t tarnivexSimKivoHighestCurrentRange(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimKivoCurrentRangeName(uint8_t range, uint8_t* result);
TARNIVEX_MODULE_EXPORT TarnivexReal6 tarnivexSimKivoCurrentRangeScale(uint8_t range);
TARNIVEX_MODULE_EXPORT TarnivexReal6 tarnivexSimKivoPotentialLimit(void);
TARNIVEX_MODULE_EXPORT TarnivexFlag tarnivexSimDacReady(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimDacModuleName(uint8_t* result);
TARNIVEX_MODULE_EXPORT void tarnivexSimDacClaim(const uint8_t* owner);
TARNIVEX_MODULE_EXPORT void tarnivexSimDacOwner(uint8_t* result);
TARNIVEX_MODULE_EXPORT uint8_t tarnivexSimDacSelectRangeFor(TarnivexReal6 volts);
TARNIVEX_MODULE_EXPORT void tarnivexSimDacSelectRange(uint8_t range);
TARNIVEX_MODULE_EXPORT uint8_t tarnivexSimDacActiveRange(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimDacOutput(TarnivexReal6 volts);
TARNIVEX_MODULE_EXPORT void tarnivexSimDacOutputCode(uint16_t code);
TARNIVEX_MODULE_EXPORT uint16_t tarnivexSimDacCodeFor(TarnivexReal6 volts);
TARNIVEX_MODULE_EXPORT uint8_t tarnivexSimDacRangeFor(TarnivexReal6 volts);
TARNIVEX_MODULE_EXPORT void tarnivexSimDacRangeTextFor(TarnivexReal6 volts, uint8_t* result);
TARNIVEX_MODULE_EXPORT uint8_t tarnivexSimDacLowestRange(void);
TARNIVEX_MODULE_EXPORT uint8_t tarnivexSimDacHighestRange(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimDacRangeName(uint8_t range, uint8_t* result);
TARNIVEX_MODULE_EXPORT TarnivexReal6 tarnivexSimDacRangeFullScale(uint8_t range);
TARNIVEX_MODULE_EXPORT TarnivexFlag tarnivexSimAdcReady(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimAdcModuleName(uint8_t* result);
TARNIVEX_MODULE_EXPORT void tarnivexSimAdcClaim(const uint8_t* owner);
TARNIVEX_MODULE_EXPORT void tarnivexSimAdcOwner(uint8_t* result);
TARNIVEX_MODULE_EXPORT uint8_t tarnivexSimAdcLowestInput(void);
TARNIVEX_MODULE_EXPORT uint8_t tarnivexSimAdcHighestInput(void);
TARNIVEX_MODULE_EXPORT void tarnivexSimAdcInputName(uint8_t input, uint8_t* result);
TARNIVEX_MODULE_EXPORT void tarnivexSimAdcRangeText(uint8_t input, TarnivexReal6 rangeValue,
                                                    uint8_t* result);
TARNIVEX_MODULE_EXPORT void tarnivexSimAdcSelectInput(uint8_t input, TarnivexReal6 rangeValue);
TARNIVEX_MODULE_EXPORT void tarnivexSimAdcStart(void);
TARNIVEX_MODULE_EXPORT uint16_t tarnivexSimAdcReadRaw(void);
TARNIVEX_MODULE_EXPORT TarnivexReal6 tarnivexSimAdcReadVolts(void);
TARNIVEX_MODULE_EXPORT TarnivexReal6 tarnivexSimAdcRawToVolts(TarnivexReal6 raw);
TARNIVEX_MODULE_EXPORT void tarnivexSimAdcConvert(void);

#ifdef __cplusplus
}
#endif
