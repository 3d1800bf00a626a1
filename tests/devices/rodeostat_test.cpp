// The Rodeostat's modules against the emulated device on a pseudo-terminal:
// the commands they send, the ranges of both variants, the readings, the
// claim and who else can hold the port, and every fault a cable brings.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "devices/rodeostat/rodeostat.h"
#include "support/rodeostat_emulator/rodeostat_emulator.h"
#include "support/temp_dir.h"

namespace tarnivex::rodeostat {
namespace {

using Fault = RodeostatEmulator::Fault;
using Part = Rodeostat::Part;

// The command names of the lines the emulator received.
std::vector<std::string> commandsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines) {
    names.push_back(nlohmann::json::parse(line).value("command", "?"));
  }
  return names;
}

Rodeostat deviceOn(const RodeostatEmulator& emulator) {
  return Rodeostat(RodeostatConfig{emulator.path(), 300});
}

bool claimAll(Rodeostat& device) {
  return device.claim(Part::Kivo, "Tarnivex") && device.claim(Part::Adc, "Tarnivex") &&
         device.claim(Part::Dac, "Tarnivex");
}

TEST(Rodeostat, ARunsSettingsReachTheDeviceAndItsCurrentComesBackAsCodes) {
  // microAmp, hardware 0.2, 100 kOhm; both ends of its pseudo-terminal open.
  RodeostatEmulator emulator;
  Rodeostat device = deviceOn(emulator);
  EXPECT_EQ(device.fullName(Part::Kivo),
            "Rodeostat: KIVO module (potentiostat) on " + emulator.path())
      << "nothing is known of the device before it answered";
  ASSERT_TRUE(device.ready(Part::Kivo));
  EXPECT_EQ(device.notReadyReason(Part::Kivo), "");
  EXPECT_EQ(commandsOf(emulator.takeReceived()),
            (std::vector<std::string>{"getVariant", "getVersion", "getHardwareVersion"}))
      << "ready only once the device answered";
  EXPECT_EQ(device.moduleName(Part::Kivo), "KIVO Rodeostat");
  EXPECT_EQ(device.fullName(Part::Kivo),
            "Rodeostat microAmp, firmware 1.0.3: KIVO module (potentiostat) on " + emulator.path());

  ASSERT_TRUE(claimAll(device));
  // The bring-up of a run: 0.5 V on the 1 V range, 10 uA for the current.
  device.dacSelectRange(device.dacRangeFor(0.5 * 1.1));
  device.dacOutputCode(device.dacCodeFor(0.5));
  device.kivoReset();
  device.kivoSelectCurrentRange(device.kivoRangeForCurrent(5e-6));
  device.kivoPrepare();
  device.kivoElectrodesOn();
  device.adcSelectInput(2, 2.0);
  // Two ticks: the first puts out 0.5 V exactly, the second asks again for
  // what is set, and nothing but the readings goes to the device.
  for (int tick = 0; tick < 2; ++tick) {
    device.dacSelectRange(0);
    device.dacOutput(0.5);
    device.kivoSelectCurrentRange(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the spike dies away
    device.adcConvert();
  }

  const std::vector<std::string> sent = emulator.takeReceived();
  EXPECT_EQ(commandsOf(sent), (std::vector<std::string>{
                                  "getVariant", "getVersion", "getHardwareVersion", "setVoltRange",
                                  "setVolt", "setAllElectConnected", "setCurrRange", "stopTest",
                                  "setAllElectConnected", "setVolt", "getCurr", "getCurr"}));
  EXPECT_EQ(nlohmann::json::parse(sent[3])["voltRange"], "1V");
  EXPECT_NEAR(nlohmann::json::parse(sent[4])["v"].get<double>(), 0.5, 10.0 / 32768);
  EXPECT_EQ(nlohmann::json::parse(sent[5])["connected"], false);
  EXPECT_EQ(nlohmann::json::parse(sent[6])["currRange"], "10uA");
  EXPECT_EQ(nlohmann::json::parse(sent[8])["connected"], true);
  EXPECT_EQ(nlohmann::json::parse(sent[9])["v"], 0.5);
  // 5 uA on the 10 uA range is 0.5 V of signal, a quarter of the +/-2 V input.
  EXPECT_NEAR(device.adcReadRaw(), 32768 + 8192, 2);
  EXPECT_NEAR(device.adcReadVolts() * device.kivoActiveRangeScale(), emulator.steadyCurrent(0.5),
              1e-8);
  EXPECT_TRUE(emulator.connected());
  for (Part part : {Part::Timers, Part::Kivo, Part::Dac, Part::Adc}) {
    EXPECT_EQ(device.lastFault(part), "");
  }

  // The reference electrode's potential on input 1.
  device.adcSelectInput(1, 2.0);
  device.adcConvert();
  EXPECT_NEAR(device.adcReadVolts(), emulator.volts(), 2.0 / 32768);
  EXPECT_EQ(commandsOf(emulator.takeReceived()), std::vector<std::string>{"getRefVolt"});

  // The release: off, and the port goes back.
  device.dacOutput(0);
  device.kivoReset();
  for (Part part : {Part::Kivo, Part::Adc, Part::Dac}) device.claim(part, "");
  EXPECT_FALSE(device.holdsPort());
  EXPECT_FALSE(emulator.connected());
  EXPECT_EQ(emulator.volts(), 0.0);
}

struct VariantCase {
  const char* variant;
  std::vector<const char*> names;
  std::vector<double> scales;
  double current;  // picks the range
  const char* rangeText;
};

TEST(Rodeostat, EachVariantOffersItsOwnCurrentRanges) {
  const VariantCase cases[] = {
      {"microAmp",
       {"1 uA", "10 uA", "100 uA", "1000 uA"},
       {1e-6, 1e-5, 1e-4, 1e-3},
       20e-6,
       "100 uA"},
      {"nanoAmp", {"60 nA", "100 nA", "1 uA", "10 uA"}, {6e-8, 1e-7, 1e-6, 1e-5}, 70e-9, "100 nA"},
  };
  for (const VariantCase& c : cases) {
    RodeostatEmulator::Options options;
    options.variant = c.variant;
    RodeostatEmulator emulator(options);
    Rodeostat device = deviceOn(emulator);
    ASSERT_TRUE(device.claim(Part::Kivo, "Tarnivex")) << c.variant;
    EXPECT_EQ(device.kivoLowestCurrentRange(), 0);
    ASSERT_EQ(device.kivoHighestCurrentRange(), 3);
    for (std::uint8_t r = 0; r < 4; ++r) {
      EXPECT_EQ(device.kivoCurrentRangeName(r), c.names[r]) << c.variant;
      EXPECT_DOUBLE_EQ(device.kivoCurrentRangeScale(r), c.scales[r]) << c.variant;
    }
    EXPECT_EQ(device.kivoRangeTextForCurrent(c.current), c.rangeText) << c.variant;
    EXPECT_EQ(device.kivoRangeForCurrent(1.0), 3) << "a current above every range";
    // The device takes each range by its own name.
    emulator.takeReceived();
    for (std::uint8_t r = 0; r < 4; ++r) device.kivoSelectCurrentRange(r);
    EXPECT_EQ(commandsOf(emulator.takeReceived()).size(), 4u);
    EXPECT_EQ(device.lastFault(Part::Kivo), "") << c.variant;
  }
}

TEST(Rodeostat, VoltageRangesElectrodesAndHardwareWithoutTheSwitch) {
  RodeostatEmulator::Options options;
  options.hardwareVersion = "0.1";
  RodeostatEmulator emulator(options);
  Rodeostat device = deviceOn(emulator);
  ASSERT_TRUE(claimAll(device));
  EXPECT_FALSE(device.hasElectrodeSwitch());
  const std::pair<double, const char*> ranges[] = {
      {0.8, "+/-1 V"}, {1.5, "+/-2 V"}, {-4.0, "+/-5 V"}, {9.9, "+/-10 V"}, {25.0, "+/-10 V"}};
  for (const auto& [volts, name] : ranges) EXPECT_EQ(device.dacRangeTextFor(volts), name) << volts;
  // A code means one voltage whichever range is active; the output is held
  // inside the range.
  EXPECT_EQ(device.dacCodeFor(0.0), 32768);
  EXPECT_EQ(device.dacCodeFor(-10.0), 0);
  device.dacSelectRange(1);
  device.dacOutput(3.0);
  EXPECT_NEAR(emulator.volts(), 2.0, 1e-12);
  // Two and three electrodes, not four; the old hardware is never asked to
  // switch.
  EXPECT_TRUE(device.kivoSupportsElectrodes(2));
  EXPECT_TRUE(device.kivoSupportsElectrodes(3));
  EXPECT_FALSE(device.kivoSupportsElectrodes(4));
  device.kivoSetElectrodes(4);
  EXPECT_EQ(device.kivoElectrodes(), 3);
  device.kivoSetElectrodes(2);
  EXPECT_EQ(device.kivoElectrodes(), 2);
  emulator.takeReceived();
  device.kivoElectrodesOn();
  device.kivoElectrodesOff();
  EXPECT_TRUE(emulator.takeReceived().empty());
  EXPECT_EQ(device.lastFault(Part::Kivo), "");
}

struct FaultCase {
  Fault fault;
  int delayMs;
  const char* says;
};

TEST(Rodeostat, EveryFaultOfAnAnswerIsReportedWithinASecondAndTheNextCommandWorks) {
  const FaultCase cases[] = {
      {Fault::Silent, 0, "did not answer getCurr within 300 ms"},
      {Fault::Late, 450, "did not answer getCurr within 300 ms"},
      {Fault::Garbage, 0, "answered getCurr with no JSON object"},
      {Fault::Refuse, 0, "refused getCurr: refused on demand"},
      {Fault::Wrong, 0, "answered getCurr with the answer to another command"},
  };
  for (const FaultCase& c : cases) {
    RodeostatEmulator emulator;
    Rodeostat device = deviceOn(emulator);
    ASSERT_TRUE(claimAll(device));
    device.kivoSelectCurrentRange(1);
    emulator.misbehave("getCurr", c.fault, c.delayMs);
    const auto before = std::chrono::steady_clock::now();
    device.adcConvert();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1)) << c.says;
    EXPECT_NE(device.lastFault(Part::Adc).find(c.says), std::string::npos)
        << device.lastFault(Part::Adc);
    EXPECT_EQ(device.lastFault(Part::Kivo), "") << c.says;

    // The device behaves again: a late answer is not taken for the next one.
    emulator.misbehave("getCurr", Fault::None);
    std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
    device.dacSelectRange(2);
    EXPECT_EQ(device.lastFault(Part::Dac), "") << c.says;
    // A new claim starts without the fault.
    for (Part part : {Part::Kivo, Part::Adc, Part::Dac}) device.claim(part, "");
    ASSERT_TRUE(claimAll(device));
    EXPECT_EQ(device.lastFault(Part::Adc), "") << c.says;
  }
}

