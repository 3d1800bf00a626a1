// Claims of the simulated instrument as other processes see them.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "devices/bound_modules.h"
#include "devices/hardware_session.h"
#include "devices/sim/claim_registry.h"
#include "devices/sim/meter.h"
#include "support/scripted_devices.h"
#include "support/temp_dir.h"

namespace tarnivex {
namespace {

// The real modules, bound with a simulator configured for an instrument of
// this test's own, so that a program running beside the tests never meets
// these claims.
std::unique_ptr<BoundModules> bindPrivateInstrument(const testing::TempDir& dir) {
  dir.write("tarnivex-sim.conf",
            "instrument = c" + std::to_string(::getpid()) + "\nelectrodes = 2 3\n");
  testing::CurrentDirectory startedHere(dir.path());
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

// The user "nobody": another user of the machine.
constexpr uid_t kOtherUser = 65534;

// A child process that becomes kOtherUser, does what it is given, reports
// over a pipe whether that worked, and waits to be killed; -1 when it could
// not. Only root may become another user.
pid_t startOtherUsersChild(const std::function<bool()>& act) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    const bool became = ::setgroups(0, nullptr) == 0 &&
                        ::setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
                        ::setresuid(kOtherUser, kOtherUser, kOtherUser) == 0;
    const char result = became && ::geteuid() == kOtherUser && act() ? 'y' : 'n';
    if (::write(ready[1], &result, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char result = 0;
  const bool done = ::read(ready[0], &result, 1) == 1 && result == 'y';
  ::close(ready[0]);
  if (!done && child > 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}

// A listening socket at an abstract address; -1 when it cannot be had.
int listenAt(const std::string& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
      ::listen(fd, 4) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

TEST(Claims, AClaimIsSeenByAnotherProcessAndDiesWithIt) {
  testing::TempDir dir;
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
  testing::TempDir dir;
  auto bound = bindPrivateInstrument(dir);
  releaseHardware(bound->modules(), 0);
  releaseHardware(bound->modules(), 3);
  EXPECT_EQ(bound->kivo().kivoOwner(), "");
  EXPECT_EQ(bound->timers().timerAllocate(), 1);
}

TEST(Claims, EachUserHasAnInstrumentOfTheirOwn) {
  // Registries of one instrument name for two users, and a second one of
  // the first user (as in a second program of theirs).
  const std::string instrument = "u" + std::to_string(::getpid());
  sim::ClaimRegistry mine(instrument, 1000);
  sim::ClaimRegistry mineElsewhere(instrument, 1000);
  sim::ClaimRegistry theirs(instrument, 1001);
  ASSERT_TRUE(mine.claim("KIVO", "Tarnivex"));
  EXPECT_EQ(mineElsewhere.owner("KIVO"), "Tarnivex");
  EXPECT_FALSE(mineElsewhere.claim("KIVO", "Tarnivex"));
  EXPECT_EQ(theirs.owner("KIVO"), "");
  EXPECT_TRUE(theirs.claim("KIVO", "Other user's program"));
  EXPECT_TRUE(theirs.heldHere("KIVO"));
  EXPECT_EQ(mineElsewhere.owner("KIVO"), "Tarnivex");

  // The longest instrument name still leaves room for the owner's name.
  const std::string longest = "i" + std::to_string(::getpid()) + "-567890123456";
  sim::ClaimRegistry first(longest.substr(0, 16), 4294967294u);
  sim::ClaimRegistry second(longest.substr(0, 16), 4294967294u);
  ASSERT_TRUE(first.claim("TIMER1", "Tarnivex"));
  EXPECT_EQ(second.owner("TIMER1"), "Tarnivex");
}

TEST(Claims, AnotherUsersProgramNeitherBlocksTheInstrumentNorAnswersItsMeter) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can run a process as another user";
  testing::TempDir dir;
  auto bound = bindPrivateInstrument(dir);
  DeviceModules m = bound->modules();
  ASSERT_TRUE(m.kivo.kivoReady());
  const std::string instrument = "c" + std::to_string(::getpid());
  const std::string meterOnly = "m" + std::to_string(::getpid());

  // Another user's program holds their instrument of the same name, and has
  // taken the address of this user's meter and answers there.
  const pid_t other = startOtherUsersChild([&] {
    // Kept, with its claims, until the child is killed.
    auto* registry = new sim::ClaimRegistry(instrument);
    for (const char* resource : {"KIVO", "ADC", "DAC", "TIMER1"}) {
      if (!registry->claim(resource, "Tarnivex")) return false;
    }
    const int squatter = listenAt(sim::meterAddress(meterOnly, 0));
    if (squatter < 0) return false;
    std::thread([squatter] {
      for (;;) {
        const int client = ::accept(squatter, nullptr, nullptr);
        if (client < 0) continue;
        (void)!::write(client, "999.000 mV  1.000 uA\n", 21);
        ::close(client);
      }
    }).detach();
    return true;
  });
  ASSERT_GT(other, 0);

  // Nothing of it blocks this user's run.
  EXPECT_EQ(m.kivo.kivoOwner(), "");
  EXPECT_EQ(m.adc.adcOwner(), "");
  EXPECT_EQ(m.timers.timerAllocate(), 1);
  RecordedMessages messages;
  std::uint8_t timer = 0;
  EXPECT_TRUE(bringUpHardware(m, messages, timer));
  EXPECT_TRUE(messages.codes.empty());
  EXPECT_EQ(m.kivo.kivoOwner(), "Tarnivex");
  releaseHardware(m, timer);
  // The other user's answer is not taken for this user's reading.
  EXPECT_FALSE(sim::askMeter(meterOnly).has_value());

  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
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
