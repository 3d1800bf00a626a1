#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnivex {

// Exit statuses of tarnivex-run.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;  // a device or file error, with its message
inline constexpr int kExitUsage = 2;   // bad usage

// tarnivex-run with these arguments (those after the program name): a run
// of the instrument without a window, or a conversion of data files.
// Returns the exit status.
// --version prints version.
int runCommandLine(const std::vector<std::string>& arguments, std::string_view version);

}  // namespace tarnivex
