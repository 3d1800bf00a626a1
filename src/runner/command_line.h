#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runner/window_system_library.h"

namespace tarnivex {

// Exit statuses of tarnivex-run.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;  // a device or file error, with its message
inline constexpr int kExitUsage = 2;   // bad usage

// tarnivex-run with these arguments (those after the program name): a run
// of the instrument without a window, or a conversion of data files.
// Returns the exit status.
// --version prints version. An output that needs the window system (--pdf, --figure)
// is made by the makers that loadWindowSystem gives, called once, after the
// command line is checked and before anything is run or converted: makers
// that cannot be had refuse the command with the reason (status
// kExitFailed), and nothing is measured or written. Without a loader (a
// build without printing), such an output is bad usage. A command that asks
// for none of them never calls it.
using WindowSystemLoader = std::function<WindowSystemLoad()>;
int runCommandLine(const std::vector<std::string>& arguments, std::string_view version,
                   const WindowSystemLoader& loadWindowSystem);

}  // namespace tarnivex