TEST(Rodeostat, ADeviceThatFallsSilentHoldsUpTheCommandsAfterItOnlyBriefly) {
  RodeostatEmulator emulator;
  Rodeostat device(RodeostatConfig{emulator.path(), 500});
  ASSERT_TRUE(claimAll(device));
  emulator.misbehave("", Fault::Silent);
  // A tick and the release that follows its fault: eight commands, which
  // would take 4 s at the full wait each.
  const auto before = std::chrono::steady_clock::now();
  device.dacSelectRange(1);
  device.dacOutput(0.25);
  device.kivoSelectCurrentRange(2);
  for (int i = 0; i < 3; ++i) device.adcConvert();
  device.dacOutput(0);
  device.kivoReset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(2500));
  EXPECT_EQ(device.lastFault(Part::Dac), "the Rodeostat did not answer setVoltRange within 500 ms");
  EXPECT_EQ(device.lastFault(Part::Adc), "") << "only the first fault is kept";
}

TEST(Rodeostat, AFaultDuringTheSetUpNamesTheCommandThatFailed) {
  // The set-up of a run, then its first reading; one command of the set-up
  // is not answered. The commands after it fail too, but the fault a run
  // reports is the first.
  const std::pair<const char*, Part> cases[] = {
      {"setVoltRange", Part::Dac}, {"setCurrRange", Part::Kivo}, {"stopTest", Part::Kivo}};
  for (const auto& [command, part] : cases) {
    RodeostatEmulator emulator;
    Rodeostat device = deviceOn(emulator);
    ASSERT_TRUE(claimAll(device));
    emulator.misbehave(command, Fault::Silent);
    device.dacSelectRange(1);
    device.dacOutputCode(device.dacCodeFor(1.5));
    device.kivoReset();
    device.kivoSelectCurrentRange(1);
    device.kivoPrepare();
    device.kivoElectrodesOn();
    device.adcSelectInput(2, 2.0);
    device.adcStart();
    device.adcConvert();
    for (Part each : {Part::Adc, Part::Dac, Part::Kivo, Part::Timers}) {
      EXPECT_EQ(device.lastFault(each), each == part ? "the Rodeostat did not answer " +
                                                           std::string(command) + " within 300 ms"
                                                     : "")
          << command;
    }
  }
}

