#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "devices/device_modules.h"

namespace tarnivex {

// The program's message codes that the hardware bring-up shows.
inline constexpr int kMessageSystemNotReady = 1;  // "System not ready"
inline constexpr int kMessageModulesInUse = 2;    // "Modules are used by other program"

// Where the bring-up reports why it refused: explainRefusal first, with the
// module and the reason in words ("KIVO module not ready: no answer on
// /dev/ttyACM0"), which the programs write to standard error, then the
// message box of the code.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void showMessage(int code) = 0;
  virtual void explainRefusal(std::string_view reason) = 0;
};

// Checks and claims the four modules for a run or a calibration: every
// module ready (asked ADC, KIVO, DAC, TIMERS, stopping at the first that is
// not: message 1), none held by another program (asked ADC, DAC, KIVO:
// message 2), a free hardware timer (stored in timerNumber, 0 gives message
// 2), then the claims KIVO, ADC, DAC and the timer under "Tarnivex". A
// module that offers the try-claim is claimed through it; when one answers
// that another program took it meanwhile, the claims already made are given
// back and message 2 is shown. Every refusal is explained before its
// message: the module that is not ready with its reason when it gives one,
// or the module that is held with its holder. Nothing is held when it
// returns false.
bool bringUpHardware(const DeviceModules& modules, MessageSink& messages,
                     std::uint8_t& timerNumber);

// The first fault a module reports through its optional last-fault
// operation, asked ADC, DAC, KIVO, TIMERS, as "ADC: <text>"; empty when
// none reports one or none offers the operation. Asked after every reading
// of a run and after every calibration step.
std::string deviceFault(const DeviceModules& modules);

// Sets the output to 0 V, resets the potentiostat and gives every module
// back: KIVO, ADC, DAC, then the timer. Safe when nothing is claimed.
void releaseHardware(const DeviceModules& modules, std::uint8_t timerNumber);

}  // namespace tarnivex
