#pragma once

#include <string>
#include <string_view>

#include "runner/window_system_makers.h"

namespace tarnivex {

// The makers of the outputs that need the window system, or why there are
// none.
struct WindowSystemLoad {
  const WindowSystemMakers* makers = nullptr;
  // When makers is null: the library's file and what is wrong with it, e.g.
  // "the library "/usr/lib/tarnivex/modules/libtarnivex_run_qt.so" is
  // missing".
  std::string problem;
};

// Loads kWindowSystemLibraryFile from directory, which must be absolute (a
// relative one would make the current directory part of the search, so it
// loads nothing), and takes its makers when the library is of this build:
// its set of makers is of this program's size, the library belongs to the
// program of version, and it has every maker. A library that is missing,
// does not load, exports no set of makers or is of another build is
// refused and unloaded. One that is taken stays loaded until the process
// ends: the objects its makers make, and the window system it brings, are
// never unloaded under their users.
WindowSystemLoad loadWindowSystemMakers(const std::string& directory, std::string_view version);

}  // namespace tarnivex
