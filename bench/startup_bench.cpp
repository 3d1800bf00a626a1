// Start-up of the program against a minimal Qt 6 window with the same menu
// bar (bench/baseline/minimal_qt_window.cpp, built in the same tree with the
// same options), on the X display the environment names (scripts/bench.sh
// runs it under Xvfb). Each start is timed from the fork to the X server's
// notice that the program's first window is mapped, seen on the root
// window; the program's resident memory is read from /proc at that moment,
// and the program is then ended. The two programs start in turns, each with
// a start of its own first to warm the caches, in a home folder of the
// benchmark's own (nothing of the user's is read or written).
//
// Counters: startup_ms and baseline_startup_ms (medians), startup_ratio
// (goal: at most 1.2); rss_kib and baseline_rss_kib (medians), rss_ratio
// (goal: at most 1.2).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStarts = 10;
constexpr int kTimeoutMs = 20000;

struct Start {
  double ms = 0;
  double rssKiB = 0;
};

// The resident memory of process pid in KiB, 0 when it cannot be read.
double residentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr);
  }
  return 0;
}

class Display {
 public:
  Display() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  ~Display() { xcb_disconnect(connection_); }
  bool ok() const { return xcb_connection_has_error(connection_) == 0; }

  // Starts program in folder and waits for a window of it to be mapped.
  std::optional<Start> start(const std::string& program, const std::string& folder) {
    discardEvents();
    const auto begin = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
      if (::chdir(folder.c_str()) != 0) ::_exit(127);
      ::setenv("HOME", folder.c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
      ::setenv("XDG_DATA_HOME", (folder + "/.local/share").c_str(), 1);
      ::setenv("XDG_STATE_HOME", (folder + "/.local/state").c_str(), 1);
      ::setenv("QT_QPA_PLATFORM", "xcb", 1);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::optional<Start> seen;
    if (waitForMap(begin)) {
      seen = Start{std::chrono::duration<double, std::milli>(Clock::now() - begin).count(),
                   residentKiB(pid)};
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return seen;
  }

 private:
  void discardEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
  }

  bool waitForMap(Clock::time_point begin) {
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                            reinterpret_cast<xcb_map_notify_event_t*>(event)->event == root_;
        std::free(event);
        if (mapped) return true;
      }
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin).count();
      if (waited >= kTimeoutMs || !ok()) return false;
      pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
      ::poll(&fd, 1, static_cast<int>(kTimeoutMs - waited));
    }
  }

  xcb_connection_t* connection_;
  xcb_window_t root_ = 0;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartupToFirstWindow(benchmark::State& state) {
  Display display;
  if (!display.ok()) {
    state.SkipWithError("no X display (DISPLAY) to start the programs on");
    return;
  }
  std::string pattern =
      (std::filesystem::temp_directory_path() / "tarnivex-startup-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot make a home folder for the programs");
    return;
  }
  const std::string folder = pattern;
  const std::string program = TARNIVEX_PROGRAM;
  const std::string baseline = TARNIVEX_BASELINE_PROGRAM;
  std::vector<double> ms[2];
  std::vector<double> rss[2];
  bool failed = false;
  double totalMs = 0;
  for (auto _ : state) {
    for (int k = 0; k <= kStarts && !failed; ++k) {
      for (int which = 0; which < 2; ++which) {
        const std::optional<Start> start = display.start(which == 0 ? program : baseline, folder);
        if (!start) {
          failed = true;
          break;
        }
        totalMs += start->ms;
        if (k == 0) continue;  // the warm-up start
        ms[which].push_back(start->ms);
        rss[which].push_back(start->rssKiB);
      }
    }
    state.SetIterationTime(totalMs / 1000.0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (failed) {
    state.SkipWithError("a program showed no window within 20 s");
    return;
  }
  state.counters["startup_ms"] = median(ms[0]);
  state.counters["baseline_startup_ms"] = median(ms[1]);
  state.counters["startup_ratio"] = median(ms[0]) / median(ms[1]);
  state.counters["rss_kib"] = median(rss[0]);
  state.counters["baseline_rss_kib"] = median(rss[1]);
  state.counters["rss_ratio"] = median(rss[0]) / median(rss[1]);
}
BENCHMARK(BM_StartupToFirstWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
