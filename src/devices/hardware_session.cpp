#include "devices/hardware_session.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
  // A module that offers the try-claim checks and claims in one step, so a
  // program that claimed since the owners were asked is not overruled; the
  // others are claimed as they always were. Refused: give back what was
  // taken, in the same order.
  const std::uint8_t timer = timerNumber;
  const std::array<std::function<std::optional<bool>()>, 4> tryClaims{
      [&] { return modules.kivo.kivoTryClaim(kProgramOwnerName); },
      [&] { return modules.adc.adcTryClaim(kProgramOwnerName); },
      [&] { return modules.dac.dacTryClaim(kProgramOwnerName); },
      [&] { return modules.timers.timerTryClaim(timer, kProgramOwnerName); }};
  const std::array<std::function<void(std::string_view)>, 4> claims{
      [&](std::string_view owner) { modules.kivo.kivoClaim(owner); },
      [&](std::string_view owner) { modules.adc.adcClaim(owner); },
      [&](std::string_view owner) { modules.dac.dacClaim(owner); },
      [&](std::string_view owner) { modules.timers.timerClaim(timer, owner); }};
  for (std::size_t i = 0; i < claims.size(); ++i) {
    const std::optional<bool> taken = tryClaims[i]();
    if (!taken.has_value()) {
      claims[i](kProgramOwnerName);
    } else if (!*taken) {
      for (std::size_t j = 0; j < i; ++j) claims[j]("");
      messages.showMessage(kMessageModulesInUse);
      return false;
    }
  }
  return true;
}

std::string deviceFault(const DeviceModules& modules) {
  const std::array<std::pair<std::string_view, std::function<std::string()>>, 4> faults{{
      {"ADC", [&] { return modules.adc.adcLastFault(); }},
      {"DAC", [&] { return modules.dac.dacLastFault(); }},
      {"KIVO", [&] { return modules.kivo.kivoLastFault(); }},
      {"TIMERS", [&] { return modules.timers.timerLastFault(); }},
  }};
  for (const auto& [module, fault] : faults) {
    const std::string text = fault();
    if (!text.empty()) return std::string(module) + ": " + text;
  }
  return {};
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
