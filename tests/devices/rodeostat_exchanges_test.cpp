// Exchanges with the device written out by hand from its protocol: each
// line the modules must send and the answer a device gives. They do not come
// from the emulator, so a misreading of the protocol shared by the modules
// and the emulator still shows here.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devices/rodeostat/rodeostat.h"

namespace tarnivex::rodeostat {
namespace {

using Part = Rodeostat::Part;
// One command the modules send and the device's answer line.
using Exchange = std::pair<const char*, const char*>;

// Plays the exchanges on a pseudo-terminal: reads each line sent, keeps it,
// and answers the written answer.
class Player {
 public:
  explicit Player(std::vector<Exchange> exchanges) : exchanges_(std::move(exchanges)) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ::grantpt(master_);
    ::unlockpt(master_);
    char name[128];
    ::ptsname_r(master_, name, sizeof name);
    path_ = name;
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    ::close(slave);
    thread_ = std::thread([this] { play(); });
  }
  ~Player() {
    done_ = true;
    thread_.join();
    ::close(master_);
  }
  const std::string& path() const { return path_; }
  std::vector<std::string> sent() {
    done_ = true;
    thread_.join();
    thread_ = std::thread([] {});
    return sent_;
  }

 private:
  void play() {
    std::string pending;
    std::size_t next = 0;
    while (!done_ && next < exchanges_.size()) {
      pollfd waiting{master_, POLLIN, 0};
      if (::poll(&waiting, 1, 10) <= 0 || (waiting.revents & POLLIN) == 0) continue;
      char buffer[256];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      pending.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
        sent_.push_back(pending.substr(0, end));
        pending.erase(0, end + 1);
        const std::string answer = std::string(exchanges_[next++].second) + "\n";
        if (::write(master_, answer.data(), answer.size()) < 0) return;
        if (next == exchanges_.size()) break;
      }
    }
  }

