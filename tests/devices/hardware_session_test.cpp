/*
 * Runs bringUpHardware and releaseHardware against scripted modules that write their calls to one
 * shared log, so the tests check the order of calls as well as the outcome. Bring-up asks whether
 * the modules are ready, then who owns them, then for a free timer, and only then claims them. A
 * refusal returns false and reports one code with one reason, and whatever was claimed by then is
 * given back. Release needs the timer number that bring-up handed out, so its test brings the
 * hardware up first.
 */
#include "devices/hardware_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/scripted_devices.h"

namespace tarnivex {
namespace {

using Calls = std::vector<std::string>;

// The free timer is set to 3 so that the number can be followed: it must come back in timerNumber
// and reappear in TimerClaim(3,"Tarnivex"). Claims start with KIVO, although the readiness and
// owner questions start with the ADC.
TEST(BringUpHardware, ChecksThenClaimsInOrder) {
  ScriptedDevices devices;
  devices.timers.freeTimer = 3;
  RecordedMessages messages;
  std::uint8_t timerNumber = 0;
  EXPECT_TRUE(bringUpHardware(devices.modules(), messages, timerNumber));
  EXPECT_EQ(timerNumber, 3);
  EXPECT_TRUE(messages.codes.empty());
  EXPECT_EQ(devices.log.calls(), (Calls{"AdcReady", "KivoReady", "DacReady", "TimerReady",
                                        "AdcOwner", "DacOwner", "KivoOwner", "TimerAllocate",
                                        "KivoClaim(\"Tarnivex\")", "AdcClaim(\"Tarnivex\")",
                                        "DacClaim(\"Tarnivex\")", "TimerClaim(3,\"Tarnivex\")"}));
}

TEST(BringUpHardware, RefusesBeforeClaimingAnything) {
  struct Case {
    const char* what;
    std::function<void(ScriptedDevices&)> arrange;
    // The one code expected: 1 when a module is not ready, 2 when a module is held or no timer is
    // free.
    int message;
    Calls calls;
    std::string reason;  // what the programs write to standard error
  };
  // The full readiness round. The later cases build on it, because no owner is asked until all
  // four modules have said they are ready.
  const Calls ready{"AdcReady", "KivoReady", "DacReady", "TimerReady"};
  // Both lists come in by value, so head can grow without changing ready for the next case.
  auto with = [](Calls head, Calls tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // Each case fails one step later than the one before, so the expected calls grow from one to
  // eight. A module held under the name Tarnivex is refused like one held by a stranger.
  const std::vector<Case> cases{
      {"ADC not ready, with its reason",
       [](ScriptedDevices& d) {
         d.adc.ready = false;
         d.adc.notReadyReason = "no answer on /dev/ttyACM0";
       },
       1,
       {"AdcReady"},
       "ADC module not ready: no answer on /dev/ttyACM0"},
      {"KIVO not ready, held elsewhere",
       [](ScriptedDevices& d) {
         d.kivo.ready = false;
         d.kivo.notReadyReason = "port held by minicom (pid 4711)";
       },
       1,
       {"AdcReady", "KivoReady"},
       "KIVO module not ready: port held by minicom (pid 4711)"},
      {"DAC not ready, without a reason",
       [](ScriptedDevices& d) { d.dac.ready = false; },
       1,
       {"AdcReady", "KivoReady", "DacReady"},
       "DAC module not ready"},
      {"TIMERS not ready", [](ScriptedDevices& d) { d.timers.ready = false; }, 1, ready,
       "TIMERS module not ready"},
      {"ADC held", [](ScriptedDevices& d) { d.adc.owner = "Other"; }, 2, with(ready, {"AdcOwner"}),
       "ADC module held by Other"},
      {"DAC held", [](ScriptedDevices& d) { d.dac.owner = "Tarnivex"; }, 2,
       with(ready, {"AdcOwner", "DacOwner"}), "DAC module held by Tarnivex"},
      {"KIVO held", [](ScriptedDevices& d) { d.kivo.owner = "minicom (pid 4711)"; }, 2,
       with(ready, {"AdcOwner", "DacOwner", "KivoOwner"}),
       "KIVO module held by minicom (pid 4711)"},
      {"no free timer", [](ScriptedDevices& d) { d.timers.freeTimer = 0; }, 2,
       with(ready, {"AdcOwner", "DacOwner", "KivoOwner", "TimerAllocate"}),
       "TIMERS module has no free timer"},
  };
  for (const Case& c : cases) {
    ScriptedDevices devices;
    c.arrange(devices);
    RecordedMessages messages;
    std::uint8_t timerNumber = 9;
    EXPECT_FALSE(bringUpHardware(devices.modules(), messages, timerNumber)) << c.what;
    EXPECT_EQ(messages.codes, std::vector<int>{c.message}) << c.what;
    EXPECT_EQ(messages.reasons, std::vector<std::string>{c.reason}) << c.what;
    EXPECT_EQ(devices.log.calls(), c.calls) << c.what;
    EXPECT_TRUE(devices.timers.owners.empty()) << c.what;
  }
}

// A case that leaves tryClaimAnswer unset stands for a module without the try-claim, which is then
// claimed the plain way. When a try-claim answers false, the modules claimed so far are given
// back, in the order they were taken, by claiming them with an empty name. Only then is the
// refusing module asked for its owner: with the DAC taken, KIVO and ADC are cleared before
// DacOwner. The timer has no owner question, so its case ends with the three give-backs.
TEST(BringUpHardware, ClaimsThroughTheTryClaimWhereOfferedAndGivesBackWhenOneIsTaken) {
  struct Case {
    const char* what;
    std::function<void(ScriptedDevices&)> arrange;
    bool claimed;
    Calls claims;  // the calls after TimerAllocate
  };
  const std::vector<Case> cases{
      {"all offer it",
       [](ScriptedDevices& d) {
         d.kivo.tryClaimAnswer = d.adc.tryClaimAnswer = d.dac.tryClaimAnswer = true;
         d.timers.tryClaimAnswer = true;
       },
       true,
       {"KivoTryClaim(\"Tarnivex\")", "AdcTryClaim(\"Tarnivex\")", "DacTryClaim(\"Tarnivex\")",
        "TimerTryClaim(1,\"Tarnivex\")"}},
      {"KIVO taken since its owner was asked",
       [](ScriptedDevices& d) { d.kivo.tryClaimAnswer = false; },
       false,
       {"KivoTryClaim(\"Tarnivex\")", "KivoOwner"}},
      {"DAC taken, KIVO without the try-claim",
       [](ScriptedDevices& d) {
         d.adc.tryClaimAnswer = true;
         d.dac.tryClaimAnswer = false;
       },
       false,
       {"KivoClaim(\"Tarnivex\")", "AdcTryClaim(\"Tarnivex\")", "DacTryClaim(\"Tarnivex\")",
        "KivoClaim(\"\")", "AdcClaim(\"\")", "DacOwner"}},
      {"timer taken, the others without the try-claim",
       [](ScriptedDevices& d) { d.timers.tryClaimAnswer = false; },
       false,
       {"KivoClaim(\"Tarnivex\")", "AdcClaim(\"Tarnivex\")", "DacClaim(\"Tarnivex\")",
        "TimerTryClaim(1,\"Tarnivex\")", "KivoClaim(\"\")", "AdcClaim(\"\")", "DacClaim(\"\")"}},
  };
  for (const Case& c : cases) {
    ScriptedDevices devices;
    c.arrange(devices);
    RecordedMessages messages;
    std::uint8_t timerNumber = 0;
    EXPECT_EQ(bringUpHardware(devices.modules(), messages, timerNumber), c.claimed) << c.what;
    EXPECT_EQ(messages.codes, c.claimed ? std::vector<int>{} : std::vector<int>{2}) << c.what;
    EXPECT_EQ(messages.reasons.size(), c.claimed ? 0u : 1u) << c.what;
    // The first eight calls are the same in every case, since a module is found taken only when it
    // is claimed.
    Calls expected{"AdcReady", "KivoReady", "DacReady",  "TimerReady",
                   "AdcOwner", "DacOwner",  "KivoOwner", "TimerAllocate"};
    expected.insert(expected.end(), c.claims.begin(), c.claims.end());
    EXPECT_EQ(devices.log.calls(), expected) << c.what;
    // After a refusal no module may keep the name, whether it was claimed and given back or never
    // reached.
    const std::string holder = c.claimed ? "Tarnivex" : "";
    EXPECT_EQ(devices.kivo.owner, holder) << c.what;
    EXPECT_EQ(devices.adc.owner, holder) << c.what;
    EXPECT_EQ(devices.dac.owner, holder) << c.what;
    EXPECT_EQ(devices.timers.owners.size(), c.claimed ? 1u : 0u) << c.what;
  }
}

TEST(ReleaseHardware, ZeroesTheOutputThenGivesEverythingBack) {
  ScriptedDevices devices;
  RecordedMessages messages;
  std::uint8_t timerNumber = 0;
  ASSERT_TRUE(bringUpHardware(devices.modules(), messages, timerNumber));
  // A nonzero output, so that the zeroing shows in the device's state and not just in the log.
  devices.dac.output = 0.5L;
  // Drops the bring-up calls, leaving only those of the release to compare.
  devices.log.clear();
  // The output goes to zero and KIVO is reset while the modules are still claimed; the give-backs
  // come after.
  releaseHardware(devices.modules(), timerNumber);
  EXPECT_EQ(devices.log.calls(), (Calls{"DacOutput(0)", "KivoReset", "KivoClaim(\"\")",
                                        "AdcClaim(\"\")", "DacClaim(\"\")", "TimerClaim(1,\"\")"}));
  EXPECT_EQ(devices.dac.output, 0.0L);
  EXPECT_EQ(devices.kivo.owner, "");
  EXPECT_TRUE(devices.timers.owners.empty());
}

}  // namespace
}  // namespace tarnivex
