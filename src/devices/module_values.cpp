/*
 * Copies six-byte reals and length-prefixed texts between the program's own types and the plain
 * structs and buffers of the C interface.
 */
#include "devices/module_values.h"

#include <algorithm>
#include <cstring>

namespace tarnivex {

TarnivexReal6 toModuleReal(const Real6& value) {
  TarnivexReal6 result;
  std::memcpy(result.bytes, value.bytes().data(), sizeof result.bytes);
  return result;
}

Real6 fromModuleReal(const TarnivexReal6& value) {
  Real6::Bytes bytes;
  std::memcpy(bytes.data(), value.bytes, bytes.size());
  return Real6::fromBytes(bytes);
}

void writeModuleText(std::uint8_t* buffer, std::string_view text) {
  if (buffer == nullptr) return;
  const std::size_t length = std::min<std::size_t>(text.size(), TARNIVEX_TEXT_MAX_LENGTH);
  // "abc" fills buffer[0] to buffer[3]: the count 3, then the characters, with no terminator.
  buffer[0] = static_cast<std::uint8_t>(length);
  std::memcpy(buffer + 1, text.data(), length);
}

std::string_view readModuleText(const std::uint8_t* text) {
  if (text == nullptr) return {};
  // The view points into the caller's buffer and must not outlive it.
  return std::string_view(reinterpret_cast<const char*>(text + 1), text[0]);
}

}  // namespace tarnivex
