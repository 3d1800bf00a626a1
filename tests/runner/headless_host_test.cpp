#include "runner/headless_host.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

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

}  // namespace
}  // namespace tarnivex