TEST(Rodeostat, APulledCableIsTheFaultOfTheModuleWhoseCommandMetItAndNotReadySaysWhy) {
  RodeostatEmulator emulator;
  Rodeostat device = deviceOn(emulator);
  ASSERT_TRUE(claimAll(device));
  device.adcConvert();
  ASSERT_EQ(device.lastFault(Part::Adc), "");
  emulator.dropLine();
  const auto before = std::chrono::steady_clock::now();
  device.adcConvert();
  device.dacOutput(0.25);
  device.kivoElectrodesOff();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
  EXPECT_EQ(device.lastFault(Part::Adc),
            "the Rodeostat on " + emulator.path() + " was disconnected (getCurr)");
  EXPECT_EQ(device.lastFault(Part::Dac), "");
  EXPECT_EQ(device.lastFault(Part::Kivo), "");
  EXPECT_EQ(device.lastFault(Part::Timers), "");
  EXPECT_FALSE(device.ready(Part::Adc));
  EXPECT_EQ(device.notReadyReason(Part::Adc),
            "the Rodeostat on " + emulator.path() + " was disconnected");
  // Given back, the port is gone.
  for (Part part : {Part::Kivo, Part::Adc, Part::Dac}) device.claim(part, "");
  EXPECT_FALSE(device.ready(Part::Kivo));
  EXPECT_EQ(device.notReadyReason(Part::Kivo), "there is no port " + emulator.path());
}

