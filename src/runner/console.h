#pragma once

#include <cstdio>
#include <string_view>

namespace tarnivex {

// The runner's standard error: messages behind "tarnivex-run: ", and the
// progress line, which on a terminal is one line rewritten in place. A
// message ends a progress line that is open, so it never lands inside one.
class Console {
 public:
  // terminal: the stream is a terminal; quiet: no progress at all.
  Console(std::FILE* stream, bool terminal, bool quiet)
      : stream_(stream), terminal_(terminal), quiet_(quiet) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console() { endLine(); }

  void message(std::string_view text);
  // Progress (nothing when quiet): on a terminal the line replaces the one
  // shown; elsewhere it is a line of its own.
  void progress(std::string_view text);
  bool terminal() const { return terminal_; }
  bool quiet() const { return quiet_; }
  // Ends an open progress line.
  void endLine();

 private:
  std::FILE* stream_;
  bool terminal_;
  bool quiet_;
  bool lineOpen_ = false;
};

}  // namespace tarnivex