  std::vector<Exchange> exchanges_;
  int master_ = -1;
  std::string path_;
  std::vector<std::string> sent_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// The lines sent must be the written commands as JSON objects (the order of
// the members is free).
void expectSent(const std::vector<std::string>& sent, const std::vector<Exchange>& exchanges) {
  ASSERT_EQ(sent.size(), exchanges.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(nlohmann::json::parse(sent[i]), nlohmann::json::parse(exchanges[i].first))
        << "line " << i << ": " << sent[i];
  }
}

const std::vector<Exchange> kIdentification{
    {R"({"command": "getVariant"})",
     R"({"success": true, "response": {"command": "getVariant", "variant": "nanoAmp"}})"},
    {R"({"command": "getVersion"})",
     R"({"success": true, "response": {"command": "getVersion", "version": "FW0.0.4"}})"},
    {R"({"command": "getHardwareVersion"})",
     R"({"success": true, "response": {"command": "getHardwareVersion", "version": "V0.2"}})"},
};

std::vector<Exchange> after(const std::vector<Exchange>& first, std::vector<Exchange> then) {
  std::vector<Exchange> all = first;
  all.insert(all.end(), then.begin(), then.end());
  return all;
}

TEST(RodeostatExchanges, ARunsCommandsAndAReadingOnTheNanoAmpVariant) {
  const std::vector<Exchange> exchanges = after(
      kIdentification,
      {
          {R"({"command": "setVoltRange", "voltRange": "2V"})",
           R"({"success": true, "response": {"command": "setVoltRange", "voltRange": "2V"}})"},
          {R"({"command": "setVolt", "v": -1.5})",
           R"({"success": true, "response": {"command": "setVolt", "v": -1.5}})"},
          {R"({"command": "setCurrRange", "currRange": "60nA"})",
           R"({"success": true, "response": {"command": "setCurrRange", "currRange": "60nA"}})"},
          {R"({"command": "stopTest"})",
           R"({"success": true, "response": {"command": "stopTest"}})"},
          {R"({"command": "setAllElectConnected", "connected": true})",
           R"({"success": true, "response": {"command": "setAllElectConnected", "connected": true}})"},
          {R"({"command": "getCurr"})",
           R"({"success": true, "response": {"command": "getCurr", "i": -0.03}})"},
          {R"({"command": "getRefVolt"})",
           R"({"success": true, "response": {"command": "getRefVolt", "r": -1.25}})"},
      });
  Player player(exchanges);
  Rodeostat device(RodeostatConfig{player.path(), 500});
  ASSERT_TRUE(device.claim(Part::Kivo, "Tarnivex"));
  EXPECT_EQ(device.variant(), Variant::NanoAmp);
  EXPECT_TRUE(device.hasElectrodeSwitch());
  device.dacSelectRange(1);
  device.dacOutput(-1.5);
  device.kivoSelectCurrentRange(0);
  device.kivoPrepare();
  device.kivoElectrodesOn();
  device.adcSelectInput(2, 2.0);
  device.adcConvert();
  // -30 nA on the 60 nA range: -0.5 V of signal, an eighth of the input
  // range below zero.
  EXPECT_EQ(device.adcReadRaw(), 32768 - 8192);
  device.adcSelectInput(1, 2.0);
  device.adcConvert();
  EXPECT_EQ(device.adcReadRaw(), 32768 - 20480);
  expectSent(player.sent(), exchanges);
  for (Part part : {Part::Kivo, Part::Dac, Part::Adc}) EXPECT_EQ(device.lastFault(part), "");
}

TEST(RodeostatExchanges, ARefusalAndAnAnswerThatDoesNotConfirmAreFaultsTheFirstOneKept) {
  const std::vector<Exchange> exchanges = after(
      kIdentification,
      {
          {R"({"command": "setCurrRange", "currRange": "10uA"})",
           R"({"success": false, "message": "currRange not found", "response": {}})"},
          {R"({"command": "setVoltRange", "voltRange": "10V"})",
           R"({"success": true, "response": {"command": "setVoltRange", "voltRange": "5V"}})"},
      });
  Player player(exchanges);
  Rodeostat device(RodeostatConfig{player.path(), 500});
  ASSERT_TRUE(device.claim(Part::Kivo, "Tarnivex"));
  device.kivoSelectCurrentRange(3);
  device.dacSelectRange(3);
  expectSent(player.sent(), exchanges);
  EXPECT_EQ(device.lastFault(Part::Kivo),
            "the Rodeostat refused setCurrRange: currRange not found");
  // The device's first fault is the one reported: it names the command
  // that failed first, whichever module is asked first.
  EXPECT_EQ(device.lastFault(Part::Dac), "");

  // Alone, the answer that does not confirm is the fault.
  Player again(after(kIdentification, {exchanges.back()}));
  Rodeostat other(RodeostatConfig{again.path(), 500});
  ASSERT_TRUE(other.claim(Part::Dac, "Tarnivex"));
  other.dacSelectRange(3);
  EXPECT_EQ(other.lastFault(Part::Dac),
            "the Rodeostat's answer to setVoltRange names another range");
}

TEST(RodeostatExchanges, OldHardwareIsNeverAskedToSwitchItsElectrodes) {
  const std::vector<Exchange> exchanges{
      {R"({"command": "getVariant"})",
       R"({"success": true, "response": {"command": "getVariant", "variant": "microAmp"}})"},
      {R"({"command": "getVersion"})",
       R"({"success": true, "response": {"command": "getVersion", "version": "FW0.0.1"}})"},
      {R"({"command": "getHardwareVersion"})",
       R"({"success": false, "message": "unknown command", "response": {}})"},
      {R"({"command": "setCurrRange", "currRange": "100uA"})",
       R"({"success": true, "response": {"command": "setCurrRange", "currRange": "100uA"}})"},
      {R"({"command": "getCurr"})",
       R"({"success": true, "response": {"command": "getCurr", "i": 250.0}})"},
  };
  Player player(exchanges);
  Rodeostat device(RodeostatConfig{player.path(), 500});
  ASSERT_TRUE(device.claim(Part::Adc, "Tarnivex"));
  EXPECT_FALSE(device.hasElectrodeSwitch());
  device.kivoElectrodesOn();
  device.kivoSelectCurrentRange(2);
  device.adcSelectInput(2, 2.0);
  device.adcConvert();
  // 250 uA on the 100 uA range is 2.5 V of signal: the reading saturates.
  EXPECT_EQ(device.adcReadRaw(), 65535);
  expectSent(player.sent(), exchanges);
  EXPECT_EQ(device.lastFault(Part::Adc), "");
  EXPECT_EQ(device.lastFault(Part::Kivo), "");
}

}  // namespace
}  // namespace tarnivex::rodeostat