// What a process started to hold the port does with its descriptor before
// it becomes "sleep".
enum class Hold { Open, Flock, Exclusive };

// A process that opens the port, holds it as told and sleeps; gone when
// the object goes.
class PortHolder {
 public:
  PortHolder(const std::string& path, Hold hold) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
      if (fd < 0) ::_exit(126);
      if (hold == Hold::Flock && ::flock(fd, LOCK_EX | LOCK_NB) != 0) ::_exit(125);
      if (hold == Hold::Exclusive && ::ioctl(fd, TIOCEXCL) != 0) ::_exit(124);
      ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~PortHolder() { kill(); }
  PortHolder(const PortHolder&) = delete;
  PortHolder& operator=(const PortHolder&) = delete;

  pid_t pid() const { return pid_; }
  std::string named() const { return "sleep (pid " + std::to_string(pid_) + ")"; }
  // As a killed program ends: no time to give anything back.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
};

// The owner the device names once the holder runs as "sleep".
std::string ownerOnceSettled(Rodeostat& device, const PortHolder& holder) {
  std::string owner;
  for (int i = 0; i < 300 && owner != holder.named(); ++i) {
    owner = device.owner(Part::Adc);
    if (owner != holder.named()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return owner;
}

std::string ownName() {
  std::ifstream comm("/proc/self/comm");
  std::string name;
  std::getline(comm, name);
  return name + " (pid " + std::to_string(::getpid()) + ")";
}

TEST(Rodeostat, TheClaimIsAFlockThatAnotherProgramSeesWithThePidThatHoldsIt) {
  RodeostatEmulator emulator;
  Rodeostat first = deviceOn(emulator);
  Rodeostat second = deviceOn(emulator);
  ASSERT_TRUE(first.claim(Part::Kivo, "Tarnivex"));
  // The other is refused; it is not ready, since the device cannot answer
  // it, and says who holds the port.
  EXPECT_FALSE(second.claim(Part::Kivo, "Tarnivex"));
  EXPECT_FALSE(second.ready(Part::Kivo));
  EXPECT_EQ(second.notReadyReason(Part::Kivo), "port held by " + ownName());
  EXPECT_EQ(second.owner(Part::Dac), ownName());
  first.claim(Part::Kivo, "");
  EXPECT_EQ(second.owner(Part::Dac), "");
  EXPECT_TRUE(second.claim(Part::Kivo, "Tarnivex"));
  EXPECT_EQ(second.owner(Part::Kivo), "Tarnivex");
  second.claim(Part::Kivo, "");
}

TEST(Rodeostat, AProgramThatMerelyHasThePortOpenHoldsNothing) {
  // The emulator keeps both ends open all along; a second program opens the
  // port as a terminal program does before it locks.
  RodeostatEmulator emulator;
  PortHolder opener(emulator.path(), Hold::Open);
  Rodeostat device = deviceOn(emulator);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(device.owner(Part::Adc), "");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(device.ready(Part::Adc));
  EXPECT_TRUE(claimAll(device)) << device.lastFault(Part::Kivo);
  device.adcConvert();
  EXPECT_EQ(device.lastFault(Part::Adc), "");
}

TEST(Rodeostat, AnotherProgramsFlockOrExclusiveModeHoldsThePortUntilItEnds) {
  for (Hold hold : {Hold::Flock, Hold::Exclusive}) {
    const char* what = hold == Hold::Flock ? "flock" : "exclusive mode";
    RodeostatEmulator emulator;
    Rodeostat device = deviceOn(emulator);
    PortHolder holder(emulator.path(), hold);
    ASSERT_EQ(ownerOnceSettled(device, holder), holder.named()) << what;
    EXPECT_FALSE(device.ready(Part::Kivo)) << what;
    EXPECT_EQ(device.notReadyReason(Part::Kivo), "port held by " + holder.named()) << what;
    EXPECT_FALSE(device.claim(Part::Adc, "Tarnivex")) << what;
    EXPECT_TRUE(emulator.takeReceived().empty()) << what << ": nothing is sent to a held port";
    if (hold == Hold::Exclusive) continue;  // the mode outlives its setter on a pseudo-terminal
    // A killed holder's flock dies with it: the next program gets the port.
    holder.kill();
    EXPECT_EQ(device.owner(Part::Adc), "") << what;
    EXPECT_TRUE(device.claim(Part::Adc, "Tarnivex")) << what;
  }
}

TEST(Rodeostat, AProgramThatTookThePortSinceReadinessWasAskedIsMetByTheClaim) {
  RodeostatEmulator emulator;
  Rodeostat device = deviceOn(emulator);
  ASSERT_TRUE(device.ready(Part::Adc));
  PortHolder holder(emulator.path(), Hold::Flock);
  Rodeostat watcher = deviceOn(emulator);
  ASSERT_EQ(ownerOnceSettled(watcher, holder), holder.named());
  // The bring-up asks the owners right after readiness, then claims.
  EXPECT_FALSE(device.claim(Part::Kivo, "Tarnivex"));
  EXPECT_EQ(device.owner(Part::Kivo), holder.named());
  EXPECT_FALSE(device.holdsPort());
}

TEST(Rodeostat, AUucpLockFileHoldsThePortOnlyWhileItsProcessLives) {
  RodeostatEmulator emulator;
  testing::TempDir locks;
  // The lock file as serial programs write it: the pid in ten characters.
  const auto lockFor = [&](pid_t pid) {
    std::string name = emulator.path().substr(5);  // "pts/3" as "pts_3"
    std::replace(name.begin(), name.end(), '/', '_');
    char text[16];
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
    std::ofstream(locks.file("LCK.." + name)) << text;
  };
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  lockFor(gone);
  Rodeostat device(RodeostatConfig{emulator.path(), 300, locks.path()});
  EXPECT_EQ(device.owner(Part::Dac), "") << "a stale lock";
  EXPECT_TRUE(device.ready(Part::Dac));

  PortHolder alive(emulator.path(), Hold::Open);
  lockFor(alive.pid());
  Rodeostat other(RodeostatConfig{emulator.path(), 300, locks.path()});
  EXPECT_EQ(ownerOnceSettled(other, alive), alive.named());
  EXPECT_FALSE(other.ready(Part::Dac));
  EXPECT_EQ(other.notReadyReason(Part::Dac), "port held by " + alive.named());
  EXPECT_FALSE(other.claim(Part::Dac, "Tarnivex"));
}

TEST(Rodeostat, NoDeviceIsNotReadyAndAPortOutsideDevIsNeverOpened) {
  for (const char* port : {"/dev/pts/999999", "/tmp", "/dev/null"}) {
    Rodeostat device(RodeostatConfig{port, 200});
    EXPECT_FALSE(device.ready(Part::Kivo)) << port;
    EXPECT_FALSE(device.claim(Part::Adc, "Tarnivex")) << port;
    EXPECT_NE(device.lastFault(Part::Adc), "") << port;
    EXPECT_TRUE(device.ready(Part::Timers));
  }
  // A port that is there but silent is not ready either.
  RodeostatEmulator emulator;
  emulator.misbehave("", Fault::Silent);
  Rodeostat silent = deviceOn(emulator);
  EXPECT_FALSE(silent.ready(Part::Dac));
  EXPECT_EQ(silent.notReadyReason(Part::Dac), "no answer on " + emulator.path());
  EXPECT_EQ(silent.notReadyReason(Part::Timers), "");
  // One that answers nonsense is not ready, and the reason says what came.
  RodeostatEmulator babbling;
  babbling.misbehave("getVariant", Fault::Garbage);
  Rodeostat confused = deviceOn(babbling);
  EXPECT_FALSE(confused.ready(Part::Kivo));
  EXPECT_EQ(
      confused.notReadyReason(Part::Kivo)
          .rfind(babbling.path() + ": the Rodeostat answered getVariant with no JSON object", 0),
      0u)
      << confused.notReadyReason(Part::Kivo);
}

}  // namespace
}  // namespace tarnivex::rodeostat
