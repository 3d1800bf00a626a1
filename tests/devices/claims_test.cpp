// Claims of the simulated instrument as other processes see them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "devices/bound_modules.h"
#include "devices/hardware_session.h"
#include "devices/sim/claim_registry.h"
#include "devices/temporary_directory.h"
#include "support/scripted_devices.h"

namespace tarnivex {
namespace {

// The real modules, bound with a simulator configured for an instrument of
// this test's own, so that a program running beside the tests never meets
// these claims.
std::unique_ptr<BoundModules> bindPrivateInstrument(const TemporaryDirectory& dir) {
  dir.write("tarnivex-sim.conf",
            "instrument = c" + std::to_string(::getpid()) + "\nelectrodes = 2 3\n");
  CurrentDirectory startedHere(dir.path());
  return BoundModules::bind(TARNIVEX_MODULE_DIR);
}

// A child process that brings the hardware up like a second instance of the
// program, reports over a pipe, and waits to be killed.
pid_t startClaimingChild(BoundModules& bound) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    RecordedMessages messages;
    std::uint8_t timer = 0;
    const char result = bringUpHardware(bound.modules(), messages, timer) ? 'y' : 'n';
    if (::write(ready[1], &result, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char result = 0;
  const bool claimed = ::read(ready[0], &result, 1) == 1 && result == 'y';
  ::close(ready[0]);
  if (!claimed && child > 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}

TEST(Claims, AClaimIsSeenByAnotherProcessAndDiesWithIt) {
  TemporaryDirectory dir;
  auto bound = bindPrivateInstrument(dir);
  DeviceModules m = bound->modules();
  // The configuration was read from the start-up directory at binding.
  ASSERT_TRUE(m.kivo.kivoReady());
  ASSERT_FALSE(m.kivo.kivoSupportsElectrodes(4));
  EXPECT_EQ(m.kivo.kivoOwner(), "");
  EXPECT_EQ(m.timers.timerAllocate(), 1);

  const pid_t child = startClaimingChild(*bound);
  ASSERT_GT(child, 0);
  EXPECT_EQ(m.adc.adcOwner(), "Tarnivex");
  EXPECT_EQ(m.dac.dacOwner(), "Tarnivex");
  EXPECT_EQ(m.kivo.kivoOwner(), "Tarnivex");
  EXPECT_EQ(m.timers.timerAllocate(), 2);

  // A second instance is refused, and claims nothing.
  RecordedMessages messages;
  std::uint8_t timer = 0;
  EXPECT_FALSE(bringUpHardware(m, messages, timer));
  EXPECT_EQ(messages.codes, std::vector<int>{kMessageModulesInUse});
  // Its release (Stop while stopped) takes nothing from the other process.
  releaseHardware(m, timer);
  EXPECT_EQ(m.kivo.kivoOwner(), "Tarnivex");

  // Asked in one step, a claim of what the other process holds is refused;
  // what is free is taken.
  EXPECT_EQ(m.kivo.kivoTryClaim("Tarnivex"), false);
  EXPECT_EQ(m.adc.adcTryClaim("Tarnivex"), false);
  EXPECT_EQ(m.dac.dacTryClaim("Tarnivex"), false);
  EXPECT_EQ(m.timers.timerTryClaim(1, "Tarnivex"), false);
  EXPECT_EQ(m.timers.timerTryClaim(2, "Tarnivex"), true);
  EXPECT_EQ(m.timers.timerTryClaim(2, ""), true);

  // The owner crashes: nothing of its claims remains.
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(m.adc.adcOwner(), "");
  EXPECT_EQ(m.dac.dacOwner(), "");
  EXPECT_EQ(m.kivo.kivoOwner(), "");
  EXPECT_EQ(m.timers.timerAllocate(), 1);

  ASSERT_TRUE(bringUpHardware(m, messages, timer));
  EXPECT_EQ(m.kivo.kivoOwner(), "Tarnivex");
  releaseHardware(m, timer);
  EXPECT_EQ(m.kivo.kivoOwner(), "");
  EXPECT_EQ(m.adc.adcOwner(), "");
  EXPECT_EQ(m.timers.timerAllocate(), 1);
}

TEST(Claims, AReleaseWithoutAClaimIsAccepted) {
  TemporaryDirectory dir;
  auto bound = bindPrivateInstrument(dir);
  releaseHardware(bound->modules(), 0);
  releaseHardware(bound->modules(), 3);
  EXPECT_EQ(bound->kivo().kivoOwner(), "");
  EXPECT_EQ(bound->timers().timerAllocate(), 1);
}

TEST(Claims, RegistriesOfOneInstrumentExcludeEachOther) {
  const std::string instrument = "r" + std::to_string(::getpid());
  sim::ClaimRegistry first(instrument);
  sim::ClaimRegistry second(instrument);
  sim::ClaimRegistry elsewhere("x" + std::to_string(::getpid()));
  first.claim("KIVO", "Some program with a long name, longer than fits");
  second.claim("KIVO", "Tarnivex");
  EXPECT_EQ(first.owner("KIVO"), "Some program with a long name, longer than fits");
  // Others see the first 32 characters of the owner's name.
  EXPECT_EQ(second.owner("KIVO"), "Some program with a long name, l");
  EXPECT_FALSE(second.heldHere("KIVO"));
  EXPECT_EQ(elsewhere.owner("KIVO"), "");
  first.claim("KIVO", "Tarnivex");
  EXPECT_EQ(second.owner("KIVO"), "Tarnivex");
  first.claim("KIVO", "");
  EXPECT_EQ(second.owner("KIVO"), "");
  second.claim("KIVO", "Tarnivex");
  EXPECT_EQ(first.owner("KIVO"), "Tarnivex");
}

}  // namespace
}  // namespace tarnivex
