/*
 * Takes the four driver modules into use for a run or calibration, reports their faults while they
 * are held, and hands them back. The bring-up asks about readiness and owners first, then
 * allocates a timer and claims, so the early refusals have no claim to undo and only a refused
 * try-claim has to unwind. The timer number it stores through the reference is the one the caller
 * later passes to the release. No state is kept between calls; the lambdas borrow the caller's
 * modules and live only as long as the call.
 */
#include "devices/hardware_session.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarnivex {

namespace {

// "KIVO module not ready: no answer on /dev/ttyACM0"; without the reason
// when the module gives none.
std::string notReady(std::string_view module, const std::string& reason) {
  return std::string(module) + " module not ready" + (reason.empty() ? "" : ": " + reason);
}

// The owner can be empty even after a refusal, because TIMERS has no owner operation and a holder
// may let go before it is asked; the text then says "another program".
std::string heldBy(std::string_view module, const std::string& owner) {
  return std::string(module) + " module held by " + (owner.empty() ? "another program" : owner);
}

}  // namespace

bool bringUpHardware(const DeviceModules& modules, MessageSink& messages,
                     std::uint8_t& timerNumber) {
  // Each module's reason for not being ready; nullopt while it is ready.
  using Readiness = std::function<std::optional<std::string>()>;
  // The array order is the order of asking, and the first module not ready ends the bring-up
  // before the later ones are asked.
  const std::array<std::pair<std::string_view, Readiness>, 4> readiness{{
      {"ADC",
       [&]() -> std::optional<std::string> {
         if (modules.adc.adcReady()) return std::nullopt;
         return modules.adc.adcNotReadyReason();
       }},
      {"KIVO",
       [&]() -> std::optional<std::string> {
         if (modules.kivo.kivoReady()) return std::nullopt;
         return modules.kivo.kivoNotReadyReason();
       }},
      {"DAC",
       [&]() -> std::optional<std::string> {
         if (modules.dac.dacReady()) return std::nullopt;
         return modules.dac.dacNotReadyReason();
       }},
      {"TIMERS",
       [&]() -> std::optional<std::string> {
         if (modules.timers.timerReady()) return std::nullopt;
         return modules.timers.timerNotReadyReason();
       }},
  }};
  for (const auto& [module, reasonIfNotReady] : readiness) {
    // Tests whether a reason is present, not whether it has text. A module that is not ready but
    // uses the default reason returns an empty string, which must still refuse.
    if (const std::optional<std::string> reason = reasonIfNotReady()) {
      messages.explainRefusal(notReady(module, *reason));
      messages.showMessage(kMessageSystemNotReady);
      return false;
    }
  }
  using Owner = std::function<std::string()>;
  const Owner adcOwner = [&] { return modules.adc.adcOwner(); };
  const Owner dacOwner = [&] { return modules.dac.dacOwner(); };
  const Owner kivoOwner = [&] { return modules.kivo.kivoOwner(); };
  const std::array<std::pair<std::string_view, Owner>, 3> owners{
      {{"ADC", adcOwner}, {"DAC", dacOwner}, {"KIVO", kivoOwner}}};
  for (const auto& [module, owner] : owners) {
    // Any non-empty owner refuses, including the program's own name, so a second bring-up without
    // a release in between fails here when a module reports that name.
    if (const std::string holder = owner(); !holder.empty()) {
      messages.explainRefusal(heldBy(module, holder));
      messages.showMessage(kMessageModulesInUse);
      return false;
    }
  }
  timerNumber = modules.timers.timerAllocate();
  if (timerNumber == 0) {
    messages.explainRefusal("TIMERS module has no free timer");
    messages.showMessage(kMessageModulesInUse);
    return false;
  }
  // A module that offers the try-claim checks and claims in one step, so a
  // program that claimed since the owners were asked is not overruled; the
  // others are claimed as they always were. Refused: give back what was
  // taken, in the same order.
  const std::uint8_t timer = timerNumber;
  // The arrays tryClaims, claims and claimed are read with the same index, so all three must keep
  // the order KIVO, ADC, DAC, TIMERS.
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
  const Owner noOwnerQuestion = [] { return std::string(); };
  const std::array<std::pair<std::string_view, Owner>, 4> claimed{
      {{"KIVO", kivoOwner}, {"ADC", adcOwner}, {"DAC", dacOwner}, {"TIMERS", noOwnerQuestion}}};
  for (std::size_t i = 0; i < claims.size(); ++i) {
    // Three answers are possible: nullopt means the operation is not offered and the plain claim
    // follows, false means refused, and true means the claim is already made and nothing more is
    // needed.
    const std::optional<bool> taken = tryClaims[i]();
    if (!taken.has_value()) {
      claims[i](kProgramOwnerName);
    } else if (!*taken) {
      // Gives back only the entries before i. If DAC refuses at i = 2, KIVO and ADC are released,
      // while DAC belongs to someone else and the timer has not been claimed yet.
      for (std::size_t j = 0; j < i; ++j) claims[j]("");
      messages.explainRefusal(heldBy(claimed[i].first, claimed[i].second()));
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
  // Stops at the first text found, so when ADC and KIVO both have a fault only the ADC one is
  // returned.
  for (const auto& [module, fault] : faults) {
    const std::string text = fault();
    if (!text.empty()) return std::string(module) + ": " + text;
  }
  return {};
}

void releaseHardware(const DeviceModules& modules, std::uint8_t timerNumber) {
  // Output and potentiostat are brought to rest while the claims still stand; done after them,
  // these calls could disturb a program that had just claimed the modules.
  modules.dac.dacOutput(Real6());
  modules.kivo.kivoReset();
  modules.kivo.kivoClaim("");
  modules.adc.adcClaim("");
  modules.dac.dacClaim("");
  modules.timers.timerClaim(timerNumber, "");
}

}  // namespace tarnivex
