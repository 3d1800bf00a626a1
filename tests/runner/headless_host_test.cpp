#include "runner/headless_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "runner/stop_signals.h"

namespace tarnivex {
namespace {

// SIGINT and SIGTERM during a run wake the host's wait at once, ahead of a
// tick still to come; the earlier handlers are back afterwards.
TEST(HeadlessHost, AStopSignalEndsTheWaitBeforeTheNextTick) {
  for (const int number : {SIGINT, SIGTERM}) {
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    {
      Console console(sink, false, true);
      HeadlessHost host(console);
      const StopSignals signals;
      ASSERT_TRUE(signals.ok());
      host.startRunTimer(60000);
      EXPECT_FALSE(signals.received());
      std::raise(number);
      EXPECT_TRUE(signals.received());
      EXPECT_EQ(host.wait(std::nullopt, signals.fd()), HeadlessHost::Wake::Signal);
    }
    std::fclose(sink);
    struct sigaction restored {};
    ::sigaction(number, nullptr, &restored);
    EXPECT_EQ(restored.sa_handler, SIG_DFL);
  }
}

// A deadline before the next tick ends the wait; one after it lets the tick
// come first, and a stopped timer leaves only the deadline.
TEST(HeadlessHost, TicksAndTheDeadlineComeInTheirOrder) {
  std::FILE* sink = std::tmpfile();
  ASSERT_NE(sink, nullptr);
  {
    Console console(sink, false, true);
    HeadlessHost host(console);
    const auto now = HeadlessHost::Clock::now();
    host.startRunTimer(5);
    EXPECT_EQ(host.wait(now, -1), HeadlessHost::Wake::Deadline);
    EXPECT_EQ(host.wait(now + std::chrono::hours(1), -1), HeadlessHost::Wake::Tick);
    EXPECT_TRUE(host.timerRunning());
    host.stopRunTimer();
    EXPECT_EQ(host.wait(HeadlessHost::Clock::now() + std::chrono::milliseconds(5), -1),
              HeadlessHost::Wake::Deadline);
  }
  std::fclose(sink);
}

// A tick that comes late keeps the beat: the next one is still due an
// interval after the one missed. A whole interval missed starts the beat
// again from the late tick, so the run does not fire a burst of ticks to
// catch up. Which of tick and deadline comes first is decided by their due
// times alone, so the checks do not depend on how fast the machine is.
TEST(HeadlessHost, ALateTickKeepsTheBeatAndAMissedIntervalStartsItAgain) {
  using std::chrono::milliseconds;
  std::FILE* sink = std::tmpfile();
  ASSERT_NE(sink, nullptr);
  {
    Console console(sink, false, true);
    HeadlessHost host(console);
    const auto start = HeadlessHost::Clock::now();
    host.startRunTimer(200);
    // Late by 50 ms: the tick comes at once, the next is due at 400 ms.
    std::this_thread::sleep_until(start + milliseconds(250));
    EXPECT_EQ(host.wait(start + milliseconds(250), -1), HeadlessHost::Wake::Tick);
    EXPECT_EQ(host.wait(start + milliseconds(420), -1), HeadlessHost::Wake::Tick);

    // At 1000 ms the tick due at 600 ms comes at once; the one due at 800 ms,
    // a whole interval missed, does not follow it: the next is due an
    // interval after the late one.
    std::this_thread::sleep_until(start + milliseconds(1000));
    EXPECT_EQ(host.wait(start + milliseconds(1000), -1), HeadlessHost::Wake::Tick);
    EXPECT_EQ(host.wait(start + milliseconds(1150), -1), HeadlessHost::Wake::Deadline);
    EXPECT_EQ(host.wait(std::nullopt, -1), HeadlessHost::Wake::Tick);
    EXPECT_GE(HeadlessHost::Clock::now(), start + milliseconds(1200));
  }
  std::fclose(sink);
}

}  // namespace
}  // namespace tarnivex
