#include "devices/hardware_session.h"

namespace tarnivex {

bool bringUpHardware(const DeviceModules& modules, MessageSink& messages,
                     std::uint8_t& timerNumber) {
  if (!modules.adc.adcReady() || !modules.kivo.kivoReady() || !modules.dac.dacReady() ||
      !modules.timers.timerReady()) {
    messages.showMessage(kMessageSystemNotReady);
    return false;
  }
  if (!modules.adc.adcOwner().empty() || !modules.dac.dacOwner().empty() ||
      !modules.kivo.kivoOwner().empty()) {
    messages.showMessage(kMessageModulesInUse);
    return false;
  }
  timerNumber = modules.timers.timerAllocate();
  if (timerNumber == 0) {
    messages.showMessage(kMessageModulesInUse);
    return false;
  }
  modules.kivo.kivoClaim(kProgramOwnerName);
  modules.adc.adcClaim(kProgramOwnerName);
  modules.dac.dacClaim(kProgramOwnerName);
  modules.timers.timerClaim(timerNumber, kProgramOwnerName);
  return true;
}

void releaseHardware(const DeviceModules& modules, std::uint8_t timerNumber) {
  modules.dac.dacOutput(Real6());
  modules.kivo.kivoReset();
  modules.kivo.kivoClaim("");
  modules.adc.adcClaim("");
  modules.dac.dacClaim("");
  modules.timers.timerClaim(timerNumber, "");
}

}  // namespace tarnivex
