// Reads outside bytes as an instrument file: whatever it holds, the port it
// keeps is auto or a path under /dev/ without a step up, and the instrument
// is one of the program's own.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "devices/instrument_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tarnivex::InstrumentConfigResult result =
      tarnivex::parseInstrumentConfig(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string& port = result.config.port;
  if (port != "auto" && (port.rfind("/dev/", 0) != 0 || port.find("/../") != std::string::npos)) {
    __builtin_trap();
  }
  const std::string folder =
      tarnivex::instrumentModuleDirectory("/usr/lib/tarnivex", result.config.instrument);
  if (folder != "/usr/lib/tarnivex" && folder != "/usr/lib/tarnivex/rodeostat") __builtin_trap();
  return 0;
}
