// Reads outside bytes as a line the Rodeostat sent in answer to getCurr:
// whatever it holds, reading it throws nothing, an accepted answer is an
// object naming getCurr, and a fault is a short printable text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "devices/rodeostat/command_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  for (const bool owed : {false, true}) {
    tarnivex::rodeostat::AnswerLine read;
    try {
      read = tarnivex::rodeostat::readAnswerLine(line, "getCurr", owed);
    } catch (...) {
      __builtin_trap();
    }
    using Kind = tarnivex::rodeostat::AnswerLine::Kind;
    if (read.kind == Kind::Answer &&
        (!read.response.is_object() || read.response.value("command", "") != "getCurr")) {
      __builtin_trap();
    }
    if (read.kind == Kind::Stale && !owed) __builtin_trap();
    if (read.kind == Kind::Fault) {
      if (read.fault.empty() || read.fault.size() > 255) __builtin_trap();
      for (char c : read.fault) {
        if (c < ' ' || c > '~') __builtin_trap();
      }
    }
  }
  return 0;
}
