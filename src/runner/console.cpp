#include "runner/console.h"

namespace tarnivex {

namespace {
constexpr std::string_view kPrefix = "tarnivex-run: ";
}

void Console::endLine() {
  if (lineOpen_) {
    std::fputc('\n', stream_);
    std::fflush(stream_);
    lineOpen_ = false;
  }
}

void Console::message(std::string_view text) {
  endLine();
  std::fprintf(stream_, "%.*s%.*s\n", static_cast<int>(kPrefix.size()), kPrefix.data(),
               static_cast<int>(text.size()), text.data());
  std::fflush(stream_);
}

void Console::progress(std::string_view text) {
  if (quiet_) return;
  if (terminal_) {
    // Back to the start of the line, the new text, the rest of the old one
    // cleared.
    std::fprintf(stream_, "\r%.*s\x1b[K", static_cast<int>(text.size()), text.data());
    lineOpen_ = true;
  } else {
    std::fprintf(stream_, "%.*s%.*s\n", static_cast<int>(kPrefix.size()), kPrefix.data(),
                 static_cast<int>(text.size()), text.data());
  }
  std::fflush(stream_);
}

}  // namespace tarnivex
