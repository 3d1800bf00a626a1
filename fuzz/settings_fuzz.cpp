// Reads outside bytes as a settings file; an accepted record must encode
// back to the bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "files/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::optional<tarnivex::Settings> settings = tarnivex::decodeSettings(bytes);
  if (!settings) {
    if (size >= tarnivex::kSettingsSize) __builtin_trap();
    return 0;
  }
  const std::vector<std::uint8_t> again = tarnivex::encodeSettings(*settings);
  if (again.size() != tarnivex::kSettingsSize ||
      std::memcmp(again.data(), data, again.size()) != 0) {
    __builtin_trap();
  }
  return 0;
}
